// The trophy list, the trophy announcement and the menu bars over the application's own context,
// loaded from the game's own window and layout sources (placeholders filled as the content
// builder fills them) with the game's English strings, a few trophies and a current player.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/clock.h"
#include "engine/resources/repository_manager.h"
#include "engine/windows/window.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/data/calendar_clock.h"
#include "game/data/game_events.h"
#include "game/data/game_player.h"
#include "game/data/trophy.h"
#include "game/screens/screen_windows.h"
#include "game/screens/trophy_item.h"
#include "game/screens/window_bar_health.h"
#include "game/screens/window_bar_money.h"
#include "game/screens/window_trophy.h"
#include "game/screens/window_trophy_get.h"
#include "game/ui/window_factory.h"
#include "tests/engine/graphics/sprite_test_support.h"
#include "tools/content_builder/strings/string_table_source.h"
#include "tools/content_builder/windows/layout_placeholders.h"

namespace {

namespace CB = ContentBuilder;

const std::string kContent = QUORVEL_CONTENT_DIR;
// Installed as the calendar clock in SetUp and never changed in this file, so the calendar reads
// 5,000,000 throughout every test.
int64_t g_trophiesNow = 5'000'000;
int64_t TrophiesTestClock() { return g_trophiesNow; }

// The same whole-file read as in the content tests; a missing source gives an empty string.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(kContent + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Three trophies of the shipped names: two met by a fresh player's first clean level, one not.
constexpr const char* kTrophies = R"(<trophies>
  <trophy name="achievements_txt_hints01_no_name" desc="achievements_txt_hints01_no_desc" bonus="50"
          image_open="medal_a_open.png" image_close="medal_a_closed.png">
    <condition name="without_hint_in_row_max" value_type="int" value="1" operator="&gt;="/>
  </trophy>
  <trophy name="achievements_txt_noerrors01_name" desc="achievements_txt_noerrors01_desc" bonus="70"
          image_open="medal_b_open.png" image_close="medal_b_closed.png">
    <condition name="without_error_in_row_max" value_type="int" value="1" operator="&gt;="/>
  </trophy>
  <trophy name="achievements_txt_intime01_name" desc="achievements_txt_intime01_desc" bonus="150"
          image_open="medal_c_open.png" image_close="medal_c_closed.png">
    <condition name="level_time_min" value_type="float" value="60" operator="&lt;="/>
  </trophy>
</trophies>)";

// Stands for the running level: records the commands the announcement sends.
class RecordingLevel : public gcTrophyGetLevel {
public:
    // Reports whatever running holds and appends each command in arrival order, so a test can
    // compare the full sequence, such as {"gameplay::pause", "gameplay::resume"}.
    bool IsLevelRunning() const override { return running; }
    void Command(const std::string& command) override { commands.push_back(command); }
    bool running = false;
    std::vector<std::string> commands;
};

