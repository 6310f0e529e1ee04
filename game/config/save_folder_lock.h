#pragma once
// One running copy of the game per save folder: the copy that starts first holds an advisory lock
// on the file "running.lock" in the folder for as long as it runs. The kernel drops the lock when
// the holder ends in any way, a kill included, so a copy that died never keeps the next one out.

#include <fcntl.h>

#include <string>

namespace Game {

// The lock file in the save folder.
inline constexpr const char* kSaveFolderLockFile = "running.lock";

enum class FolderLock {
    kTaken,        // this process holds the folder (taken now or earlier in the run)
    kHeld,         // another running process holds it
    kUnavailable,  // the folder can be written, but its lock file cannot be used (a folder, a
                   // link, a file that can be neither written nor read, no lock support)
    kNotWritable   // the folder cannot be made or written: no save can be kept there
};

// Makes the folder (path ends with "/") when missing and takes its lock without waiting. A lock
// file the process may read but not write is locked all the same (the lock needs no writing).
// Once taken, the lock stays for the rest of the process; taking another folder's lets the
// earlier go. When taken, temporary files left in the folder by interrupted saves are removed,
// and only then. For kUnavailable and kNotWritable, why (when given) receives the path concerned
// and the system's reason, which is also said on stderr.
FolderLock LockSaveFolder(const std::string& folder, std::string* why = nullptr);

enum class LockKept {
    kNotLocked,  // this process holds no lock on that folder: there is nothing to keep
    kKept,       // this process holds the folder's "running.lock"
    kLost        // it does not, and cannot take it again: nothing more may be written there
};

// Before each write into folder (ending with "/"): whether the lock this process took is still
// on the file the folder names "running.lock" (the same device and inode). When that file was
// removed or replaced, the lock is taken on the file the folder names now (made anew when
// missing). When that cannot be done (another copy holds it, or it cannot be used), the lock is
// let go, every write below the folder is refused for the rest of the run, and why (when given)
// receives the lock file's path and the reason, which is also said on stderr.
LockKept KeepSaveFolderLock(const std::string& folder, std::string* why = nullptr);

// Lets the lock go (tests only: a run keeps it to its end).
void UnlockSaveFolder();

// The call that opens the lock file, ::open by default (tests put a failing one in its place;
// nullptr puts ::open back).
using LockFileOpener = int (*)(const char* path, int flags, mode_t mode);
void SetLockFileOpener(LockFileOpener opener);

}  // namespace Game
