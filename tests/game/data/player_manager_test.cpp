/*
 * Tests how the player manager reads, saves and selects profiles kept in players.xml inside a
 * temporary folder. A recording listener turns each selection, change notice and load notice into
 * text, along with the manager's current player at that moment, so a whole sequence of callbacks
 * can be compared as one string. A manager must load before it will save. A file that cannot be
 * read whole is either copied or moved to players.xml.bad, or to the next free numbered name, and
 * is reported through Game::TakeSetAsideFiles. The tests empty that list before and after the
 * loads they check.
 */
#include "game/data/player_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/conversions.h"
#include "game/config/save_file.h"
#include "game/config/unreadable_file.h"
#include "game/data/game_player.h"
#include "tests/test_kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Writes down every call of the listener, with the manager's current player at that moment.
class PlayerManagerTestLog : public JIPlayerManagerDelegate {
public:
    // The expected strings show that the manager has already made the player current when this
    // fires, so each entry reads as selected:A(A).
    void OnPlayerSelected(JCPlayerManager* manager, JCPlayer* player) override {
        calls += "selected:" + player->GetNameUtf8() + Current(manager) + " ";
    }
    // Fires while the outgoing player is still current, so a switch from A to B records
    // changing:A(A) before selected:B(B).
    void OnPlayerChanging(JCPlayerManager* manager, JCPlayer* outgoing) override {
        calls += "changing:" + outgoing->GetNameUtf8() + Current(manager) + " ";
    }
    void OnPlayersLoaded(JCPlayerManager* manager) override { calls += "loaded" + Current(manager) + " "; }
    std::string calls;

private:
    // Gives the current player's name in parentheses, or () when none is current, as after loading
    // no profiles or after the current one is removed.
    static std::string Current(JCPlayerManager* manager) {
        return manager->GetCurrentPlayer() ? "(" + manager->GetCurrentPlayer()->GetNameUtf8() + ")" : "()";
    }
};

// Reads the whole file as raw bytes with no newline translation, so kept copies can be compared
// byte for byte; a file that cannot be opened reads as an empty string.
std::string PlayerManagerTestFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Joins the manager's names, each turned into UTF-8, with a comma after every one, so two profiles
// give "A,B," and an empty manager gives an empty string.
std::string Names(const JCPlayerManager& manager) {
    std::string names;
    for (const std::wstring& name : manager.GetNames()) names += QRV::WideToUtf8(name) + ",";
    return names;
}

