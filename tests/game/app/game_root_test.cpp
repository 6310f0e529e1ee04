/*
 * Tests for the game root, gcGame, built over a fresh gcGlobal whose save folder lies under a test
 * XDG tree and whose calendar clock is a settable counter. Each test writes the window or pack XML
 * it needs into the Resources tree and reloads the main repository. It then drives the root
 * through commands, scene switches, purchase callbacks, profile switches, trophy checks, ads or
 * path opening, and checks shown windows, pack and level properties, player values and saved
 * files. Table-driven tests run every case on one fixture, so each case resets windows, locks or
 * players before the next.
 */
#include "game/app/game.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/property_map.h"
#include "engine/platform/clock.h"
#include "engine/resources/repository_manager.h"
#include "engine/windows/window.h"
#include "engine/windows/window_confirm.h"
#include "game/app/context.h"
#include "game/app/global.h"
#include "game/app/open_path.h"
#include "game/data/ad_manager.h"
#include "game/data/calendar_clock.h"
#include "game/data/game_events.h"
#include "game/data/igp_item.h"
#include "game/data/level.h"
#include "game/data/pack.h"
#include "game/data/trophy.h"
#include "game/gameplay/board_effects_message.h"
#include "tests/engine/graphics/sprite_test_support.h"
#include "tests/test_kit/parsed_xml.h"

namespace {

namespace fs = std::filesystem;
using QRV::TestKit::ParsedXml;

// Fake calendar time read by RootTestClock; it is a file-wide global, so a test that advances it
// must set it back to 1'000'000 for the tests after it.
int64_t g_calendarNow = 1'000'000;
// A plain function with no capture, so it can be handed to Game::SetCalendarClock; all its state
// lives in g_calendarNow.
int64_t RootTestClock() { return g_calendarNow; }

// The game root over a fresh application singleton: windows of the standard types written into a
// Resources tree, a save folder of its own, the calendar clock and the frame time in the test's
// hands. Start is not run: each test loads what it needs.
class GameRootTest : public QRV::TestSupport::SpriteSceneTest {
protected:
    // The environment, clock and frame time are set before the global is emplaced, so the global
    // and the root are built with them already in place.
    void SetUp() override {
        SpriteSceneTest::SetUp();
        // Registers the confirm window type so that files written with _type "G_WINDOW_CONFIRM"
        // can be loaded.
        JCWindow_Confirm::RegisterType();
        // Keeps any earlier XDG_DATA_HOME so TearDown can put it back; when there was none, oldXdg
        // stays empty and the variable is unset instead.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldXdg = old;
        // The last argument 1 overwrites any existing value, so saves from this test land in its
        // own tree.
        setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
        Game::SetCalendarClock(&RootTestClock);
        // A fixed frame step: Settle's 60 updates at 1/60 s add up to one second, against the 0.1
        // s shows that AddWindows writes.
        QRV::g_frameTime = 1.0f / 60.0f;
        global.emplace();
        // The root is built over the global just emplaced.
        game = std::make_unique<gcGame>(*global);
    }
    // Teardown runs in the reverse order of SetUp: the root first, then the global it was built
    // over, then the clock and the environment.
    void TearDown() override {
        game.reset();
        global.reset();
        Game::SetCalendarClock(nullptr);
        // Restores the value saved in SetUp, or removes the variable when none existed before.
        if (oldXdg) setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        SpriteSceneTest::TearDown();
    }

    // Dereferenced without a check; valid only between SetUp and TearDown.
    gcContext& Context() { return *global->GetContext(); }
    JCWindowManager& Windows() { return Context().windowManager; }

