#include "game/config/save_folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/config/safe_write.h"
#include "game/config/save_outcomes.h"
#include "game/config/unreadable_file.h"
#include "tests/game/config/save_folder_holder.h"
#include "tests/test_kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using QRV::TestKit::SaveFolderHolder;

TEST(SaveFolderLockTest, OneProcessHoldsAFolderUntilItEndsHoweverItEnds) {
    struct Case {
        const char* name;
        bool otherHolds;   // another process holds the folder
        bool otherKilled;  // ... and is killed (SIGKILL) before this one tries
        Game::FolderLock result;
    };
    const Case cases[] = {
        {"a free folder", false, false, Game::FolderLock::kTaken},
        {"a folder another copy holds", true, false, Game::FolderLock::kHeld},
        {"a folder whose holder was killed", true, true, Game::FolderLock::kTaken},
    };
    for (const Case& c : cases) {
        QRV::TestKit::TempFolder temp("quorvel-lock");
        const std::string folder = (temp / "quorvel").string() + "/";
        SaveFolderHolder* other = nullptr;
        if (c.otherHolds) {
            other = new SaveFolderHolder(folder);
            ASSERT_TRUE(other->held) << c.name;
            if (c.otherKilled) other->Kill();
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(Game::LockSaveFolder(folder), c.result) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        // Asking again in the same process keeps what it has.
        EXPECT_EQ(Game::LockSaveFolder(folder), c.result) << c.name;
        if (c.result == Game::FolderLock::kTaken) {
            SaveFolderHolder second(folder);
            EXPECT_FALSE(second.held) << c.name << ": a second process took the folder";
        }
        Game::UnlockSaveFolder();
        delete other;
    }
}

TEST(SaveFolderLockTest, TakingMakesTheFolderAndClearsLeftoverTemporaries) {
    QRV::TestKit::TempFolder temp("quorvel-lock");
    temp.Write("quorvel/players.xml", "<Players/>");
    temp.Write("quorvel/players.xml.tmp", "half");
    temp.Write("quorvel/players.xml.123.4.0123456789abcdef.tmp", "half");
    temp.Write("quorvel/players.xml.bad", "kept");
    ASSERT_EQ(Game::LockSaveFolder((temp / "quorvel").string() + "/"), Game::FolderLock::kTaken);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp / "quorvel")) left.insert(entry.path().filename().string());
    // "players.xml.tmp" is no name the game gives its temporary files.
    EXPECT_EQ(left,
              (std::set<std::string>{"players.xml", "players.xml.tmp", "players.xml.bad", Game::kSaveFolderLockFile}));

    // Another folder, made with its parents; the first one is let go.
    const std::string other = (temp / "a" / "b").string() + "/";
    EXPECT_EQ(Game::LockSaveFolder(other), Game::FolderLock::kTaken);
    EXPECT_TRUE(fs::is_directory(other));
    SaveFolderHolder first((temp / "quorvel").string() + "/");
    EXPECT_TRUE(first.held);
    first.Kill();

    // A path below a file cannot be a folder: no save can be kept there.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Game::LockSaveFolder((temp / "quorvel" / "players.xml" / "x").string() + "/"),
              Game::FolderLock::kNotWritable);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    Game::UnlockSaveFolder();
}