TEST(PlayerManagerTest, LoadRules) {
    // What becomes of the file: nothing, moved aside unread, or copied before the first save.
    enum class Kept { kNothing, kMoved, kCopied };
    // One row per kind of input file: the names and callbacks expected after loading it, and what
    // is kept of the file on disk.
    struct Case {
        const char* name;
        const char* file;  // null: no file
        const char* names;
        const char* calls;
        Kept kept;  // as "players.xml.bad", byte for byte
    };
    // Built at run time so that the last row can hold a name that sits exactly at the limit and
    // must come back uncut, with no copy kept.
    std::string longest;
    for (int i = 0; i < 20; ++i) longest += "\xc3\xa9";
    const std::string longestFile = "<Players current=\"\"><player name=\"" + longest + "\"/></Players>";
    const std::string longestNames = longest + ",";
    const std::string longestCalls = "selected:" + longest + "(" + longest + ") loaded(" + longest + ") ";
    // A file that is not a player list gives no names at all, and its only callback is the load
    // notice with no current player.
    const char* const notPlayers = "";
    const char* const loadedOnly = "loaded() ";
    // Read together, the rows show the load order: the first profile in the file is selected, then
    // the load notice fires, and only then is the current attribute applied, with a change notice
    // only when it names a different profile.
    const Case cases[] = {
        {"duplicates, current empty",
         "<Players current=\"\"><player name=\"A\"><playeritems><item name=\"x\" count=\"1\"/><other count=\"2\"/>"
         "<item name=\"y\" count=\"3\"/></playeritems></player><player name=\"A\" sound_volume=\"9\"/></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"current names the second",
         "<Players current=\"B\"><player name=\"A\"/><!-- note --><player name=\"B\"/></Players>", "A,B,",
         "selected:A(A) loaded(A) changing:A(A) selected:B(B) ", Kept::kNothing},
        {"current names nobody", "<Players current=\"C\"><player name=\"A\"/><player name=\"B\"/></Players>", "A,B,",
         "selected:A(A) loaded(A) ", Kept::kNothing},
        {"current is the first", "<Players current=\"A\"><player name=\"A\"/></Players>", "A,",
         "selected:A(A) loaded(A) selected:A(A) ", Kept::kNothing},
        {"no file", nullptr, "", loadedOnly, Kept::kNothing},
        {"an empty list", "<Players current=\"\"/>", "", loadedOnly, Kept::kNothing},
        {"a cut-off file", "<Players current=\"A\"><player name=\"A\"/><pla", notPlayers, loadedOnly, Kept::kMoved},
        {"garbage", "\x89PNG\r\n", notPlayers, loadedOnly, Kept::kMoved},
        // Well-formed files of another shape are not player lists.
        {"an HTML page", "<html><body><p>Not found</p></body></html>", notPlayers, loadedOnly, Kept::kMoved},
        {"another root", "<players current=\"A\"><player name=\"A\"/></players>", notPlayers, loadedOnly, Kept::kMoved},
        {"an unknown element among the players", "<Players current=\"C\"><player name=\"A\"/><x name=\"B\"/></Players>",
         notPlayers, loadedOnly, Kept::kMoved},
        {"text among the players", "<Players current=\"A\"><player name=\"A\"/>stray text</Players>", notPlayers,
         loadedOnly, Kept::kMoved},
        // Read in part: the first of each name is kept, and so is a copy of the whole file.
        {"an unknown element in a profile",
         "<Players current=\"A\"><player name=\"A\"><future_progress stars=\"9\"/></player></Players>", "A,",
         "selected:A(A) loaded(A) selected:A(A) ", Kept::kCopied},
        {"two lists of items in a profile",
         "<Players current=\"\"><player name=\"A\"><playeritems/><playeritems><item name=\"x\" count=\"1\"/>"
         "</playeritems></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an element before the first item",
         "<Players current=\"\"><player name=\"A\"><playeritems><gem count=\"4\"/><item name=\"x\" count=\"1\"/>"
         "</playeritems></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an item twice",
         "<Players current=\"\"><player name=\"A\"><playeritems><item name=\"x\" count=\"1\"/>"
         "<item name=\"x\" count=\"7\"/></playeritems></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"a level record twice",
         "<Players current=\"\"><player name=\"A\"><levels><level name=\"p.l1\"/><level name=\"p.l1\">"
         "<param key=\"stars\" value=\"3\"/></level></levels></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"a record entry twice",
         "<Players current=\"\"><player name=\"A\"><packs><pack name=\"p\"><param key=\"is_lock\" value=\"1\"/>"
         "<param key=\"is_lock\" value=\"0\"/></pack></packs></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"a statistic twice",
         "<Players current=\"\"><player name=\"A\"><statistic><param key=\"money\" value=\"5\"/>"
         "<param key=\"money\" value=\"9\"/></statistic></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"a second list after the first",
         "<Players current=\"A\"><player name=\"A\"/></Players><Players current=\"B\"><player name=\"B\"/></Players>",
         "A,", "selected:A(A) loaded(A) selected:A(A) ", Kept::kCopied},
        {"an unknown element in a level record",
         "<Players current=\"\"><player name=\"A\"><levels><level name=\"p.l1\"><param key=\"stars\" value=\"3\"/>"
         "<best moves=\"12\"/></level></levels></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an unknown attribute on a record entry",
         "<Players current=\"\"><player name=\"A\"><packs><pack name=\"p\"><param key=\"is_lock\" value=\"1\" "
         "since=\"2024\"/></pack></packs></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an unknown attribute on a record",
         "<Players current=\"\"><player name=\"A\"><levels><level name=\"p.l1\" "
         "seen=\"1\"/></levels></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"a pack record among the levels",
         "<Players current=\"\"><player name=\"A\"><levels><pack name=\"p\"/></levels></player></Players>", "A,",
         "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an element among the items",
         "<Players current=\"\"><player name=\"A\"><playeritems><item name=\"x\" count=\"1\"/><gem name=\"y\" "
         "count=\"2\"/></playeritems></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an unknown element in the statistics",
         "<Players current=\"\"><player name=\"A\"><statistic><param key=\"money\" value=\"5\"/><stat key=\"x\" "
         "value=\"1\"/></statistic></player></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an unknown attribute on the hearts",
         "<Players current=\"\"><player name=\"A\"><health count=\"1\" mood=\"glad\"/></player></Players>", "A,",
         "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an unknown element in the hearts",
         "<Players current=\"\"><player name=\"A\"><health count=\"1\"><gift value=\"3\"/></health></player>"
         "</Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an unknown attribute on a profile", "<Players current=\"\"><player name=\"A\" colour=\"red\"/></Players>",
         "A,", "selected:A(A) loaded(A) ", Kept::kCopied},
        {"an unknown attribute on the list", "<Players current=\"\" version=\"2\"><player name=\"A\"/></Players>", "A,",
         "selected:A(A) loaded(A) ", Kept::kCopied},
        {"text in a profile", "<Players current=\"\"><player name=\"A\">a note</player></Players>", "A,",
         "selected:A(A) loaded(A) ", Kept::kCopied},
        {"a CDATA section in a profile",
         "<Players current=\"\"><player name=\"A\"><![CDATA[a <note>]]></player></Players>", "A,",
         "selected:A(A) loaded(A) ", Kept::kCopied},
        {"a name in Latin-1 bytes",
         "<Players current=\"\"><player name=\"S\xe9"
         "cond\"/></Players>",
         "S\xef\xbf\xbd"
         "cond,",
         "selected:S\xef\xbf\xbd"
         "cond(S\xef\xbf\xbd"
         "cond) loaded(S\xef\xbf\xbd"
         "cond) ",
         Kept::kCopied},
        // Names are cut to the longest the name prompt takes; the current name with them.
        {"a name longer than the prompt takes",
         "<Players current=\"abcdefghijklmnopqrstuvwxyz\"><player name=\"abcdefghijklmnopqrstuvwxyz\"/></Players>",
         "abcdefghijklmnopqrst,",
         "selected:abcdefghijklmnopqrst(abcdefghijklmnopqrst) loaded(abcdefghijklmnopqrst) "
         "selected:abcdefghijklmnopqrst(abcdefghijklmnopqrst) ",
         Kept::kCopied},
        {"a name one character too long", "<Players current=\"\"><player name=\"abcdefghijklmnopqrstu\"/></Players>",
         "abcdefghijklmnopqrst,", "selected:abcdefghijklmnopqrst(abcdefghijklmnopqrst) loaded(abcdefghijklmnopqrst) ",
         Kept::kCopied},
        // Twenty characters of two bytes each: the limit counts characters.
        {"a name of the longest length", longestFile.c_str(), longestNames.c_str(), longestCalls.c_str(),
         Kept::kNothing},
    };
    Game::TakeSetAsideFiles();  // what earlier tests left
    for (const Case& c : cases) {
        // A fresh folder for each case, so neither a file nor a kept copy from one row can affect
        // the next.
        QRV::TestKit::TempFolder temp("quorvel-players");
        if (c.file != nullptr) temp.Write("players.xml", c.file);
        JCPlayerManager manager;
        PlayerManagerTestLog log;
        manager.SetListener(&log);
        // Standard error is captured because a kept copy must be announced there by its file name,
        // and a clean load must print nothing.
        testing::internal::CaptureStderr();
        manager.Load(temp.String() + "/");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Names(manager), c.names) << c.name;
        EXPECT_EQ(log.calls, c.calls) << c.name;
        if (c.kept != Kept::kNothing) {
            // The copy must hold the row's original text exactly, whether it was copied or moved.
            EXPECT_EQ(PlayerManagerTestFile(temp / "players.xml.bad"), c.file) << c.name;
            EXPECT_NE(said.find("players.xml.bad"), std::string::npos) << c.name;
            // A copy leaves the file in place until the save; a file moved aside is gone.
            EXPECT_EQ(fs::exists(temp / "players.xml"), c.kept == Kept::kCopied) << c.name;
        } else {
            EXPECT_FALSE(fs::exists(temp / "players.xml.bad")) << c.name;
            EXPECT_EQ(said, "") << c.name;
        }
        // The next save writes a new list beside the kept copy.
        EXPECT_TRUE(manager.Save(temp.String() + "/")) << c.name;
        // Saving must leave the kept copy untouched and must not make a second numbered copy.
        if (c.kept != Kept::kNothing) {
            EXPECT_EQ(PlayerManagerTestFile(temp / "players.xml.bad"), c.file) << c.name;
        }
        EXPECT_FALSE(fs::exists(temp / "players.xml.bad.1")) << c.name;
        // Every copy and every file moved aside is listed for the start-up message.
        const std::vector<Game::SetAsideFile> told = Game::TakeSetAsideFiles();
        if (c.kept == Kept::kNothing) {
            EXPECT_TRUE(told.empty()) << c.name;
        } else {
            ASSERT_EQ(told.size(), 1u) << c.name;
            // keptAs is the full path of the copy, and partlyRead tells a copy of a file read in
            // part from a file moved aside unread.
            EXPECT_EQ(told[0].keptAs, temp.String() + "/players.xml.bad") << c.name;
            EXPECT_EQ(told[0].partlyRead, c.kept == Kept::kCopied) << c.name;
        }
    }
    // Items: every element from the first "item" on, "other" with an empty name.
    QRV::TestKit::TempFolder temp("quorvel-players");
    // Reloads the first row's file to check what was read from the duplicated profile.
    temp.Write("players.xml", cases[0].file);
    JCPlayerManager manager;
    manager.Load(temp.String() + "/");
    const JCPlayer* a = manager.FindPlayer(L"A");
    ASSERT_NE(a, nullptr);
    // The items map is keyed by name, so the nameless "other" element counts under an empty key
    // with 2, beside x at 1 and y at 3.
    EXPECT_EQ(a->GetItems(), (std::map<std::string, int32_t>{{"", 2}, {"x", 1}, {"y", 3}}));
    // Only the first profile named A is kept, so the sound_volume of 9 on the second one is
    // dropped.
    EXPECT_EQ(a->GetSoundVolume(), 0.0f);  // the first "A", whose volume is missing
    EXPECT_FALSE(a->GetGameCursor());
}