    // Loads windows of that type, one per name.
    void AddWindows(const char* type, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const std::string file = std::string(name) + ".xml";
            // Each window is named after its file and fades in and out over 0.1 s, so Settle
            // always outlasts the transition.
            Put(file, std::string("<window _name=\"") + name + "\" _type=\"" + type +
                          "\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.1\"/>");
            // The main repository lists its files when it is loaded.
            QRV::UnloadRepository("");
            QRV::LoadRepository("");
            // An ASSERT in a void helper returns only from the helper; the calling test keeps
            // running after the failure is recorded.
            ASSERT_NE(Windows().LoadWindow(file), nullptr) << name;
        }
    }
    bool Shown(const char* name) { return Windows().FindShownWindow(name) != nullptr; }
    // Frames until every transition has ended.
    void Settle() {
        // A fixed 60 updates rather than a wait for a condition; with the 1/60 s step this is one
        // second of frames.
        for (int i = 0; i < 60; ++i) Windows().Update();
    }
    // A player made by the root from the default player, current and heard by the root.
    gcPlayer* MakePlayer(const wchar_t* name, int32_t life = 5) {
        // Makes the root the player manager's listener before the player is created, so creation
        // and selection reach the root.
        Context().playerManager.SetListener(game.get());
        // The values are put on the default player before CreatePlayer, which builds the new
        // player from it. With life 5, a full health comes to 5 hearts.
        game->DefaultPlayer().SetItemCount("life", life);
        game->DefaultPlayer().SetItemCount("error", 3);
        // Gives nullptr when the name is already taken, as
        // SelectingAPlayerGivesBackHeartsThatFellDue checks.
        gcPlayer* player = game->CreatePlayer(name);
        if (player != nullptr) {
            // Adds hearts until AddHeart refuses, so every player made here starts at full health.
            while (player->GetHealth().AddHeart()) {}
        }
        return player;
    }

    // Ordinary packs of two levels each, locked, with their "inapp" product, scanned into the
    // context's packs.
    void ScanPacks(std::initializer_list<std::pair<const char*, const char*>> packs) {
        // Each pair is a folder name and the product id written as that pack's "inapp" parameter;
        // an empty id is written as an empty value.
        for (const auto& [folder, inapp] : packs) {
            const std::string dir = folder;
            Put(dir + "/level01.xml", "<level/>");
            Put(dir + "/level02.xml", "<level/>");
            // Every pack is written locked through is_lock, and it is the "inapp" value that a
            // purchase is matched against.
            Put(dir + "/main/pack_item.xml",
                std::string("<pack size=\"10 10\"><property><param key=\"inapp\" value=\"") + inapp +
                    "\"/><param key=\"is_lock\" value=\"true\"/></property></pack>");
            // Two level entries, matching level01.xml and level02.xml, so LevelAt(1) is the second
            // level.
            Put(dir + "/main/pages.xml",
                "<pages cols=\"4\" rows=\"3\"><level size=\"5 5\"/><level size=\"5 5\"/></pages>");
        }
        // The repository is reloaded once, after all packs are written, so Scan finds every
        // pack_item.xml.
        QRV::UnloadRepository("");
        QRV::LoadRepository("");
        ASSERT_TRUE(Context().packs.Scan("pack_item.xml"));
    }
    // Looks only among ordinary packs; gives nullptr when no pack has that name.
    JCPack* Pack(const char* name) { return Context().packs.FindPack(name, kPackOrdinary); }
    // Gives -1 for a missing property, so an absent flag is not mistaken for an explicit 0.
    static int32_t Flag(const JCPagesItem* item, const char* key) {
        const JSProperty* value = item->GetProperty(key);
        return value != nullptr ? value->intValue : -1;
    }

    // Optional, so SetUp can emplace it after the environment is set and TearDown can destroy it
    // before the clock is unhooked.
    std::optional<gcGlobal> global;
    std::unique_ptr<gcGame> game;
    std::optional<std::string> oldXdg;
};