// Only files of the shape the game gives its temporary files are removed when the folder is
// taken; the player's own files ending in ".tmp" stay.
TEST(SaveFolderLockTest, OnlyTheGamesOwnTemporaryFilesAreRemoved) {
    QRV::TestKit::TempFolder temp("quorvel-lock");
    const std::string folder = (temp / "quorvel").string() + "/";
    const auto drawn = [&](const char* save) { return fs::path(Game::TemporarySaveName(folder + save)).filename(); };
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {drawn("players.xml"), true},
        {drawn("game.xml"), true},
        {"players.xml.123.4.0123456789abcdef.tmp", true},
        {"x.0.0.ffffffffffffffff.tmp", true},
        {"notes.tmp", false},
        {"players.xml.backup.tmp", false},
        {"players.xml.tmp", false},
        {".1.2.0123456789abcdef.tmp", false},
        {"players.xml.1.0123456789abcdef.tmp", false},
        {"players.xml.1..0123456789abcdef.tmp", false},
        {"players.xml.1.2x.0123456789abcdef.tmp", false},
        {"players.xml.x1.2.0123456789abcdef.tmp", false},
        {"players.xml.1.2.0123456789abcde.tmp", false},
        {"players.xml.1.2.0123456789abcdef0.tmp", false},
        {"players.xml.1.2.0123456789abcdeg.tmp", false},
        {"players.xml.1.2.0123456789ABCDEF.tmp", false},
        {"players.xml.1.2.0123456789abcdef.tmp.txt", false},
        {"players.xml.1.2.0123456789abcdef.TMP", false},
        {"players.xml.1.2.0123456789abcdef", false},
    };
    for (const auto& c : cases) temp.Write("quorvel/" + c.name, "bytes");
    // A folder of the shape is no file of the game's.
    fs::create_directories(temp / "quorvel" / "game.xml.9.9.0123456789abcdef.tmp" / "inside");
    ASSERT_EQ(Game::LockSaveFolder(folder), Game::FolderLock::kTaken);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(temp / "quorvel" / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(temp / "quorvel" / "game.xml.9.9.0123456789abcdef.tmp" / "inside"));
    Game::UnlockSaveFolder();
}

}  // namespace

namespace {

// An opener whose writing opens are refused as for a file the process may only read.
int OpenOnlyForReading(const char* path, int flags, mode_t mode) {
    if ((flags & O_ACCMODE) != O_RDONLY) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}
// An opener for a file the process may neither write nor read.
int OpenNothing(const char*, int, mode_t) {
    errno = EACCES;
    return -1;
}

// A lock file that cannot serve as one is never taken, is named with its reason, and leaves the
// folder as it was (temporary files included: the copy that holds the folder may be writing
// them). One the process may only read is locked all the same, and keeps others out.
TEST(SaveFolderLockTest, ALockFileThatCannotServeIsNamedWithItsReason) {
    struct Case {
        const char* name;
        const char* kind;  // "folder", "link", "dangling", "pipe", "file"
        Game::LockFileOpener opener;
        Game::FolderLock result;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", "folder", nullptr, Game::FolderLock::kUnavailable, "Is a directory"},
        {"a link to a file", "link", nullptr, Game::FolderLock::kUnavailable, "symbolic link"},
        {"a link to nothing", "dangling", nullptr, Game::FolderLock::kUnavailable, "symbolic link"},
        {"a pipe", "pipe", nullptr, Game::FolderLock::kUnavailable, "not a plain file"},
        {"a file that can only be read", "file", OpenOnlyForReading, Game::FolderLock::kTaken, ""},
        {"a file that can be neither written nor read", "file", OpenNothing, Game::FolderLock::kUnavailable,
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRV::TestKit::TempFolder temp("quorvel-lock");
        const std::string folder = (temp / "quorvel").string() + "/";
        const fs::path lock = temp / "quorvel" / Game::kSaveFolderLockFile;
        temp.Write("quorvel/players.xml.1.2.0123456789abcdef.tmp", "being written");
        temp.Write("target", "not a lock");
        const std::string kind = c.kind;
        if (kind == "folder") fs::create_directory(lock);
        if (kind == "link") fs::create_symlink(temp / "target", lock);
        if (kind == "dangling") fs::create_symlink(temp / "nothing", lock);
        if (kind == "pipe") {
            ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
        }
        if (kind == "file") temp.Write("quorvel/running.lock", "");
        Game::SetLockFileOpener(c.opener);
        std::string why;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Game::LockSaveFolder(folder, &why), c.result);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.result == Game::FolderLock::kTaken) {
            SaveFolderHolder second(folder);
            EXPECT_FALSE(second.held) << "a second process took the folder";
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(lock.string()), std::string::npos) << why;
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            EXPECT_NE(said.find(why), std::string::npos) << said;
            EXPECT_TRUE(fs::exists(temp / "quorvel/players.xml.1.2.0123456789abcdef.tmp"));
        }
        Game::SetLockFileOpener(nullptr);
        Game::UnlockSaveFolder();
        EXPECT_EQ(QRV::TestKit::ReadFileText(temp / "target"), "not a lock");
        EXPECT_FALSE(fs::exists(temp / "nothing"));
    }
}