// Two rich profiles; the second is current.
void FillPlayerManagerTestList(JCPlayerManager& manager) {
    // Every setting differs between the two profiles, so a round trip shows whether a value was
    // lost or swapped; the second name holds a character outside the Basic Multilingual Plane.
    const wchar_t* names[] = {L"Zo\u00eb", L"\u73a9\u5bb6\U0001F600"};
    for (int i = 0; i < 2; ++i) {
        // Each profile is a gcPlayer, which the round-trip test relies on when it casts a loaded
        // profile back to read its settings.
        auto player = std::make_unique<gcPlayer>();
        player->SetName(names[i]);
        player->SetSoundVolume(i == 0 ? 33.5f : 0.0f);
        player->SetMusicVolume(i == 0 ? 0.0f : 100.0f);
        player->SetPassedTutorial(i == 0);
        player->SetGameCursor(i != 0);
        player->SetInappBought(i != 0);
        player->SetItemCount("life", 5);
        // The error count (3 and 4), the stars (2 and 3) and the money statistic (40 and 41)
        // depend on i, so each profile's values can be told apart after loading.
        player->SetItemCount("error", 3 + i);
        JCPropertyMap level;
        level.SetInt("stars", 2 + i);
        level.SetFloat("time", 61.25f);
        player->SetLevelRecord("pack1.level1", level);
        player->SetLevelRecord("pack1.level2", JCPropertyMap());
        JCPropertyMap pack;
        pack.SetBool("is_lock", 0);
        player->SetPackRecord("pack1", pack);
        player->IncrementStatistic("money", 40 + i);
        player->GetHealth().AddHeart();
        // The manager takes ownership of each profile.
        manager.AddPlayer(std::move(player));
    }
    // Makes the second profile current, which is what the saved file's current attribute must
    // name.
    manager.SelectPlayerByName(names[1]);
}