class TrophiesScreenTest : public QRV::TestSupport::SpriteSceneTest {
protected:
    void SetUp() override {
        SpriteSceneTest::SetUp();
        // The previous XDG_DATA_HOME, if any, is kept so TearDown can restore it or unset it.
        // Pointing it under the test root keeps anything resolved through it inside the test's own
        // files.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldXdg = old;
        setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
        Game::SetCalendarClock(&TrophiesTestClock);
        // At 1/60 s per frame, 60 Update calls make one second. Frames(30) is half a second and
        // Frames(61) just over one, the margins the bar tests rely on.
        globals.Set(QRV::g_frameTime, 1.0f / 60.0f);
        RegisterScreenWindows();
        gcContext& c = Context();
        // The game is built on the process-wide global instance, so TearDown must reset it before
        // the next test builds another.
        c.game = std::make_unique<gcGame>(gcGlobal::Instance());
        c.windowManager.defaultFactory = &CreateWindowByType;

        // The English strings are built from the text source the way the content builder builds
        // them, then loaded from memory.
        const std::string strings = CB::StringTableXml(CB::ParseStringsSource(ReadSource("strings/en.txt")), "en");
        ASSERT_TRUE(c.stringTable.LoadFromMemory(strings.data(), strings.size()));
        pugi::xml_document trophies;
        ASSERT_TRUE(trophies.load_string(kTrophies));
        // Only the three trophies of kTrophies are loaded. Their bonuses of 50, 70 and 150 give
        // the money sums of 120 and 270 checked below.
        ASSERT_TRUE(c.trophies.LoadTrophiesFrom(trophies));
        c.trophies.SetDispatcher(c.eventDispatcher);
        // Each medal's open and closed file name gets an 8 by 8 image, so the medal sprites have
        // textures to load.
        for (const char* stem : {"medal_a", "medal_b", "medal_c"}) {
            PutImage(std::string(stem) + "_open.png", 8, 8);
            PutImage(std::string(stem) + "_closed.png", 8, 8);
        }

        for (const char* name : {"Trophy", "Trophy_Title", "Trophy_Get", "Heart", "Sumie", "Stars", "FeedBack_Heart"})
            Put(std::string("data/share/windows/") + name + ".xml",
                CB::ExpandLayoutPlaceholders(ReadSource(std::string("windows/") + name + ".xml")));
        Put("data/share/layouts/trophies.xml", CB::ExpandLayoutPlaceholders(ReadSource("layouts/trophies.xml")));
        // Repository results are not checked here; the window loads after them are asserted
        // instead.
        for (const char* repository : {"", "data/share/windows", "data/share/layouts"}) QRV::LoadRepository(repository);
        for (const char* name : {"Trophy_Title", "Trophy", "Trophy_Get", "Heart", "Sumie", "Stars", "FeedBack_Heart"})
            ASSERT_NE(c.windowManager.LoadWindow(std::string("data/share/windows ") + name + ".xml"), nullptr) << name;
        // The announcer reports to the recording level, so every pause or resume command it sends
        // lands in level.commands.
        Announcer()->SetLevel(&level);
    }
    // Undoes SetUp on the shared context. Windows are deleted and the factory unset first. Then
    // the game, players, trophies with their dispatcher link and strings are cleared, the clock
    // and XDG_DATA_HOME are put back, and the sprite scene is torn down last.
    void TearDown() override {
        gcContext& c = Context();
        c.windowManager.DeleteAllWindows();
        c.windowManager.defaultFactory = nullptr;
        c.game.reset();
        c.playerManager.Clear();
        c.trophies.Clear();
        c.trophies.SetDispatcher(nullptr);
        c.stringTable.Clear();
        Game::SetCalendarClock(nullptr);
        if (oldXdg) setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        SpriteSceneTest::TearDown();
    }

    static gcContext& Context() { return *gcGlobal::Instance().GetContext(); }
    static JCWindowManager& Windows() { return Context().windowManager; }
    static gcGame& Root() { return *Context().game; }
    template <class Window>
    static Window* Find(const char* name) {
        return dynamic_cast<Window*>(Windows().FindWindow(name));
    }
    static gcWindow_TrophyGet* Announcer() { return Find<gcWindow_TrophyGet>("Trophy_Get"); }
    static bool Shown(const char* name) { return Windows().FindShownWindow(name) != nullptr; }
    static std::wstring Text(const char* window, int32_t id) {
        JCWindow* w = Windows().FindWindow(window);
        auto* label = w != nullptr ? dynamic_cast<QRV::JC_GUI_WLABEL*>(w->gui->rootObject->FindChildById(id)) : nullptr;
        return label != nullptr ? label->GetText() : L"<none>";
    }
    static std::wstring Localised(const char* key) { return Context().stringTable.GetWide(key); }
    // Each call is one frame of 1/60 s.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Windows().Update();
    }
    // Frames until the announcement has closed (the OK button's click).
    static void CloseAnnouncement() {
        // Clicks the close button, then runs 120 frames, two seconds at the fixture's frame time.
        Announcer()->OnButton(gcWindow_TrophyGet::kCloseButton);
        Frames(120);
    }

    gcPlayer* MakePlayer(const wchar_t* name) {
        // The game root becomes the player manager's listener before the player exists. The
        // default player's life count is set to 5 first, the count the hearts bar shows for a
        // player made here.
        Context().playerManager.SetListener(&Root());
        Root().DefaultPlayer().SetItemCount("life", 5);
        gcPlayer* player = Root().CreatePlayer(name);
        if (player != nullptr) {
            // AddHeart is repeated until it refuses, so the player starts with full hearts. A null
            // player from CreatePlayer is returned as it is.
            while (player->GetHealth().AddHeart()) {}
        }
        return player;
    }

    // A fixture member, so it outlives the windows, which TearDown deletes before the members go.
    RecordingLevel level;
    std::optional<std::string> oldXdg;
};