// Only "::" splits. A single colon stays inside its token, and an empty command gives no tokens at
// all.
TEST(GameRootSplit, CutsAtTheTwoCharacterDelimiterOnly) {
    const struct {
        const char* command;
        std::vector<std::string> tokens;
    } cases[] = {
        {"gameplay::pause", {"gameplay", "pause"}},
        {"a:b::c", {"a:b", "c"}},
        {"gameplay:pause", {"gameplay:pause"}},
        {"windows::open::Shop", {"windows", "open", "Shop"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(gcGame::SplitCommand(c.command), c.tokens) << c.command;
}

// Each case starts hidden unless shownBefore opens the window first. Unknown prefixes, unknown
// verbs, unknown windows, and closing a window that is not shown all change nothing.
TEST_F(GameRootTest, WindowCommandsOpenAndCloseOnlyWhatTheyName) {
    AddWindows("G_WINDOW_SIMPLE", {"Shop"});
    const struct {
        const char* command;
        bool shownBefore;
        bool shownAfter;
    } cases[] = {
        {"", false, false},
        {"foo::bar", false, false},
        {"gameplayx::windows::open::Shop", false, false},
        {"windows::blink::Shop", false, false},
        {"windows::close::Shop", false, false},  // loaded, not shown: nothing
        {"windows::open::Nowhere", false, false},
        {"windows::open::Shop", false, true},
        {"windows::close::Shop", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Sets up the state the case expects before its command runs.
        if (c.shownBefore) Windows().ShowWindow("Shop", true);
        Settle();
        // A precondition: when it fails, the case's result would say nothing about the command.
        ASSERT_EQ(Shown("Shop"), c.shownBefore);
        game->ExecuteCommand(c.command);
        Settle();
        EXPECT_EQ(Shown("Shop"), c.shownAfter);
        // Hides the window again so that the next case starts from its own shownBefore.
        if (Shown("Shop")) Windows().FindWindow("Shop")->Hide(true);
        Settle();
    }
}

// While the root exists, the global command hook forwards commands to it; once the root is
// destroyed, the hook is empty again.
TEST_F(GameRootTest, TheBoardsMessageBotRunsThroughTheRootWhileItLives) {
    AddWindows("G_WINDOW_SIMPLE", {"Shop"});
    ASSERT_TRUE(gcGetCommandHook());
    gcGetCommandHook()("windows::open::Shop");
    EXPECT_TRUE(Shown("Shop"));
    // Destroying the root early is enough to clear the hook; TearDown then resets an already empty
    // pointer.
    game.reset();
    EXPECT_FALSE(gcGetCommandHook());
}

// The cases run in order on one root, so each scene switch starts from the screens the one before
// it left shown.
TEST_F(GameRootTest, SceneSwitchesShowTheirScreensAndHideTheOtherLists) {
    AddWindows("G_WINDOW_SIMPLE", {"Packs", "Pack_Title", "Levels", "Level_Title", "Trophy", "Tutorial", "Back"});
    const struct {
        const char* name;
        std::function<void(gcGame&)> run;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } cases[] = {
        {"start game", [](gcGame& g) { g.StartGame(); }, {"Pack_Title", "Packs", "Back"}, {"Levels", "Trophy"}},
        {"levels", [](gcGame& g) { g.ShowLevels(true); }, {"Level_Title", "Levels", "Back"}, {"Packs", "Pack_Title"}},
        {"trophies", [](gcGame& g) { g.ShowTrophies(); }, {"Trophy"}, {"Levels", "Level_Title", "Packs"}},
        {"tutorials", [](gcGame& g) { g.ShowTutorialList(); }, {"Tutorial"}, {"Trophy", "Levels"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*game);
        Settle();
        for (const char* name : c.shown) EXPECT_TRUE(Shown(name)) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(Shown(name)) << name;
    }
}

TEST_F(GameRootTest, HideLevelScreensRunsItsCallbackOnceWithOrWithoutABar) {
    AddWindows("G_WINDOW_SIMPLE", {"Levels", "Heart", "Sidebar"});
    // Runs once with only Levels shown and once with the Heart bar and Sidebar shown as well.
    for (bool barShown : {false, true}) {
        SCOPED_TRACE(barShown);
        Windows().ShowWindow("Levels", true);
        if (barShown) {
            Windows().ShowWindow("Heart", true);
            Windows().ShowWindow("Sidebar", true);
        }
        Settle();
        int calls = 0;
        // The closure carries a pointer to calls as its context, and the captureless lambda casts
        // it back and counts the call.
        JCWindow* receiver = game->HideLevelScreens(Closure<void()>(&calls, [](void* n) { ++*static_cast<int*>(n); }));
        // With the bar shown, the Heart window is handed back as the one whose hidden callback
        // ends the sequence; without it, nothing is handed back and the callback still runs once.
        EXPECT_EQ(receiver, barShown ? Windows().FindWindow("Heart") : nullptr);
        Settle();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(Shown("Levels"));
        EXPECT_FALSE(Shown("Sidebar"));
        // Clears the callback on Heart, because it holds a pointer to calls, a local that is gone
        // once this pass of the loop ends.
        if (receiver != nullptr) receiver->cbHidden = {};
    }
}

TEST_F(GameRootTest, StartLevelWithANameThatSelectsNoLevelChangesNothing) {
    // An empty name, an unknown pack, a pack name with no level part, and an unknown level in a
    // known pack.
    for (const char* name : {"", "nopack.level01", "pack01", "pack01.nolevel"}) {
        EXPECT_FALSE(game->StartLevel(name)) << name;
        EXPECT_EQ(Context().packs.GetCurrentPack(), nullptr) << name;
        EXPECT_FALSE(game->Gameplay().IsRunning()) << name;
    }
}

// Two store items: "life" with value 7 and "error" with value 9. These are the 7 and 9 that
// life_more and error_more end with in the table below.
constexpr const char* kStore = R"(<store>
  <item name="life" value="7" price="100"/>
  <item name="error" value="9" price="100"/>
</store>)";

// Each bought item is applied on any answer of "purchase_success", or at once without it, and the
// game is saved afterwards.
TEST_F(GameRootTest, BoughtItemsAreAppliedWhateverTheAnswerAndSaved) {
    ParsedXml store(kStore);
    ASSERT_TRUE(Context().store.LoadStoreItems(store.Root()));
    const struct {
        const char* item;
        bool window;
        int32_t answer;
        int32_t life, error, hearts;
    } cases[] = {
        // Without the notice first: once loaded, it stays.
        {"life_refill", false, 0, 5, 3, 5},  // never the "life" ladder
        {"error_more", false, 0, 5, 9, 2},  {"life_refill", true, 0, 5, 3, 5},
        {"life_more", true, 1, 7, 3, 7},    {"second_chance", true, 0, 5, 3, 3},
    };
    // In the first two cases no purchase_success window is loaded yet, so the item is applied at
    // once. From the third case on, the loaded notice makes the purchase wait for its answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The confirm windows are loaded only the first time a case needs them, and they stay
        // loaded for the rest.
        if (c.window && Windows().FindWindow("purchase_success") == nullptr)
            AddWindows("G_WINDOW_CONFIRM", {"purchase_success", "purchase_fail"});
        const std::string saved = global->GetSaveFolder() + "players.xml";
        // Starts each case from no save file and a freshly loaded, empty player manager.
        fs::remove(saved);
        Context().playerManager.Clear();
        Context().playerManager.Load(global->GetSaveFolder());
        gcPlayer* player = MakePlayer(L"Ann");
        ASSERT_NE(player, nullptr) << Context().playerManager.GetPlayerCount();
        // 5 full hearts minus 3 leaves 2, the count that second_chance keeps and life_refill fills
        // back up to 5.
        for (int i = 0; i < 3; ++i) player->GetHealth().LoseHeart();
        ASSERT_EQ(player->GetHealth().GetCount(), 2);
        // Removed again after the player is set up, so the exists check below sees only a save
        // made by the purchase.
        fs::remove(saved);

        JSIgpItem item;
        item.name = c.item;
        // The store's order of callbacks: started, succeeded with the item, then finished with
        // success.
        game->OnPurchaseStarted();
        EXPECT_TRUE(game->IsPurchasePending());
        game->OnPurchaseSucceeded(&item);
        game->OnPurchaseFinished(&item, true);
        EXPECT_FALSE(game->IsPurchasePending());
        if (c.window) {
            EXPECT_EQ(player->GetHealth().GetCount(), 2);  // waits for the answer
            auto* notice = dynamic_cast<JCWindow_Confirm*>(Windows().FindWindow("purchase_success"));
            // The confirm notice takes a single answer; a second answer callback would mean a
            // two-button question.
            ASSERT_TRUE(notice->cbAnswer);
            EXPECT_FALSE(notice->cbSecondAnswer);
            // The answer value does not matter: life_more is answered with 1 and the others with
            // 0, and every one is applied.
            notice->cbAnswer(c.answer);
            EXPECT_FALSE(Shown("purchase_fail"));
        }
        EXPECT_EQ(player->GetItemCount("life"), c.life);
        EXPECT_EQ(player->GetItemCount("error"), c.error);
        EXPECT_EQ(player->GetHealth().GetCount(), c.hearts);
        EXPECT_TRUE(player->IsInappBought());
        EXPECT_TRUE(fs::exists(saved));
        Settle();
        if (Shown("purchase_success")) Windows().FindWindow("purchase_success")->Hide(true);
        Settle();
    }
}

// A bought pack product unlocks every ordinary pack that names it, and opens them (with their
// first level) only when the edition unlocks at once; other packs stay as they were.
TEST_F(GameRootTest, ABoughtPackProductUnlocksEveryPackThatNamesIt) {
    // pack01 names no product, pack02 and pack03 both name pack_bundle, and pack04 names another
    // product.
    ScanPacks({{"pack01", ""}, {"pack02", "pack_bundle"}, {"pack03", "pack_bundle"}, {"pack04", "pack_other"}});
    for (const int32_t immediately : {0, 1}) {
        SCOPED_TRACE(immediately);
        for (const char* name : {"pack01", "pack02", "pack03", "pack04"}) {
            // Every pack is locked and closed again at the start of each pass, because the first
            // pass unlocks pack02 and pack03.
            Pack(name)->GetProperty("is_lock")->SetBool(1);
            Pack(name)->GetProperty("is_open")->SetBool(0);
            Pack(name)->GetFirstLevel()->GetProperty("is_open")->SetBool(0);
        }
        // With 0, bought packs are only unlocked; with 1, they are also opened together with their
        // first level.
        global->EditionConfig().SetInt("unlock_pack_immediately", immediately);
        JSIgpItem item;
        item.name = "pack_bundle";
        game->OnPurchaseStarted();
        game->OnPurchaseSucceeded(&item);
        game->OnPurchaseFinished(&item, true);
        const struct {
            const char* pack;
            bool bought;
        } packs[] = {{"pack01", false}, {"pack02", true}, {"pack03", true}, {"pack04", false}};
        for (const auto& p : packs) {
            SCOPED_TRACE(p.pack);
            const JCPack* pack = Pack(p.pack);
            EXPECT_EQ(Flag(pack, "is_lock"), p.bought ? 0 : 1);
            EXPECT_EQ(Flag(pack, "is_open"), p.bought ? immediately : 0);
            EXPECT_EQ(Flag(pack->GetFirstLevel(), "is_open"), p.bought ? immediately : 0);
            // The second level stays closed in every pack and on every pass.
            EXPECT_EQ(Flag(pack->LevelAt(1), "is_open"), 0);
        }
    }
}

// Switching to another profile stores the outgoing one's progress first, so A's unsaved unlocks
// and stars are there again after A -> B -> A, and B never sees them.
TEST_F(GameRootTest, SwitchingProfilesAndBackKeepsTheFirstOnesUnsavedProgress) {
    ScanPacks({{"pack01", ""}});
    // The first player made becomes the current one; Bob, made second, does not take over.
    gcPlayer* a = MakePlayer(L"Ann");
    gcPlayer* b = MakePlayer(L"Bob");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(Context().playerManager.GetCurrentPlayer(), a);
    JCLevel* second = Pack("pack01")->LevelAt(1);
    // Progress is set on the pack tree directly and is not saved, so it survives only if switching
    // stores it for Ann.
    second->properties.SetBool("is_open", 1);
    second->properties.SetInt("stars", 2);
    const struct {
        gcPlayer* select;
        int32_t open, stars;
    } steps[] = {{b, 0, 0}, {a, 1, 2}, {b, 0, 0}, {a, 1, 2}};
    // Going from A to B and back twice shows both that B starts clean and that selecting B does
    // not overwrite what A has stored.
    for (const auto& step : steps) {
        ASSERT_TRUE(Context().playerManager.SelectPlayer(step.select));
        SCOPED_TRACE(step.select == a ? "Ann" : "Bob");
        second = Pack("pack01")->LevelAt(1);
        EXPECT_EQ(Flag(second, "is_open"), step.open);
        EXPECT_EQ(Flag(second, "stars"), step.stars);
    }
}

// A save writes the packs' progress as it stands: stars and unlocks won since the player was
// selected are stored into the player's records before "players.xml" is written.
TEST_F(GameRootTest, ASaveWritesThePacksProgressAsItStands) {
    ScanPacks({{"pack01", ""}});
    // The player manager is loaded from the save folder first, so Save has a folder to write
    // "players.xml" into.
    Context().playerManager.Load(global->GetSaveFolder());
    ASSERT_NE(MakePlayer(L"Ann"), nullptr);
    JCLevel* second = Pack("pack01")->LevelAt(1);
    second->properties.SetBool("is_open", 1);
    second->properties.SetInt("stars", 2);
    // Save stores the pack progress into the current player's records and then writes the file.
    game->Save();
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file((global->GetSaveFolder() + "players.xml").c_str()));
    const struct {
        const char* key;
        const char* value;
    } values[] = {{"stars", "2"}, {"is_open", "1"}};
    for (const auto& v : values) {
        // For example, the path for stars is //level[@name='pack01.level02']/param[@key='stars'],
        // whose value must be "2"; the level is named as pack.level.
        const std::string path = std::string("//level[@name='pack01.level02']/param[@key='") + v.key + "']";
        const pugi::xpath_node param = saved.select_node(path.c_str());
        ASSERT_TRUE(param) << path;
        // Values are compared as text: the boolean is_open is written as "1".
        EXPECT_STREQ(param.node().attribute("value").as_string(), v.value) << v.key;
    }
}

// A purchase that ends without success offers the second chance again when it was the second
// chance that was being bought; a success or another product does not.
TEST_F(GameRootTest, AFailedSecondChancePurchaseOffersTheSecondChanceAgain) {
    AddWindows("G_WINDOW_CONFIRM", {"Confirm_SecondChance", "purchase_fail"});
    const struct {
        const char* item;
        bool success;
        bool offered;
    } cases[] = {
        {"second_chance", false, true},
        {"second_chance", true, false},
        {"life_refill", false, false},
    };
    // The second chance is offered again only when second_chance ends without success; a success,
    // or any other product, offers nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.success ? " bought" : " failed"));
        JSIgpItem item;
        item.name = c.item;
        game->OnPurchaseStarted();
        // A failed purchase skips the success callback altogether, the way the store reports a
        // failure.
        if (c.success) game->OnPurchaseSucceeded(&item);
        game->OnPurchaseFinished(&item, c.success);
        EXPECT_EQ(Shown("Confirm_SecondChance"), c.offered);
        // Every window any case may have opened is hidden, so the next case judges only its own
        // offer.
        for (const char* name : {"Confirm_SecondChance", "purchase_fail", "purchase_success"})
            if (JCWindow* window = Windows().FindShownWindow(name)) window->Hide(true);
        Settle();
    }
}

// The success flag set by one purchase is cleared by the next OnPurchaseStarted, so the second
// purchase fails with no help from the first.
TEST_F(GameRootTest, AFailedPurchaseShowsItsNoticeAndTheNextOneStartsClean) {
    AddWindows("G_WINDOW_SIMPLE", {"purchase_fail"});
    JSIgpItem item;
    item.name = "life_refill";
    game->OnPurchaseStarted();
    game->OnPurchaseSucceeded(&item);
    EXPECT_TRUE(game->IsPurchaseSucceeded());
    game->OnPurchaseFinished(&item, true);
    EXPECT_FALSE(Shown("purchase_fail"));
    game->OnPurchaseStarted();
    EXPECT_FALSE(game->IsPurchaseSucceeded());
    game->OnPurchaseFinished(&item, false);
    EXPECT_TRUE(Shown("purchase_fail"));
}

TEST_F(GameRootTest, PlayerValuesReachListenersAtOnceWithTheirName) {
    // Gathers the names carried by PlayerValueChanged events in the order they arrive.
    struct Listener : QRV::gListener {
        std::vector<std::string> names;
        void OnValue(std::string name) { names.push_back(name); }
    } listener;
    // Subscribes the member function to the event; the listener must then be added to the
    // dispatcher before it hears anything.
    listener.Subscribe<&Listener::OnValue>(gcEvent::PlayerValueChanged, &listener);
    Context().eventDispatcher->AddListener(&listener);
    gcPlayer* player = MakePlayer(L"Ann");
    ASSERT_NE(player, nullptr);
    // A single increment gives two events at once, as the expectation that follows shows.
    player->IncrementStatistic("money", 5);
    // The statistic, then its highest-value partner.
    EXPECT_EQ(listener.names, (std::vector<std::string>{"money", "money_max"}));
    // Removed before the stack listener goes out of scope, so the dispatcher keeps no pointer to
    // it.
    Context().eventDispatcher->RemoveListener(&listener);
}

TEST_F(GameRootTest, SelectingAPlayerGivesBackHeartsThatFellDue) {
    Context().playerManager.SetListener(game.get());
    gcPlayer* first = MakePlayer(L"Ann");
    gcPlayer* second = MakePlayer(L"Bob");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MakePlayer(L"Bob"), nullptr);  // a name is taken once
    EXPECT_EQ(Context().playerManager.GetCurrentPlayer(), first);
    // Two lost hearts leave Bob with 3 of 5.
    second->GetHealth().LoseHeart();
    second->GetHealth().LoseHeart();
    // Three refill periods is more than the two hearts missing, and the count stops at the full 5.
    g_calendarNow += 3 * second->GetHealth().GetRefillPeriod();
    ASSERT_TRUE(Context().playerManager.SelectPlayer(second));
    EXPECT_EQ(second->GetHealth().GetCount(), 5);
    // Puts the shared clock back for later tests; a failed ASSERT above would return before this
    // line.
    g_calendarNow = 1'000'000;
}