// Renders one profile through its own SaveXml into a separate document, so two profiles can be
// compared field by field as text.
std::string PlayerXml(const JCPlayer& player) {
    pugi::xml_document document;
    player.SaveXml(document.append_child("player"));
    return Game::SaveXmlText(document);
}

TEST(PlayerManagerTest, RoundTripThroughTheFile) {
    QRV::TestKit::TempFolder temp("quorvel-players");
    const std::string folder = temp.String() + "/";
    JCPlayerManager first;
    // Loading first, even from an empty folder, is required, because a manager that has not loaded
    // refuses to save.
    first.Load(folder);
    FillPlayerManagerTestList(first);
    ASSERT_TRUE(first.Save(folder));

    const std::string text = PlayerManagerTestFile(temp / "players.xml");
    // rfind at position 0 can only match at the start, so this checks that the file begins with
    // the declaration, then the list element with the current attribute, then a tab-indented first
    // player.
    EXPECT_EQ(
        text.rfind(
            "<?xml version=\"1.0\"?>\n<Players current=\"\xe7\x8e\xa9\xe5\xae\xb6\xf0\x9f\x98\x80\">\n\t<player ", 0),
        0u)
        << text;
    // Items are written with error ahead of life even though life was set first, one tab deeper
    // than the profile's children, with the first profile's count of 3.
    EXPECT_NE(text.find("\n\t\t<playeritems>\n\t\t\t<item name=\"error\" count=\"3\" />"), std::string::npos) << text;
    // Settings are written as attributes in this order, with the float 33.5 printed as 33.5, zero
    // as 0, and flags as true and false.
    EXPECT_NE(text.find("sound_volume=\"33.5\" music_volume=\"0\" passed_tutorial=\"true\" game_cursor=\"false\""),
              std::string::npos)
        << text;

    JCPlayerManager second;
    PlayerManagerTestLog log;
    second.SetListener(&log);
    second.Load(folder);
    ASSERT_EQ(second.GetPlayerCount(), 2u);
    EXPECT_EQ(second.GetCurrentPlayer(), second.FindPlayer(L"\u73a9\u5bb6\U0001F600"));
    // Every profile, not only the current one, must serialise to the same text after the load.
    for (const std::wstring& name : first.GetNames()) {
        ASSERT_NE(second.FindPlayer(name), nullptr);
        EXPECT_EQ(PlayerXml(*second.FindPlayer(name)), PlayerXml(*first.FindPlayer(name)));
    }
    const auto* zoe = dynamic_cast<const gcPlayer*>(second.FindPlayer(L"Zo\u00eb"));
    ASSERT_NE(zoe, nullptr);
    EXPECT_EQ(zoe->GetSoundVolume(), 33.5f);
    EXPECT_TRUE(zoe->GetPassedTutorial());
    EXPECT_FALSE(zoe->IsInappBought());
    EXPECT_EQ(zoe->GetItemCount("error"), 3);
    EXPECT_EQ(zoe->FindLevelRecord("pack1.level1")->Find("time")->text, "61.25");
    EXPECT_EQ(zoe->FindPackRecord("pack1")->Find("is_lock")->text, "0");
    // After a single increment of 40, the statistic money_max reads 40 from the loaded file.
    EXPECT_EQ(zoe->GetStatistic("money_max")->intValue, 40);
    EXPECT_EQ(zoe->GetHealth().GetCount(), 1);
    EXPECT_EQ(second.Save(folder), true);
    // A second save of the loaded list must reproduce the first file byte for byte, so nothing is
    // lost, added or reordered between saves.
    EXPECT_EQ(PlayerManagerTestFile(temp / "players.xml"), text);
}

