#include "game/config/safe_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/config/save_file.h"
#include "game/config/save_outcomes.h"
#include "tests/test_kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every file below root, relative to it.
std::set<std::string> SafeWriteEntries(const fs::path& root) {
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) entries.insert(fs::relative(entry.path(), root).string());
    }
    return entries;
}

std::string SafeWriteContents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SafeWriteTest, ReplacesTheFileWholeOrNotAtAll) {
    struct Case {
        const char* name;
        // Prepares the folder (which holds "save.xml" = "old") and names the file to write.
        std::function<fs::path(const QRV::TestKit::TempFolder&)> prepare;
        bool written;
    };
    const Case cases[] = {
        {"replacing a file", [](const auto& t) { return t / "save.xml"; }, true},
        {"a new file in missing folders", [](const auto& t) { return t / "new" / "deeper" / "save.xml"; }, true},
        {"a temporary file left by a killed run",
         [](const auto& t) {
             t.Write("save.xml.tmp", "half a fi");
             return t / "save.xml";
         },
         true},
        // Each write takes a temporary name of its own: an old run's fixed name is never in the way.
        {"the old temporary name taken by a folder",
         [](const auto& t) {
             fs::create_directories(t / "save.xml.tmp" / "inside");
             return t / "save.xml";
         },
         true},
        {"the file's name taken by a folder that the rename cannot replace",
         [](const auto& t) {
             t.Write("taken/inside", "x");
             return t / "taken";
         },
         false},
        {"a folder in the path that is a file", [](const auto& t) { return t / "save.xml" / "below.xml"; }, false},
    };
    for (const Case& c : cases) {
        QRV::TestKit::TempFolder temp("quorvel-safewrite");
        temp.Write("save.xml", "old");
        const fs::path file = c.prepare(temp);
        const std::set<std::string> before = SafeWriteEntries(temp.Path());
        testing::internal::CaptureStderr();
        EXPECT_EQ(Game::SafeWriteFile(file.string(), "new contents"), c.written) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(SafeWriteContents(temp / "save.xml"), file == temp / "save.xml" && c.written ? "new contents" : "old")
            << c.name;
        if (c.written) {
            EXPECT_EQ(SafeWriteContents(file), "new contents") << c.name;
        }
        // One line naming the file on failure, silence on success; never a temporary file left.
        EXPECT_EQ(said.find(file.string()) != std::string::npos, !c.written) << c.name << ": " << said;
        // A temporary file of an earlier run stays for the start to clear; this write leaves none.
        EXPECT_EQ(fs::is_regular_file(file.string() + ".tmp"),
                  before.count(fs::relative(file, temp.Path()).string() + ".tmp") != 0)
            << c.name;
        std::set<std::string> expected = before;
        if (c.written) expected.insert(fs::relative(file, temp.Path()).string());
        EXPECT_EQ(SafeWriteEntries(temp.Path()), expected) << c.name;
    }
}

