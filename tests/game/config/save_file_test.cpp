#include "game/config/save_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/config/safe_write.h"
#include "game/config/unreadable_file.h"
#include "tests/test_kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string SaveFileContents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SaveFileTest, ReadsGoodFilesAndSetsAsideUnreadableOnes) {
    struct Case {
        const char* name;
        const char* contents;  // null: no file; "<dir>": a folder of that name
        Game::SaveRead expected;
    };
    const Case cases[] = {
        {"no file", nullptr, Game::SaveRead::kMissing},
        {"a document", "<Players current=\"\"><player/></Players>", Game::SaveRead::kRead},
        {"an empty file", "", Game::SaveRead::kSetAside},
        {"a cut-off document", "<Players current=\"a\"><player name=\"", Game::SaveRead::kSetAside},
        {"no element at all", "<?xml version=\"1.0\"?><!-- nothing -->", Game::SaveRead::kSetAside},
        {"binary garbage", "\x01\xff\xfe<<", Game::SaveRead::kSetAside},
        {"a folder", "<dir>", Game::SaveRead::kSetAside},
    };
    for (const Case& c : cases) {
        QRV::TestKit::TempFolder temp("quorvel-savefile");
        const fs::path file = temp / "players.xml";
        if (c.contents != nullptr && std::string(c.contents) == "<dir>") fs::create_directories(file / "x");
        else if (c.contents != nullptr) temp.Write("players.xml", c.contents);
        // A whole document in the temporary file of a killed save is never read.
        temp.Write("players.xml.tmp", "<Players current=\"tmp\"/>");

        pugi::xml_document document;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Game::LoadSaveXml(file.string(), document), c.expected) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.expected == Game::SaveRead::kSetAside) {
            EXPECT_FALSE(document.document_element()) << c.name;
            EXPECT_FALSE(fs::exists(file)) << c.name;
            if (std::string(c.contents) != "<dir>") {
                EXPECT_EQ(SaveFileContents(temp / "players.xml.bad"), c.contents) << c.name;
            }
            EXPECT_NE(said.find(file.string() + ".bad"), std::string::npos) << c.name << ": " << said;
        } else {
            EXPECT_EQ(said, "") << c.name;
        }
        if (c.expected == Game::SaveRead::kRead) {
            EXPECT_STREQ(document.document_element().name(), "Players") << c.name;
        } else if (c.expected == Game::SaveRead::kMissing) {
            EXPECT_FALSE(document.document_element()) << c.name;
        }
    }
}

TEST(SaveFileTest, NeverReplacesAnEarlierBadCopy) {
    QRV::TestKit::TempFolder temp("quorvel-savefile");
    const std::string file = (temp / "game.xml").string();
    const std::vector<std::string> broken = {"first", "second", "third"};
    testing::internal::CaptureStderr();
    for (const std::string& contents : broken) {
        temp.Write("game.xml", contents);
        pugi::xml_document document;
        EXPECT_EQ(Game::LoadSaveXml(file, document), Game::SaveRead::kSetAside);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(SaveFileContents(file + ".bad"), "first");
    EXPECT_EQ(SaveFileContents(file + ".bad.1"), "second");
    EXPECT_EQ(SaveFileContents(file + ".bad.2"), "third");
    EXPECT_FALSE(fs::exists(file));
    // The folder stays writable for the next save.
    EXPECT_TRUE(Game::SafeWriteFile(file, "<game/>"));
}

TEST(SaveFileTest, AFileThatCannotBeMovedAsideIsNeverWritten) {
    QRV::TestKit::TempFolder temp("quorvel-savefile");
    Game::ForgetRefusedWrites();
    // A name so long that no ".bad" name fits beside it.
    const std::string name(252, 'p');
    const fs::path file = temp.Write(name, "unreadable");
    pugi::xml_document document;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Game::LoadSaveXml(file.string(), document), Game::SaveRead::kSetAside);
    EXPECT_TRUE(Game::IsWriteRefused(file.string()));
    EXPECT_FALSE(Game::SafeWriteFile(file.string(), "<replaced/>"));
    const std::string said = testing::internal::GetCapturedStderr();
    // Listed for the start-up message with the reason it stays.
    const std::vector<Game::SetAsideFile> listed = Game::TakeSetAsideFiles();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].keptAs, "");
    EXPECT_FALSE(listed[0].partlyRead);
    EXPECT_EQ(listed[0].reason, std::make_error_code(std::errc::filename_too_long).message());
    Game::ForgetRefusedWrites();
    EXPECT_EQ(SaveFileContents(file), "unreadable");
    EXPECT_NE(said.find("will not be written"), std::string::npos) << said;
}