// --- the announcement

TEST_F(TrophiesScreenTest, TwoTrophiesOfOneCheckAreAnnouncedNewestFirstEachWithItsBonus) {
    gcPlayer* player = MakePlayer(L"Ann");
    ASSERT_NE(player, nullptr);
    // Raising both in-a-row statistics by 1 lets their maxima meet the >= 1 conditions of the
    // first two trophies, but not the level-time one.
    player->IncrementStatistic("without_hint_in_row", 1);
    player->IncrementStatistic("without_error_in_row", 1);
    ASSERT_NE(player->GetStatistic("without_error_in_row_max"), nullptr);
    // One check awards both trophies at once. The announcer is shown and both announcements wait
    // in the window queue.
    Root().CheckLevelTrophies();
    ASSERT_TRUE(Shown("Trophy_Get"));
    EXPECT_EQ(Windows().Queue().size(), 2u);

    struct Expected {
        const char* name;
        const char* desc;
        const wchar_t* bonus;
    };
    // Newest first is the reverse of catalogue order: the no-errors trophy comes before the
    // no-hints one.
    const Expected order[] = {
        {"achievements_txt_noerrors01_name", "achievements_txt_noerrors01_desc", L"+70"},
        {"achievements_txt_hints01_no_name", "achievements_txt_hints01_no_desc", L"+50"},
    };
    for (const Expected& expected : order) {
        SCOPED_TRACE(expected.name);
        // One frame lets the next queued announcement come up and fill its labels.
        Frames(1);
        ASSERT_TRUE(Shown("Trophy_Get"));
        EXPECT_EQ(Announcer()->Title(), Localised(expected.name));
        EXPECT_EQ(Announcer()->Description(), Localised(expected.desc));
        // The format is the label's first text and stays the format at every later show.
        EXPECT_EQ(Announcer()->BonusFormat(), L"+%i");
        // The format "+%i" with a bonus of 70 gives "+70".
        EXPECT_EQ(Text("Trophy_Get", gcWindow_TrophyGet::kBonusLabel), expected.bonus);
        CloseAnnouncement();
    }
    EXPECT_FALSE(Shown("Trophy_Get"));
    EXPECT_TRUE(Announcer()->Pending().empty());
    // Both bonuses were paid.
    EXPECT_EQ(player->GetStatistic("money")->intValue, 120);
}

