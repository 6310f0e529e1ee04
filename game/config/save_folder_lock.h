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

// Lets the lock go (tests only: a run keeps it to its end).
void UnlockSaveFolder();

// The call that opens the lock file, ::open by default (tests put a failing one in its place;
// nullptr puts ::open back).
using LockFileOpener = int (*)(const char* path, int flags, mode_t mode);
void SetLockFileOpener(LockFileOpener opener);

}  // namespace Game
