#include "game/config/save_folder_lock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "game/config/safe_write.h"
#include "game/config/save_folder.h"
#include "game/config/unreadable_file.h"

namespace Game {
namespace {

std::mutex g_lockGuard;
int g_lockFd = -1;
std::string g_lockedFolder;
std::atomic<LockFileOpener> g_opener{nullptr};

void Release() {
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = -1;
    g_lockedFolder.clear();
}

// Only the holder of the folder gets here: no other copy is writing, so every temporary file of
// a safe write (of the shape IsTemporarySaveName knows) is a leftover of a run that ended
// mid-save. Any other file, the player's own "notes.tmp" say, stays.
void RemoveLeftoverTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code typeError;
        if (IsTemporarySaveName(name) && entry->is_regular_file(typeError)) fs::remove(entry->path(), typeError);
    }
}

FolderLock Refuse(FolderLock result, const std::string& path, const std::string& reason, std::string* why) {
    std::fprintf(stderr, "quorvel: %s %s\n", path.c_str(), reason.c_str());
    if (why != nullptr) *why = path + " " + reason;
    return result;
}

int OpenLockFile(const char* path, int flags, mode_t mode) {
    const LockFileOpener opener = g_opener.load();
    return opener != nullptr ? opener(path, flags, mode) : ::open(path, flags, mode);
}

// The lock file, opened for writing or, when the process may not write it, for reading (a lock
// needs neither). Never follows a link, never waits on a pipe. -1 with errno set when neither
// works, EINVAL when it is no plain file.
int OpenRegularLockFile(const std::string& path) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = OpenLockFile(path.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    if (fd < 0 && errno == EACCES) fd = OpenLockFile(path.c_str(), O_RDONLY | kFlags, 0);
    if (fd < 0) return -1;
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) error = errno;
    else if (!S_ISREG(info.st_mode)) error = EINVAL;
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
}

// True when the open fd and the name path are one file.
bool SameFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Locks fd without waiting; errno holds the reason when it cannot.
bool LockNow(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// How often the lock is taken again when running.lock is replaced once more while it is taken.
constexpr int kRetakeTries = 4;

}  // namespace

FolderLock LockSaveFolder(const std::string& folder, std::string* why) {
    std::lock_guard<std::mutex> hold(g_lockGuard);
    if (g_lockFd >= 0 && g_lockedFolder == folder) return FolderLock::kTaken;
    Release();
    std::error_code made;
    if (!MakeSaveFolders(folder, &made)) {
        return Refuse(FolderLock::kNotWritable, folder, "cannot be made: " + made.message(), why);
    }
    // Saves are written as new files renamed into the folder: without writing into it, none can be.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return Refuse(FolderLock::kNotWritable, folder, std::string("cannot be written: ") + std::strerror(errno), why);
    }
    const std::string path = folder + kSaveFolderLockFile;
    const int fd = OpenRegularLockFile(path);
    if (fd < 0) {
        const int error = errno;
        const std::string reason = error == EINVAL  ? "it is not a plain file"
                                   : error == ELOOP ? "it is a symbolic link"
                                                    : std::strerror(error);
        return Refuse(FolderLock::kUnavailable, path, "cannot be opened: " + reason, why);
    }
    if (!LockNow(fd)) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return FolderLock::kHeld;
        return Refuse(FolderLock::kUnavailable, path, std::string("cannot be locked: ") + std::strerror(error), why);
    }
    g_lockFd = fd;
    g_lockedFolder = folder;
    RemoveLeftoverTemporaries(folder);
    return FolderLock::kTaken;
}

LockKept KeepSaveFolderLock(const std::string& folder, std::string* why) {
    std::lock_guard<std::mutex> hold(g_lockGuard);
    if (g_lockFd < 0 || g_lockedFolder != folder) return LockKept::kNotLocked;
    const std::string path = folder + kSaveFolderLockFile;
    if (SameFile(g_lockFd, path)) return LockKept::kKept;
    std::string reason = "it was replaced again and again";
    for (int attempt = 0; attempt < kRetakeTries; ++attempt) {
        const int fd = OpenRegularLockFile(path);
        if (fd < 0) {
            reason = std::string("it cannot be opened: ") +
                     (errno == EINVAL ? "it is not a plain file" : std::strerror(errno));
            break;
        }
        if (!LockNow(fd)) {
            const int error = errno;
            ::close(fd);
            reason = error == EWOULDBLOCK ? "another copy of the game holds it"
                                          : std::string("it cannot be locked: ") + std::strerror(error);
            break;
        }
        // Locked, unless the name moved on to yet another file meanwhile.
        if (SameFile(fd, path)) {
            ::close(g_lockFd);
            g_lockFd = fd;
            return LockKept::kKept;
        }
        ::close(fd);
    }
    Release();
    RefuseWritesBelow(folder);
    const std::string text = path + " is no longer the file this copy of the game locked, and " + reason;
    std::fprintf(stderr, "quorvel: %s; nothing more is saved in %s during this run\n", text.c_str(), folder.c_str());
    if (why != nullptr) *why = text;
    return LockKept::kLost;
}

void UnlockSaveFolder() {
    std::lock_guard<std::mutex> hold(g_lockGuard);
    Release();
}

void SetLockFileOpener(LockFileOpener opener) { g_opener.store(opener); }

}  // namespace Game