// What the player is shown as earned is on disk by then: a trophy paid at a win is in the save
// the win writes and shows with the finish; one awarded on its own is saved as it is announced.
TEST_F(TrophiesScreenTest, TrophyBonusIsSavedNoLaterThanItsAnnouncement) {
    // The save is read back from players.xml in the save folder. Load runs on that folder before
    // the player is made.
    const std::string saved = gcGlobal::Instance().GetSaveFolder() + "players.xml";
    Context().playerManager.Load(gcGlobal::Instance().GetSaveFolder());
    gcPlayer* player = MakePlayer(L"Ann");
    ASSERT_NE(player, nullptr);
    // Reads Ann's money straight from the file; -1 stands for no file or no money entry.
    const auto moneyOnDisk = [&] {
        pugi::xml_document document;
        if (!document.load_file(saved.c_str())) return -1;
        return document.select_node("//player[@name='Ann']/statistic/param[@key='money']")
            .node()
            .attribute("value")
            .as_int(-1);
    };
    // After each step, the money is checked both in the file and in memory, along with the number
    // of queued announcements.
    const struct {
        const char* step;
        std::function<void()> act;
        int32_t onDisk;  // the money in the save afterwards (the win's own save stands for itself)
        size_t queued;   // announcements queued
    } steps[] = {
        {"paid at the win",
         [&] {
             player->IncrementStatistic("without_hint_in_row", 1);
             player->IncrementStatistic("without_error_in_row", 1);
             // Paying and saving at the win puts 120 on disk with nothing queued. The later check
             // queues two announcements without paying again, so the money stays at 120.
             Root().PayLevelTrophies();
             Root().Save();
         },
         120, 0},
        {"shown with the finish", [&] { Root().CheckLevelTrophies(); }, 120, 2},
        {"awarded on its own",
         [&] {
             while (!Windows().Queue().empty()) CloseAnnouncement();
             // 10 s meets the level-time trophy's <= 60 condition. Awarding it on its own adds
             // 150, giving 270 on disk and one queued announcement.
             player->SetStatisticFloat("level_time_min", 10.0f);
             if (Root().CheckTrophy("achievements_txt_intime01_name"))
                 Root().CheckAllTrophies("achievements_txt_intime01_name");
         },
         270, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(moneyOnDisk(), s.onDisk);
        EXPECT_EQ(player->GetStatistic("money")->intValue, s.onDisk);
        EXPECT_EQ(Windows().Queue().size(), s.queued);
    }
    // Closes the one announcement left by the last step.
    CloseAnnouncement();
}

// The medal must show the trophy's open picture by texture name, yet carry the widget's own
// transform and have its texture loaded.
TEST_F(TrophiesScreenTest, MedalOfTheAnnouncementIsItsOwnCopyOfTheOpenPicture) {
    gcPlayer* player = MakePlayer(L"Ann");
    player->IncrementStatistic("without_hint_in_row", 1);
    Root().CheckLevelTrophies();
    Frames(1);
    auto* medal =
        dynamic_cast<QRV::JC_GUI_IMAGE*>(Announcer()->gui->rootObject->FindChildById(gcWindow_TrophyGet::kMedalImage));
    ASSERT_NE(medal, nullptr);
    const QRV::G_TROPHY* trophy = Context().trophies.FindTrophy("achievements_txt_hints01_no_name");
    EXPECT_EQ(medal->sprite->textureName, trophy->openPicture.textureName);
    // Placed by the widget, not by the picture it was copied from.
    EXPECT_EQ(medal->sprite->transform, medal->transform);
    EXPECT_NE(medal->sprite->texture, nullptr);
    CloseAnnouncement();
}

// With something pending, showing the announcement sends a pause whether or not a level runs. The
// resume at close follows only for a running level with no other pausing window still shown. With
// nothing pending, neither command is sent.
TEST_F(TrophiesScreenTest, AnnouncementPausesAndResumesOnlyWhereThePausingRuleAllows) {
    struct Case {
        const char* what;
        bool running;
        bool trophyPending;
        const char* otherShown;  // another pausing window shown while it hides, or null
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"running level", true, true, nullptr, {"gameplay::pause", "gameplay::resume"}},
        {"menus: the pause only", false, true, nullptr, {"gameplay::pause"}},
        {"nothing pending: no pause, no resume", true, false, nullptr, {}},
        {"pause menu still shown", true, true, "GP_Menu", {"gameplay::pause"}},
        {"finish window still shown", true, true, "GP_Finish", {"gameplay::pause"}},
    };
    // Gives every case a current player; it is not otherwise used.
    gcPlayer* player = MakePlayer(L"Ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The commands and running state are reset per case, so each case compares only its own
        // commands.
        level.commands.clear();
        level.running = c.running;
        JCWindow* other = nullptr;
        if (c.otherShown != nullptr) {
            // The other window gets a minimal momental window file, and the root repository is
            // reloaded so the new file is found. A window already loaded by an earlier case is
            // reused.
            Put(std::string(c.otherShown) + ".xml", std::string("<window _name=\"") + c.otherShown +
                                                        "\" _type=\"G_WINDOW_SIMPLE\" _typeOpen=\"SH_MOMENTAL\" "
                                                        "_typeClose=\"SH_MOMENTAL\"/>");
            QRV::UnloadRepository("");
            QRV::LoadRepository("");
            other = Windows().FindWindow(c.otherShown);
            if (other == nullptr) other = Windows().LoadWindow(std::string(c.otherShown) + ".xml");
            ASSERT_NE(other, nullptr);
            Windows().ShowWindow(c.otherShown, true);
        }
        if (c.trophyPending) {
            // Awards are cleared before each case so earlier cases leave no award behind.
            Context().trophies.ClearAwarded();
            Announcer()->AddPendingTrophy(Context().trophies.FindTrophy("achievements_txt_intime01_name"));
        }
        Windows().QueueWindow("Trophy_Get");
        // Half a second of frames runs before the close.
        Frames(30);
        CloseAnnouncement();
        EXPECT_FALSE(Shown("Trophy_Get"));
        EXPECT_EQ(level.commands, c.commands);
        // The other window is hidden, and five frames pass before the next case.
        if (other != nullptr) other->Hide(true);
        Frames(5);
    }
    (void)player;
}