// Four trophies: money_max of at least 100 pays 50, life of at least 7 pays 20, one perfect level
// pays 0, and the all-trophies one (all_other_trophies true) pays 10.
constexpr const char* kTrophies = R"(<doc><trophies>
  <t name="achievements_txt_currency01_name" bonus="50">
    <condition name="money_max" value_type="int" value="100" operator=">="/></t>
  <t name="achievements_txt_lives01_buy_name" bonus="20">
    <condition name="life" value_type="int" value="7" operator=">="/></t>
  <t name="achievements_txt_stars01_name" bonus="0">
    <condition name="perfect_levels" value_type="int" value="1" operator=">="/></t>
  <t name="achievements_txt_alltrophies_name" bonus="10">
    <condition name="all_other_trophies" value_type="bool" value="true" operator="=="/></t>
</trophies></doc>)";

TEST_F(GameRootTest, TrophiesAreAwardedOncePaidOnceAndTheAllTrophyLast) {
    ParsedXml trophies(kTrophies);
    ASSERT_TRUE(Context().trophies.LoadTrophiesFrom(trophies.Root()));
    // Kept so the test can mark this trophy awarded by hand, since no perfect level is ever
    // played.
    QRV::G_TROPHY* stars = Context().trophies.FindTrophy("achievements_txt_stars01_name");
    ASSERT_NE(stars, nullptr);
    // Without a player nothing is awarded or paid.
    EXPECT_FALSE(game->CheckTrophy("achievements_txt_currency01_name"));
    game->CheckAllTrophies("achievements_txt_currency01_name");

    gcPlayer* player = MakePlayer(L"Ann");
    // Paid amounts are measured as money above the start value, so the bonus the player already
    // had plays no part.
    auto money = [&] { return player->GetStatistic("money")->intValue; };
    const int32_t start = money();
    const struct {
        const char* step;
        std::function<void()> act;
        int32_t paid;
        bool allAwarded;
    } steps[] = {
        {"below the threshold", [&] { game->CheckLevelTrophies(); }, 0, false},
        {"threshold crossed",
         [&] {
             // Adding 150 money lifts money_max to 150, past 100, so the currency trophy pays 50;
             // the expected 200 includes the test's own 150.
             player->IncrementStatistic("money", 150);
             game->CheckLevelTrophies();
         },
         150 + 50, false},
        {"again", [&] { game->CheckLevelTrophies(); }, 150 + 50, false},
        {"stars, by hand", [&] { stars->awarded = true; }, 150 + 50, false},
        {"lives bought",
         [&] {
             player->SetItemCount("life", 7);
             // Life at 7 awards the lives trophy (20). Every other trophy is then awarded, so the
             // all-trophies check pays its 10: 150 + 50 + 20 + 10 = 230.
             if (game->CheckTrophy("achievements_txt_lives01_buy_name"))
                 game->CheckAllTrophies("achievements_txt_lives01_buy_name");
         },
         150 + 50 + 20 + 10, true},
        {"after all", [&] { game->CheckLevelTrophies(); }, 150 + 50 + 20 + 10, true},
    };
    // Every step checks the running total, so a bonus paid twice, or the all-trophies award coming
    // too early, shows up at the step where it happens.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(money() - start, s.paid);
        EXPECT_EQ(Context().trophies.FindTrophy("achievements_txt_alltrophies_name")->awarded, s.allAwarded);
    }
}