// What a user other than the folder's owner meets: a lock file of root's it may only read is
// taken, a folder it may not write is no place for saves; the lock file is never changed.
TEST(SaveFolderLockTest, AnotherUsersLockFileIsTakenAndAFolderThatCannotBeWrittenIsSaid) {
    QRV::TestKit::TempFolder temp("quorvel-lock");
    fs::permissions(temp.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const bool root = geteuid() == 0;
    // Writable by the other user, its lock file not.
    temp.Write("shared/running.lock", "root's");
    fs::permissions(temp / "shared" / Game::kSaveFolderLockFile,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (root) {
        ASSERT_EQ(chown((temp / "shared").c_str(), QRV::TestKit::kOtherUser, QRV::TestKit::kOtherUser), 0);
    }
    // Not writable by the other user.
    fs::create_directory(temp / "closed");
    fs::permissions(temp / "closed",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    const auto lockAs = [&](const char* name) {
        const std::string folder = (temp / name).string() + "/";
        return QRV::TestKit::RunAsOtherUser([folder] {
            testing::internal::CaptureStderr();
            const int result = static_cast<int>(Game::LockSaveFolder(folder));
            testing::internal::GetCapturedStderr();
            return result;
        });
    };
    EXPECT_EQ(lockAs("shared"), static_cast<int>(Game::FolderLock::kTaken));
    EXPECT_EQ(lockAs("closed"), static_cast<int>(Game::FolderLock::kNotWritable));
    EXPECT_EQ(QRV::TestKit::ReadFileText(temp / "shared" / Game::kSaveFolderLockFile), "root's");
    EXPECT_FALSE(fs::exists(temp / "closed" / Game::kSaveFolderLockFile));
    fs::permissions(temp / "closed", fs::perms::owner_all);
}

}  // namespace

namespace {

// Before each write the holder checks that running.lock is still the file it locked: removed, it
// is taken again; taken meanwhile by another copy, this one writes nothing more there.
TEST(SaveFolderLockTest, AWriterKeepsTheFoldersLockOrWritesNoMore) {
    struct Case {
        const char* name;
        bool removed;     // running.lock removed while the folder is held
        bool otherTakes;  // ... and another copy then takes the folder's new one
        bool lockedHere;  // this process took the folder at all
        Game::LockKept kept;
    };
    const Case cases[] = {
        {"running.lock untouched", false, false, true, Game::LockKept::kKept},
        {"running.lock removed, no other copy", true, false, true, Game::LockKept::kKept},
        {"running.lock removed, another copy took the new one", true, true, true, Game::LockKept::kLost},
        {"a folder this process never took", false, false, false, Game::LockKept::kNotLocked},
    };
    for (const Case& c : cases) {
        QRV::TestKit::TempFolder temp("quorvel-lock");
        const std::string folder = (temp / "quorvel").string() + "/";
        const std::string save = folder + "players.xml";
        temp.Write("quorvel/players.xml", "old");
        if (c.lockedHere) {
            ASSERT_EQ(Game::LockSaveFolder(folder), Game::FolderLock::kTaken) << c.name;
        }
        if (c.removed) fs::remove(folder + Game::kSaveFolderLockFile);
        std::unique_ptr<SaveFolderHolder> other;
        if (c.otherTakes) {
            other = std::make_unique<SaveFolderHolder>(folder);
            ASSERT_TRUE(other->held) << c.name;
        }
        const bool lost = c.kept == Game::LockKept::kLost;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Game::SafeWriteFile(save, "new"), !lost) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("nothing more is saved") != std::string::npos, lost) << c.name << ": " << said;
        // A lost folder is let go; a kept one stays held.
        EXPECT_EQ(Game::KeepSaveFolderLock(folder), lost ? Game::LockKept::kNotLocked : c.kept) << c.name;
        EXPECT_EQ(QRV::TestKit::ReadFileText(save), lost ? "old" : "new") << c.name;
        if (c.kept == Game::LockKept::kKept) {
            SaveFolderHolder second(folder);
            EXPECT_FALSE(second.held) << c.name << ": the folder's running.lock is not held";
        }
        const std::vector<Game::SaveOutcome> outcomes = Game::TakeSaveOutcomes();
        ASSERT_FALSE(outcomes.empty()) << c.name;
        EXPECT_EQ(outcomes.back().kind, lost ? Game::SaveOutcome::Kind::kStopped : Game::SaveOutcome::Kind::kWritten)
            << c.name;
        Game::UnlockSaveFolder();
        Game::ForgetRefusedWrites();
    }
}

}  // namespace