// Showing the announcement again with nothing pending keeps the previous title and the "+150"
// bonus in place, and does not pause.
TEST_F(TrophiesScreenTest, AnnouncementWithNothingPendingKeepsItsPreviousContent) {
    Announcer()->AddPendingTrophy(Context().trophies.FindTrophy("achievements_txt_intime01_name"));
    Windows().QueueWindow("Trophy_Get");
    Frames(2);
    const std::wstring title = Announcer()->Title();
    EXPECT_EQ(title, Localised("achievements_txt_intime01_name"));
    CloseAnnouncement();
    Windows().QueueWindow("Trophy_Get");
    Frames(2);
    EXPECT_EQ(Announcer()->Title(), title);
    EXPECT_EQ(Text("Trophy_Get", gcWindow_TrophyGet::kBonusLabel), L"+150");
    EXPECT_FALSE(Announcer()->PausedByShow());
    CloseAnnouncement();
}

// --- the list

TEST_F(TrophiesScreenTest, ListMakesItemsOnlyForTrophiesThatExist) {
    // The shipped layout lists every shipped trophy, yet items are made only for the three loaded
    // here, in catalogue order.
    const JCPages* pages = Find<gcWindow_Trophy>("Trophy")->Pages();
    ASSERT_NE(pages, nullptr);
    // The shipped layout names every shipped trophy; three of them are loaded here.
    ASSERT_EQ(pages->items.size(), 3u);
    const char* names[] = {"achievements_txt_hints01_no_name", "achievements_txt_noerrors01_name",
                           "achievements_txt_intime01_name"};
    for (size_t i = 0; i < 3; ++i) {
        const auto* item = dynamic_cast<const gcPagesItem_Trophy*>(pages->items[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->TrophyName(), names[i]);
    }
}

TEST_F(TrophiesScreenTest, ListItemsShowTextsAndFollowAwardsWhileShown) {
    gcPlayer* player = MakePlayer(L"Ann");
    // Showing the list also brings up Trophy_Title, checked after two frames.
    Windows().ShowWindow("Trophy", true);
    Frames(2);
    EXPECT_TRUE(Shown("Trophy_Title"));
    const JCPages* pages = Find<gcWindow_Trophy>("Trophy")->Pages();
    ASSERT_EQ(pages->items.size(), 3u);
    const auto visible = [&](size_t item, int32_t id) {
        return pages->items[item]->gui->rootObject->FindChildById(id)->IsVisible();
    };
    const auto label = [&](size_t item, int32_t id) {
        return dynamic_cast<QRV::JC_GUI_WLABEL*>(pages->items[item]->gui->rootObject->FindChildById(id))->GetText();
    };
    struct Row {
        const char* name;
        const char* desc;
        const wchar_t* bonus;
    };
    // List bonuses are bare numbers, without the announcement's "+" format.
    const Row rows[] = {{"achievements_txt_hints01_no_name", "achievements_txt_hints01_no_desc", L"50"},
                        {"achievements_txt_noerrors01_name", "achievements_txt_noerrors01_desc", L"70"},
                        {"achievements_txt_intime01_name", "achievements_txt_intime01_desc", L"150"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(label(i, TrophyItemControl::kName), Localised(rows[i].name));
        EXPECT_EQ(label(i, TrophyItemControl::kDescription), Localised(rows[i].desc));
        EXPECT_EQ(label(i, TrophyItemControl::kBonus), rows[i].bonus);
        EXPECT_TRUE(visible(i, TrophyItemControl::kClosedMedal));
        EXPECT_FALSE(visible(i, TrophyItemControl::kOpenMedal));
    }
    // An award while the list is shown: that item alone switches to the open medal at once.
    player->IncrementStatistic("without_error_in_row", 1);
    // No frames run between the award and the checks, so the item must react during CheckTrophy
    // itself.
    ASSERT_TRUE(Root().CheckTrophy("achievements_txt_noerrors01_name"));
    const bool open[] = {false, true, false};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(visible(i, TrophyItemControl::kOpenMedal), open[i]);
        EXPECT_EQ(visible(i, TrophyItemControl::kClosedMedal), !open[i]);
    }
    // A player without that trophy: the refresh closes the medal again.
    Context().trophies.ClearAwarded();
    Find<gcWindow_Trophy>("Trophy")->Refresh();
    EXPECT_FALSE(visible(1, TrophyItemControl::kOpenMedal));
}

// Each medal copied into an item counts its own user of the texture while the list holds its
// resources, and gives it back when they are released; showing again takes them once more.
TEST_F(TrophiesScreenTest, ListMedalsHoldTheirOwnTextureUsersOnlyWhileLoaded) {
    JCWindow* list = Windows().FindWindow("Trophy");
    struct Texture {
        const char* key;
        int32_t loaded;  // users while the list is loaded: one medal of one item
    };
    const Texture textures[] = {{"medal_a_open.png", 1}, {"medal_a_closed.png", 1}, {"medal_c_open.png", 1}};
    // Two rounds show that loading again after an unload takes the users back. Each listed texture
    // counts 1 while loaded and 0 after UnloadResources(true).
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        list->LoadResources();
        for (const Texture& t : textures) EXPECT_EQ(Record(t.key)->refCount, t.loaded) << t.key;
        list->UnloadResources(true);
        for (const Texture& t : textures) EXPECT_EQ(Record(t.key)->refCount, 0) << t.key;
    }
}