TEST(PlayerManagerTest, SavesNothingBeforeLoadingOrAfterClearing) {
    QRV::TestKit::TempFolder temp("quorvel-players");
    const std::string folder = temp.String() + "/";
    temp.Write("players.xml", "<Players current=\"\"><player name=\"kept\"/></Players>");
    const std::string before = PlayerManagerTestFile(temp / "players.xml");
    JCPlayerManager manager;
    FillPlayerManagerTestList(manager);
    testing::internal::CaptureStderr();
    // Without a load the save is refused, and the file keeps its text even though the manager
    // already holds two profiles.
    EXPECT_FALSE(manager.Save(folder));
    EXPECT_EQ(PlayerManagerTestFile(temp / "players.xml"), before);

    manager.Load(folder);
    // Load adds the file's profile to the two already held rather than replacing them, which gives
    // three.
    EXPECT_EQ(manager.GetPlayerCount(), 3u);
    manager.Clear();
    EXPECT_EQ(manager.GetCurrentPlayer(), nullptr);
    // After Clear the manager refuses to save again, so a cleared list cannot overwrite the file.
    EXPECT_FALSE(manager.Save(folder));
    EXPECT_EQ(PlayerManagerTestFile(temp / "players.xml"), before);
    EXPECT_FALSE(manager.Save(""));  // no save folder
    // The capture only keeps any messages from the refused saves out of the test log.
    testing::internal::GetCapturedStderr();
}