TEST_F(GameRootTest, SelectingAPlayerReMarksTrophiesSilently) {
    ParsedXml trophies(kTrophies);
    ASSERT_TRUE(Context().trophies.LoadTrophiesFrom(trophies.Root()));
    int announced = 0;
    struct Listener : QRV::gListener {
        int* count;
        void OnTrophy(QRV::G_TROPHY*) { ++*count; }
    } listener;
    listener.count = &announced;
    listener.Subscribe<&Listener::OnTrophy>(gcEvent::TrophyAwarded, &listener);
    Context().eventDispatcher->AddListener(&listener);
    // Ann is made first and stays current, so Bob's stats are applied only when he is selected
    // below.
    MakePlayer(L"Ann");
    // Bob starts with life 7, which meets the lives trophy's condition as soon as he is selected.
    gcPlayer* rich = MakePlayer(L"Bob", 7);
    // Adding 500 money also raises money_max, so Bob meets the currency trophy's threshold of 100.
    rich->IncrementStatistic("money", 500);
    const int32_t money = rich->GetStatistic("money")->intValue;
    // Selecting Bob marks the trophies his values meet, without announcing them and without paying
    // their bonuses.
    ASSERT_TRUE(Context().playerManager.SelectPlayer(rich));
    EXPECT_TRUE(Context().trophies.FindTrophy("achievements_txt_currency01_name")->awarded);
    EXPECT_TRUE(Context().trophies.FindTrophy("achievements_txt_lives01_buy_name")->awarded);
    EXPECT_FALSE(Context().trophies.FindTrophy("achievements_txt_stars01_name")->awarded);
    EXPECT_EQ(rich->GetStatistic("money")->intValue, money);
    EXPECT_EQ(announced, 0);
    Context().eventDispatcher->RemoveListener(&listener);
}