TEST_F(TrophiesScreenTest, ItemsLeaveTheDispatcherWhenTheListGoes) {
    QRV::gEventDispatcher& dispatcher = *Context().eventDispatcher;
    // The count is taken with all windows loaded. Deleting them must remove exactly five
    // listeners.
    const size_t withList = dispatcher.ListenerCount();
    // The list's three items and the two money bars listen.
    ASSERT_EQ(Find<gcWindow_Trophy>("Trophy")->Pages()->items.size(), 3u);
    Windows().DeleteAllWindows();
    EXPECT_EQ(dispatcher.ListenerCount(), withList - 5);
    // An award after the windows went reaches nobody that is gone.
    gcPlayer* player = MakePlayer(L"Ann");
    player->IncrementStatistic("without_error_in_row", 1);
    // The award must still succeed with no list left to hear it.
    EXPECT_TRUE(Root().CheckTrophy("achievements_txt_noerrors01_name"));
}

// --- the bars

TEST_F(TrophiesScreenTest, HeartsBarShowsIdleTextAtZeroAndTheCountdownOncePerSecond) {
    gcPlayer* player = MakePlayer(L"Ann");
    gcPlayerHealth& health = player->GetHealth();
    Windows().ShowWindow("Heart", true);
    // A fresh player has 5 hearts and a zero countdown, which shows the idle text.
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountLabel), L"5");
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountdownLabel), L"Hearts full");

    ASSERT_TRUE(health.LoseHeart());
    health.Update();
    // Losing a heart starts a countdown of 1800 s, shown as 30:00.
    ASSERT_EQ(health.GetCountdown(), 1800.0);
    // Half a second: not refreshed yet.
    Frames(30);
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountLabel), L"5");
    // 30 + 31 = 61 frames passes one second at 1/60 s, so the bar refreshes to 4 hearts and 30:00.
    Frames(31);
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountLabel), L"4");
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountdownLabel), L"30:00");

    struct Step {
        float elapse;  // of the countdown, before a second of frames
        const wchar_t* count;
        const wchar_t* countdown;
    };
    // 1800 - 1738.5 leaves 61.5 s, shown as 01:01. A further 61 leaves 0.5 s, still 00:00 with 4
    // hearts. One more second brings the heart back.
    const Step steps[] = {
        {1738.5f, L"4", L"01:01"},
        {61.0f, L"4", L"00:00"},       // half a second left still counts down
        {1.0f, L"5", L"Hearts full"},  // the heart is back: a countdown of 0 shows the idle text
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.elapse);
        health.StepCountdown(step.elapse);
        Frames(61);
        EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountLabel), step.count);
        EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountdownLabel), step.countdown);
    }
    // Once the heart is back, the countdown ends at or below zero.
    EXPECT_LE(health.GetCountdown(), 0.0);
}