TEST(PlayerManagerTest, SelectionAndRemoval) {
    QRV::TestKit::TempFolder temp("quorvel-players");
    const std::string folder = temp.String() + "/";
    JCPlayerManager manager;
    manager.Load(folder);
    FillPlayerManagerTestList(manager);
    PlayerManagerTestLog log;
    // The listener is attached after filling, so the selections made while filling are not
    // recorded.
    manager.SetListener(&log);

    // Switching away from the second profile first records its change notice while it is still
    // current.
    EXPECT_TRUE(manager.SelectPlayerByName(L"Zo\u00eb"));
    EXPECT_TRUE(manager.SelectPlayerByName(L"Zo\u00eb"));   // no change: no "changing"
    EXPECT_FALSE(manager.SelectPlayerByName(L"zo\u00eb"));  // names compare exactly
    EXPECT_FALSE(manager.SelectPlayerByName(L"Zo\u00eb "));
    EXPECT_EQ(log.calls,
              "changing:\xe7\x8e\xa9\xe5\xae\xb6\xf0\x9f\x98\x80(\xe7\x8e\xa9\xe5\xae\xb6\xf0\x9f\x98\x80) "
              "selected:Zo\xc3\xab(Zo\xc3\xab) selected:Zo\xc3\xab(Zo\xc3\xab) ");

    log.calls.clear();
    // A removal records no callback, even when it removes the current profile, and it leaves no
    // profile current.
    EXPECT_FALSE(manager.RemovePlayer(L"nobody"));
    EXPECT_TRUE(manager.RemovePlayer(L"Zo\u00eb"));
    EXPECT_EQ(manager.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(log.calls, "");
    EXPECT_EQ(Names(manager), "\xe7\x8e\xa9\xe5\xae\xb6\xf0\x9f\x98\x80,");
    ASSERT_TRUE(manager.Save(folder));
    // With nobody current, the list is saved with an empty current attribute.
    EXPECT_NE(PlayerManagerTestFile(temp / "players.xml").find("<Players current=\"\">"), std::string::npos);
    // From no current player, a selection is not a change.
    EXPECT_TRUE(manager.SelectPlayer(manager.FindPlayer(L"\u73a9\u5bb6\U0001F600")));
    EXPECT_EQ(log.calls,
              "selected:\xe7\x8e\xa9\xe5\xae\xb6\xf0\x9f\x98\x80(\xe7\x8e\xa9\xe5\xae\xb6\xf0\x9f\x98\x80) ");
}

TEST(PlayerManagerTest, InvalidUtf8NamesBecomeReplacementCharacters) {
    QRV::TestKit::TempFolder temp("quorvel-players");
    // Both names hold invalid UTF-8, and the current attribute is decoded the same way as the
    // names, so it still finds its profile.
    temp.Write("players.xml", "<Players current=\"a\xff\"><player name=\"a\xff\"/><player name=\"\xc3\"/></Players>");
    JCPlayerManager manager;
    manager.Load(temp.String() + "/");
    EXPECT_EQ(manager.GetNames(), (std::vector<std::wstring>{L"a\uFFFD", L"\uFFFD"}));
    EXPECT_EQ(manager.GetCurrentPlayer(), manager.FindPlayer(L"a\uFFFD"));
}

// Earlier copies are never replaced: each load that leaves something out keeps the next name.
TEST(PlayerManagerTest, CopiesOfFilesReadInPartTakeTheNextFreeName) {
    QRV::TestKit::TempFolder temp("quorvel-players");
    const std::string folder = temp.String() + "/";
    // A copy already in the folder must survive, which pushes the new copies to numbered names.
    temp.Write("players.xml.bad", "an old copy");
    Game::TakeSetAsideFiles();  // what earlier tests left
    const std::string twice = "<Players current=\"\"><player name=\"A\"/><player name=\"A\"/></Players>";
    const std::string shape = "<html/>";
    temp.Write("players.xml", twice);
    testing::internal::CaptureStderr();
    JCPlayerManager first;
    first.Load(folder);
    ASSERT_TRUE(first.Save(folder));
    // The file is overwritten with a root of another shape, so the second load finds no player
    // list.
    temp.Write("players.xml", shape);
    JCPlayerManager second;
    second.Load(folder);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(PlayerManagerTestFile(temp / "players.xml.bad"), "an old copy");
    // The first load read the file in part because of the duplicate name and copied it; the second
    // moved the file aside, and each took the next free number.
    EXPECT_EQ(PlayerManagerTestFile(temp / "players.xml.bad.1"), twice);
    EXPECT_EQ(PlayerManagerTestFile(temp / "players.xml.bad.2"), shape);
    // Both are told to the player: the copy of the file read in part, then the file moved aside.
    const std::vector<Game::SetAsideFile> told = Game::TakeSetAsideFiles();
    ASSERT_EQ(told.size(), 2u);
    // Both entries name the original players.xml, while keptAs gives where each one went.
    for (const Game::SetAsideFile& file : told) EXPECT_EQ(file.path, folder + "players.xml");
    EXPECT_EQ(told[0].keptAs, folder + "players.xml.bad.1");
    EXPECT_TRUE(told[0].partlyRead);
    EXPECT_EQ(told[1].keptAs, folder + "players.xml.bad.2");
    EXPECT_FALSE(told[1].partlyRead);
}

// A save written by the game reads back whole: no copy is kept.
TEST(PlayerManagerTest, SavedListsReadWhole) {
    QRV::TestKit::TempFolder temp("quorvel-players");
    const std::string folder = temp.String() + "/";
    JCPlayerManager first;
    first.Load(folder);
    FillPlayerManagerTestList(first);
    ASSERT_TRUE(first.Save(folder));
    pugi::xml_document document;
    // WriteDocument builds in memory the same list that Save writes, so ReadDocument can be
    // checked without a file.
    first.WriteDocument(document);
    JCPlayerManager second;
    EXPECT_EQ(second.ReadDocument(document), JCPlayerManager::ProfilesRead::kWhole);
    testing::internal::CaptureStderr();
    JCPlayerManager third;
    third.Load(folder);
    // A clean reload prints nothing and leaves no .bad file behind.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(temp / "players.xml.bad"));
}

}  // namespace