// The opener is a program of its own: a path with blanks and quotes reaches it as one argument,
// through no shell.
// A network that notes the id of every interstitial it shows.
class NotingNetwork : public JIAdWrapper {
public:
    // Notes the id of each interstitial show in the shared vector; every other call does nothing.
    NotingNetwork(int32_t id, std::vector<int32_t>& shown) : id(id), shown(shown) {}
    bool Init(const JCPropertyMap&) override { return true; }
    void Start() override {}
    void Show(int32_t adType, const std::string&) override {
        // Only interstitials are noted; any other ad type is ignored.
        if (adType == kAdTypeInterstitial) shown.push_back(id);
    }
    void Prepare(int32_t, const std::string&) override {}
    void Hide(int32_t, const std::string&) override {}
    void NotifyClosed() override {}
    void Command(const std::string&) override {}
    void Command2(const std::string&) override {}
    int32_t id;
    // A reference to the test's vector, so that vector must outlive every wrapper made by the
    // factory.
    std::vector<int32_t>& shown;
};

TEST_F(GameRootTest, AfterAPurchaseNoInterstitialButTheStartOneShowsNotEvenOneQueuedBefore) {
    std::vector<int32_t> shown;
    JCAdManager& ads = JCAdManager::Instance();
    // Declared after shown, so its destructor runs first and clears the networks while the vector
    // they point to still exists. It also puts the default wrapper factory back.
    struct Restore {
        ~Restore() {
            JCAdManager::Instance().Clear();
            JCAdManager::Instance().SetWrapperFactory(&CreateAdWrapper);
        }
    } restore;
    ads.Clear();
    // Each network the manager adds is built through this factory and gets the id the manager
    // hands it.
    ads.SetWrapperFactory([&shown](int32_t id, JCAdManager*) -> JIAdWrapper* { return new NotingNetwork(id, shown); });
    for (const char* name : {"adnet1", "adnet2", "adnet3"}) {
        JCPropertyMap values;
        values.SetString("name", name);
        ASSERT_TRUE(ads.AddNetwork(values)) << name;
    }
    // The free edition is the one that shows interstitials at all.
    global->EditionConfig().SetInt("free", 1);
    gcPlayer* player = MakePlayer(L"Ann");
    ASSERT_NE(player, nullptr);
    game->OnServiceEvent1();

    // Before the purchase: one of the three shows, two stay queued for the next placements.
    game->ShowAd("from_game_to_menu");
    // One network shows for the placement, and the other two stay in the root's interstitial list.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(game->InterstitialList().size(), 2u);

    // Once the player has bought something, only the start_game placement shows, and only kAdNet3.
    player->SetInappBought(true);
    shown.clear();
    game->ShowAd("from_game_to_menu");
    game->ShowAd("from_levels_to_packs");
    EXPECT_TRUE(shown.empty());
    game->ShowAd("start_game");
    EXPECT_EQ(shown, (std::vector<int32_t>{kAdNet3}));
    // Whatever is left in the list after that is kAdNet3 alone.
    for (int32_t left : game->InterstitialList()) EXPECT_EQ(left, kAdNet3);
}

TEST_F(GameRootTest, TheExitOpenerSpawnsWithThePathAsOneArgument) {
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    const fs::path out = root / "args.txt";
    {
        // A fake xdg-open that writes the argument count and the first argument. It writes to a
        // temporary file and then moves it into place, so the file never appears half written.
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    // Makes the script executable for its owner, so it can be run from PATH.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // Puts the fake first on PATH, ahead of any real xdg-open.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // Blanks, both kinds of quote and a semicolon: a shell would split this string or run the
    // command after the semicolon, and either would change the count or the argument.
    const std::string path = "/tmp/a folder/it's \"here\"; rm -rf x";
    Game::OpenPath(path);
    setenv("PATH", oldPath.c_str(), 1);
    // Polls for up to 500 × 10 ms = 5 s, in case the opener returns before the child process has
    // written the file.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, argument;
    // The first line is the argument count, "1" when the path arrived whole; the second line is
    // that argument.
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, path);
}

}  // namespace