TEST_F(TrophiesScreenTest, HeartsBarButtonShowsTheNoticeThatThenHidesItself) {
    MakePlayer(L"Ann");
    Windows().ShowWindow("Heart", true);
    // Button 3 shows the notice at once.
    Find<gcWindow_BarHealth>("Heart")->OnButton(3);
    EXPECT_TRUE(Shown("FeedBack_Heart"));
    // Shown after its fade, then held for its hide delay, then gone.
    Frames(60);
    EXPECT_TRUE(Shown("FeedBack_Heart"));
    // After one second the notice is still shown but already hiding. Four more seconds remove it
    // and clear its shown callback.
    EXPECT_TRUE(Windows().FindWindow("FeedBack_Heart")->IsHiding());
    Frames(60 * 4);
    EXPECT_FALSE(Shown("FeedBack_Heart"));
    EXPECT_FALSE(static_cast<bool>(Windows().FindWindow("FeedBack_Heart")->cbShown));
}

TEST_F(TrophiesScreenTest, MoneyBarsFillTheLabelTheirLayoutHasAndFollowMoney) {
    Windows().ShowWindow("Sumie", true);
    Windows().ShowWindow("Stars", true);
    // No current player: nothing changes.
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kMoneyLabel), L"0");
    gcPlayer* player = MakePlayer(L"Ann");
    player->IncrementStatistic("money", 250);
    struct Case {
        const char* window;
        int32_t present;
        int32_t absent;
        const wchar_t* text;
    };
    const Case cases[] = {{"Sumie", gcWindow_BarMoney::kMoneyLabel, gcWindow_BarMoney::kStarsLabel, L"250"},
                          {"Stars", gcWindow_BarMoney::kStarsLabel, gcWindow_BarMoney::kMoneyLabel, L"0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(Text(c.window, c.absent), L"<none>");
        EXPECT_EQ(Text(c.window, c.present), c.text);
    }
    // PlayerValueChanged names the value; only "money" refreshes, from the player's own value.
    player->IncrementStatistic("money", 40);
    // No frames run, so the refresh to 250 + 40 = 290 happens within IncrementStatistic's own call
    // chain.
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kMoneyLabel), L"290");
    Context().eventDispatcher->Send<std::string>(gcEvent::PlayerValueChanged, "hint_use");
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kMoneyLabel), L"290");
    // Without a current player the event changes nothing.
    Context().playerManager.Clear();
    Context().eventDispatcher->Send<std::string>(gcEvent::PlayerValueChanged, "money");
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kMoneyLabel), L"290");
}

}  // namespace
