#include "game/app/save_folder_notices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/config/safe_write.h"
#include "game/config/save_file.h"
#include "game/config/save_folder_lock.h"
#include "tests/game/config/save_folder_holder.h"
#include "tests/test_kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Files set aside at start are told to the player once, in one message that names each file,
// where its copy is kept and that the game goes on with its defaults.
TEST(SaveFolderNoticesTest, FilesSetAsideAreToldOnceWithWhereTheyAreKept) {
    QRV::TestKit::TempFolder temp("quorvel-notices");
    const std::string folder = temp.String() + "/";
    temp.Write("players.xml", "<html/");
    temp.Write("game.xml", "\x89PNG");
    Game::ForgetRefusedWrites();
    testing::internal::CaptureStderr();
    pugi::xml_document document;
    EXPECT_EQ(Game::LoadSaveXml(folder + "players.xml", document), Game::SaveRead::kSetAside);
    EXPECT_EQ(Game::LoadSaveXml(folder + "game.xml", document), Game::SaveRead::kSetAside);
    TellSetAsideSaves();
    TellSetAsideSaves();  // nothing new: nothing said
    const std::string said = testing::internal::GetCapturedStderr();

    const std::string expected = "The save file " + folder + "players.xml could not be read.\nIt was moved to " +
                                 folder + "players.xml.bad.\nThe save file " + folder +
                                 "game.xml could not be read.\nIt was moved to " + folder +
                                 "game.xml.bad.\nThe game goes on with the default settings and players.";
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    EXPECT_EQ(said.find("The game goes on"), said.rfind("The game goes on")) << said;
}

// Each way a save is not kept says so, with the file or folder and the reason, and ends with the
// word that progress made in this run will not be kept; files moved aside alone lose nothing. A
// file read in part is named with its copy.
TEST(SaveFolderNoticesTest, EveryRunThatKeepsNoProgressSaysWhy) {
    const Game::SetAsideFile moved{"/s/players.xml", "/s/players.xml.bad", "", false};
    const Game::SetAsideFile stuck{"/s/game.xml", "", "Read-only file system", false};
    const Game::SetAsideFile partly{"/s/players.xml", "", "No space left on device", true};
    const Game::SetAsideFile copied{"/s/players.xml", "/s/players.xml.bad.1", "", true};
    const std::string copiedText =
        "The save file /s/players.xml was read only in part.\nWhat the game could not read stays in a copy of it, "
        "/s/players.xml.bad.1.\nThe game goes on with what it read.";
    const std::string lost = "Progress made during this run will not be kept.";
    const struct {
        const char* name;
        std::vector<Game::SetAsideFile> files;
        std::string unsaved;
        std::string message;
    } cases[] = {
        {"nothing", {}, "", ""},
        {"a file moved aside",
         {moved},
         "",
         "The save file /s/players.xml could not be read.\nIt was moved to /s/players.xml.bad.\n"
         "The game goes on with the default settings and players."},
        {"a file neither read nor moved aside",
         {stuck},
         "",
         "The save file /s/game.xml could not be read.\nIt could not be moved aside (Read-only file system): it "
         "stays where it is and will not be written over during this run.\nThe game goes on with the default "
         "settings and players.\n" +
             lost},
        {"a file read in part without a copy",
         {partly},
         "",
         "The save file /s/players.xml was read only in part, and no copy of it could be kept (No space left on "
         "device).\nIt will not be written over during this run.\n" +
             lost},
        {"a file read in part with its copy", {copied}, "", copiedText},
        {"a copy and a file moved aside",
         {copied, moved},
         "",
         copiedText + "\nThe save file /s/players.xml could not be read.\nIt was moved to /s/players.xml.bad.\n"
                      "The game goes on with the default settings and players."},
        {"a copy in a run that keeps nothing",
         {copied},
         "the save folder /s/ cannot be written: Permission denied",
         copiedText + "\nNo save can be kept: the save folder /s/ cannot be written: Permission denied.\n" + lost},
        {"a folder that cannot be written",
         {},
         "the save folder /s/ cannot be written: Permission denied",
         "No save can be kept: the save folder /s/ cannot be written: Permission denied.\n" + lost},
    };
    for (const auto& c : cases) EXPECT_EQ(SetAsideMessage(c.files, c.unsaved), c.message) << c.name;
}

// ClaimSaveFolder over the save folder of XDG_DATA_HOME, for each state that folder can be in.
class ClaimSaveFolderTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldXdg = old;
        setenv("XDG_DATA_HOME", temp.String().c_str(), 1);
        Game::ForgetRefusedWrites();
        ForgetUnsavedRun();
    }
    void TearDown() override {
        Game::UnlockSaveFolder();
        Game::ForgetRefusedWrites();
        ForgetUnsavedRun();
        if (oldXdg) setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    QRV::TestKit::TempFolder temp{"quorvel-claim"};
    const std::string folder = temp.String() + "/quorvel/";
    std::optional<std::string> oldXdg;
};

// Taken: the run goes on and saves. Held by another copy, or a lock file that cannot serve: the
// run ends, told why, and the holder's temporary files stay. No folder can be made: the run goes
// on, every save into it is refused, and the start-up message says why.
TEST_F(ClaimSaveFolderTest, EachResultOfTakingTheLockGivesItsBehaviour) {
    const std::string temporary = "quorvel/players.xml.7.1.00000000000000ff.tmp";
    const struct {
        const char* name;
        const char* state;  // "free", "held", "lock folder", "no folder"
        bool runs;
        bool saves;
        const char* said;  // at the claim
        const char* told;  // in the start-up message
    } cases[] = {
        {"a free folder", "free", true, true, "", ""},
        {"a folder another copy holds", "held", false, false, "already running", ""},
        {"a lock file that is a folder", "lock folder", false, false, "running.lock cannot be opened: Is a directory",
         ""},
        {"a folder that cannot be made", "no folder", true, false, "cannot be made",
         "No save can be kept: the save folder "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string state = c.state;
        fs::remove_all(temp / "quorvel");
        std::optional<QRV::TestKit::SaveFolderHolder> holder;
        if (state == "held") {
            holder.emplace(folder);
            ASSERT_TRUE(holder->held);
        }
        // The holder's save under way (or a leftover where nobody holds the folder).
        if (state == "no folder") temp.Write("quorvel", "a file where the folder goes");
        else temp.Write(temporary, "half a save");
        if (state == "lock folder") fs::create_directory(temp / "quorvel" / Game::kSaveFolderLockFile);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ClaimSaveFolder(), c.runs);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        if (state == "held" || state == "lock folder") {
            EXPECT_TRUE(fs::exists(temp / temporary)) << "the running copy's temporary file was removed";
        }
        if (c.runs) {
            // A folder this run does not hold stays unwritten even once it could be made.
            if (state == "no folder") fs::remove(temp / "quorvel");
            testing::internal::CaptureStderr();
            EXPECT_EQ(Game::SafeWriteFile(folder + "players.xml", "<Players/>"), c.saves);
            TellSetAsideSaves();
            const std::string told = testing::internal::GetCapturedStderr();
            if (*c.told == '\0') {
                EXPECT_EQ(told.find("will not be kept"), std::string::npos) << told;
            } else {
                EXPECT_NE(told.find(c.told + folder), std::string::npos) << told;
                EXPECT_NE(told.find("Progress made during this run will not be kept."), std::string::npos) << told;
            }
        }
        holder.reset();
        Game::UnlockSaveFolder();
        Game::ForgetRefusedWrites();
        ForgetUnsavedRun();
    }
}

}  // namespace