TEST(SaveFileTest, SavesXmlIndentedWithTabs) {
    QRV::TestKit::TempFolder temp("quorvel-savefile");
    pugi::xml_document document;
    document.append_child("game").append_child("param").append_attribute("key").set_value("fullscreen");
    const std::string file = (temp / "game.xml").string();
    ASSERT_TRUE(Game::SaveXmlFile(file, document));
    EXPECT_EQ(SaveFileContents(file), "<?xml version=\"1.0\"?>\n<game>\n\t<param key=\"fullscreen\" />\n</game>\n");
    pugi::xml_document again;
    EXPECT_EQ(Game::LoadSaveXml(file, again), Game::SaveRead::kRead);
    EXPECT_EQ(Game::SaveXmlText(again), Game::SaveXmlText(document));
}

}  // namespace

namespace {

// A pipe in a save's place is set aside unread at once, never waited on: the check runs in a
// child process that an alarm ends if the read waits.
TEST(SaveFileTest, APipeInASavesPlaceIsSetAsideWithoutWaiting) {
    for (const bool asXml : {false, true}) {
        SCOPED_TRACE(asXml ? "read as XML" : "read as bytes");
        QRV::TestKit::TempFolder temp("quorvel-savefile");
        const fs::path file = temp / "players.xml";
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            std::string bytes;
            pugi::xml_document document;
            const Game::SaveRead read =
                asXml ? Game::LoadSaveXml(file.string(), document) : Game::ReadSaveBytes(file.string(), bytes);
            _exit(read == Game::SaveRead::kSetAside ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (WIFSIGNALED(status) ? "the read waited on the pipe" : "the pipe was not set aside");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(fs::symlink_status(temp / "players.xml.bad").type(), fs::file_type::fifo);
    }
}

// A save read in part whose copy cannot be made is never written in the run, and is listed with
// the reason for the start-up message.
TEST(SaveFileTest, APartlyReadSaveWithoutACopyIsRefusedAndListed) {
    QRV::TestKit::TempFolder temp("quorvel-savefile");
    // A name so long that no ".bad" name fits beside it.
    const std::string file = temp.Write(std::string(252, 'p'), "<Players/>").string();
    Game::ForgetRefusedWrites();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Game::KeepCopyOfPartlyRead(file, "<Players/>"), "");
    EXPECT_FALSE(Game::SafeWriteFile(file, "<Players current=\"new\"/>"));
    testing::internal::GetCapturedStderr();
    const std::vector<Game::SetAsideFile> listed = Game::TakeSetAsideFiles();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path, file);
    EXPECT_TRUE(listed[0].partlyRead);
    EXPECT_EQ(listed[0].keptAs, "");
    EXPECT_EQ(listed[0].reason, std::make_error_code(std::errc::filename_too_long).message());
    Game::ForgetRefusedWrites();
    EXPECT_EQ(SaveFileContents(file), "<Players/>");
}

}  // namespace

namespace {

// A save larger than any the game writes is set aside unread, like an unreadable one, whatever
// its size: the reads run in a child process whose address space leaves room for the largest
// save read and little more, so that holding a larger file ends the child.
TEST(SaveFileTest, ASaveLargerThanAnyTheGameWritesIsSetAsideUnread) {
    const struct {
        const char* name;
        uint64_t size;  // a sparse file of zeros
        bool read;
    } cases[] = {
        {"the largest save read", Game::kLargestSaveBytes, true},
        {"one byte more", Game::kLargestSaveBytes + 1, false},
        {"6 GB", 6'000'000'000ULL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QRV::TestKit::TempFolder temp("quorvel-savefile");
        const fs::path file = temp / "players.xml";
        temp.Write("players.xml", "");
        fs::resize_file(file, c.size);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
            std::ifstream statm("/proc/self/statm");
            uint64_t pages = 0;
            statm >> pages;
            const rlimit room{
                pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + Game::kLargestSaveBytes + (uint64_t{128} << 20),
                RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &room) != 0) _exit(3);
#endif
            testing::internal::CaptureStderr();
            std::string bytes;
            const Game::SaveRead read = Game::ReadSaveBytes(file.string(), bytes);
            const std::vector<Game::SetAsideFile> listed = Game::TakeSetAsideFiles();
            testing::internal::GetCapturedStderr();
            const bool whole = read == Game::SaveRead::kRead && bytes.size() == c.size && listed.empty();
            const bool setAside = read == Game::SaveRead::kSetAside && bytes.empty() && listed.size() == 1 &&
                                  listed[0].keptAs == file.string() + ".bad";
            _exit(c.read ? (whole ? 0 : 1) : (setAside ? 0 : 2));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status)) : "the read ended the child");
        EXPECT_EQ(fs::exists(file), c.read);
        // Set aside as it was, never cut.
        EXPECT_EQ(fs::file_size(c.read ? file : fs::path(file.string() + ".bad")), c.size);
    }
}

}  // namespace
