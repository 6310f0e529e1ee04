#pragma once
// The save files as this run last saw them on disk: read at start, or written since. Before a
// save replaces a file, the file there is compared with what the run knows of it, so that a file
// another program or copy put in place meanwhile is never replaced unseen.

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace Game {

// The file at path as the run has just read it (or found none, or moved it aside): info is its status (stat, following
// a link) and bytes its contents; info null when there was no file.
void NoteSaveOnDisk(const std::string& path, const struct stat* info, std::string_view bytes = {});

// The run has just written the file at path (info its status, bytes its contents): a file the
// run knows (one it read) is known as written from now on; any other stays unknown.
void NoteSaveWritten(const std::string& path, const struct stat& info, std::string_view bytes);

enum class SaveOnDisk {
    kUnknown,  // the run has never read nor written path: nothing to compare with
    kAsKnown,  // the file is the one the run knows (or, as known, there is none)
    kGone,     // the run knew a file, and there is none now
    kChanged   // a file appeared where the run knew none, or differs from the one it knows
};

// Compares the file at path (following a link) with what the run knows of it. A file with the
// same device, inode, size and times is the one known; one that differs only in those (copied back
// in place, touched) but holds the same bytes is too.
SaveOnDisk CheckSaveOnDisk(const std::string& path);

// Forgets every file (tests only).
void ForgetKnownSaves();

}  // namespace Game