TEST(SafeWriteTest, MakesItsFoldersPrivateAndRefusesRelativePaths) {
    QRV::TestKit::TempFolder temp("quorvel-safewrite");
    ASSERT_TRUE(Game::SafeWriteFile((temp / "made" / "save.xml").string(), ""));
    struct stat info {};
    ASSERT_EQ(stat((temp / "made").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_regular_file(temp / "made" / "save.xml"));

    const fs::path before = fs::current_path();
    fs::current_path(temp.Path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Game::SafeWriteFile("relative.xml", "x"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("relative.xml"), std::string::npos);
    fs::current_path(before);
    EXPECT_FALSE(fs::exists(temp / "relative.xml"));
    EXPECT_FALSE(fs::exists(temp / "relative.xml.tmp"));
}

// Two processes write one file over and over, each its own document; every read in between, and
// the file at the end, is whole: one of the two documents, byte for byte.
TEST(SafeWriteTest, TwoProcessesWritingOneFileNeverMixTheirBytes) {
    QRV::TestKit::TempFolder temp("quorvel-safewrite");
    const std::string file = (temp / "players.xml").string();
    // Large enough to take several writes of the system call each, different in every byte.
    const std::string documents[2] = {
        "<Players current=\"a\">" + std::string(200000, 'a') + "</Players>",
        "<Players current=\"bb\"><player name=\"b\"/>" + std::string(150000, 'b') + "</Players>"};
    constexpr int kRounds = 300;
    ASSERT_TRUE(Game::SafeWriteFile(file, documents[0]));
    pid_t writers[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        writers[i] = fork();
        ASSERT_GE(writers[i], 0);
        if (writers[i] == 0) {
            int failed = 0;
            for (int round = 0; round < kRounds; ++round) failed += Game::SafeWriteFile(file, documents[i]) ? 0 : 1;
            _exit(failed == 0 ? 0 : 1);
        }
    }
    int reads = 0;
    int mixed = 0;
    int statuses[2] = {-1, -1};
    bool ended[2] = {false, false};
    while (!ended[0] || !ended[1]) {
        for (int i = 0; i < 2; ++i) {
            if (!ended[i]) ended[i] = waitpid(writers[i], &statuses[i], WNOHANG) == writers[i];
        }
        const std::string read = SafeWriteContents(file);
        pugi::xml_document document;
        const bool whole =
            (read == documents[0] || read == documents[1]) && document.load_buffer(read.data(), read.size());
        mixed += whole ? 0 : 1;
        ++reads;
    }
    for (int status : statuses) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    const std::string last = SafeWriteContents(file);
    EXPECT_TRUE(last == documents[0] || last == documents[1]);
    // No temporary file outlives its write.
    EXPECT_EQ(SafeWriteEntries(temp.Path()), std::set<std::string>{"players.xml"});
}

}  // namespace

namespace {

// Two saves of one file in two threads at once: no temporary name is ever drawn twice, and both
// writes end whole.
TEST(SafeWriteThreaded, TwoThreadsSavingOneFileNeverShareATemporaryName) {
    QRV::TestKit::TempFolder temp("quorvel-safewrite");
    const std::string file = (temp / "players.xml").string();
    constexpr int kNames = 2000;
    std::vector<std::string> drawn[2];
    std::atomic<int> ready{0};
    bool written[2] = {false, false};
    const auto draw = [&](int side) {
        ready.fetch_add(1);
        while (ready.load() < 2) {}
        for (int i = 0; i < kNames; ++i) drawn[side].push_back(Game::TemporarySaveName(file));
        written[side] = Game::SafeWriteFile(file, side == 0 ? "<Players current=\"a\"/>" : "<Players current=\"b\"/>");
    };
    std::thread first(draw, 0);
    std::thread second(draw, 1);
    first.join();
    second.join();
    std::set<std::string> names(drawn[0].begin(), drawn[0].end());
    names.insert(drawn[1].begin(), drawn[1].end());
    EXPECT_EQ(names.size(), static_cast<size_t>(2 * kNames));
    EXPECT_TRUE(written[0] && written[1]);
    EXPECT_EQ(SafeWriteEntries(temp.Path()), std::set<std::string>{"players.xml"});
}

}  // namespace

namespace {

std::string ReadNow(const std::string& path) {
    std::string bytes;
    Game::ReadSaveBytes(path, bytes);
    return bytes;
}

// A save replaces only the file the run read (or last wrote) there: one that appeared or changed
// meanwhile is kept byte for byte under the next free ".bad" name first.
TEST(SafeWriteTest, KeepsAFileThatChangedOnDiskSinceTheRunReadIt) {
    struct Case {
        const char* name;
        const char* before;  // the file at the start (null: none)
        bool read;           // the run reads it
        std::function<void(const std::string&)> meanwhile;
        const char* kept;  // what players.xml.bad holds afterwards (null: no such file)
    };
    const auto replace = [](const char* bytes) {
        return [bytes](const std::string& path) {
            std::ofstream(path + ".other", std::ios::binary) << bytes;
            fs::rename(path + ".other", path);
        };
    };
    const auto nothing = [](const std::string&) {};
    const Case cases[] = {
        {"unchanged since read", "old", true, nothing, nullptr},
        {"appeared where none was read", nullptr, true, replace("theirs"), "theirs"},
        {"replaced by another file", "old", true, replace("theirs"), "theirs"},
        {"rewritten in place, same size", "old", true, [](const auto& p) { std::ofstream(p) << "new"; }, "new"},
        {"put back with the same bytes", "old", true, replace("old"), nullptr},
        {"removed", "old", true, [](const auto& p) { fs::remove(p); }, nullptr},
        {"the run's own earlier save", "old", true, [](const auto& p) { Game::SafeWriteFile(p, "mine"); }, nullptr},
        {"changed after the run's own save", "old", true,
         [&replace](const auto& p) {
             Game::SafeWriteFile(p, "mine");
             replace("theirs")(p);
         },
         "theirs"},
        {"a file the run never read", "old", false, replace("theirs"), nullptr},
    };
    for (const Case& c : cases) {
        QRV::TestKit::TempFolder temp("quorvel-safewrite");
        const std::string file = (temp / "players.xml").string();
        if (c.before != nullptr) temp.Write("players.xml", c.before);
        if (c.read) ReadNow(file);
        c.meanwhile(file);
        Game::TakeSaveOutcomes();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Game::SafeWriteFile(file, "new contents")) << c.name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(SafeWriteContents(file), "new contents") << c.name;
        EXPECT_EQ(fs::exists(file + ".bad"), c.kept != nullptr) << c.name;
        if (c.kept != nullptr) {
            EXPECT_EQ(SafeWriteContents(file + ".bad"), c.kept) << c.name;
        }
        const std::vector<Game::SaveOutcome> outcomes = Game::TakeSaveOutcomes();
        ASSERT_FALSE(outcomes.empty()) << c.name;
        EXPECT_EQ(outcomes.back().keptAs, c.kept != nullptr ? file + ".bad" : "") << c.name;
    }
}

// An earlier kept copy is never replaced: the next change goes to the next free name.
TEST(SafeWriteTest, AChangedFileTakesTheNextFreeBadName) {
    QRV::TestKit::TempFolder temp("quorvel-safewrite");
    const std::string file = temp.Write("players.xml", "old").string();
    temp.Write("players.xml.bad", "kept before");
    ReadNow(file);
    temp.Write("players.xml", "theirs, longer");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Game::SafeWriteFile(file, "new"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(file + ".bad.1"), std::string::npos);
    EXPECT_EQ(SafeWriteContents(file + ".bad"), "kept before");
    EXPECT_EQ(SafeWriteContents(file + ".bad.1"), "theirs, longer");
}

// A save through a symbolic link keeps the link and replaces the plain file it leads to; a link
// that leads to no plain file is not followed, and nothing is written.
TEST(SafeWriteTest, WritesThroughALinkToAPlainFileAndNoOtherLink) {
    struct Case {
        const char* name;
        const char* target;  // the link's text, relative to the save folder
        bool targetIsFolder;
        bool written;
    };
    const Case cases[] = {
        {"a link to a file in another folder", "../elsewhere/players.xml", false, true},
        {"a link to nothing", "../elsewhere/missing.xml", false, false},
        {"a link to a folder", "../elsewhere", true, false},
    };
    for (const Case& c : cases) {
        QRV::TestKit::TempFolder temp("quorvel-safewrite");
        temp.Write("elsewhere/players.xml", "old");
        fs::create_directories(temp / "saves");
        const fs::path link = temp / "saves" / "players.xml";
        fs::create_symlink(c.target, link);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Game::SafeWriteFile(link.string(), "new"), c.written) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::is_symlink(link)) << c.name << ": the link was replaced";
        EXPECT_EQ(fs::read_symlink(link).string(), c.target) << c.name;
        EXPECT_EQ(SafeWriteContents(temp / "elsewhere" / "players.xml"), c.written ? "new" : "old") << c.name;
        if (!c.written) {
            EXPECT_NE(said.find("symbolic link"), std::string::npos) << c.name << ": " << said;
        }
        EXPECT_FALSE(fs::exists(temp / "elsewhere" / "missing.xml")) << c.name;
        EXPECT_EQ(SafeWriteEntries(temp.Path()), (std::set<std::string>{"elsewhere/players.xml"})) << c.name;
    }
}

// A write that fails (here: past the file size limit, as on a full disk) leaves the file as it
// was and notes the failure with the system's reason for the player.
TEST(SafeWriteTest, AFailedWriteIsNotedWithItsReason) {
    QRV::TestKit::TempFolder temp("quorvel-safewrite");
    const std::string file = temp.Write("players.xml", "old").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2, 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        Game::TakeSaveOutcomes();
        const bool written = Game::SafeWriteFile(file, "far too long for the limit");
        const std::vector<Game::SaveOutcome> outcomes = Game::TakeSaveOutcomes();
        const bool noted = outcomes.size() == 1 && outcomes[0].kind == Game::SaveOutcome::Kind::kFailed &&
                           outcomes[0].path == file && outcomes[0].why == "writing: File too large";
        _exit(!written && noted ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(SafeWriteContents(file), "old");
    EXPECT_EQ(SafeWriteEntries(temp.Path()), std::set<std::string>{"players.xml"});
}

}  // namespace
