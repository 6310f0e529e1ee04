#pragma once
// The save files as this run last saw them on disk: read at start, or written since. Before a
// save replaces a file, the file there is compared with what the run knows of it, so that a file
// another program or copy put in place meanwhile is never replaced unseen.

#include <string>
#include <string_view>

namespace Game {

// The run has just read the file at path whole, these bytes.
void NoteSaveRead(const std::string& path, std::string_view bytes);

// The run has just found no file at path, or moved the one there aside.
void NoteSaveAbsent(const std::string& path);

// The run has just written bytes as the file at path: a file the run knows (one it read) is known
// as written from now on; any other stays unknown.
void NoteSaveWritten(const std::string& path, std::string_view bytes);

enum class SaveOnDisk {
    kUnknown,  // the run has never read nor written path: nothing to compare with
    kAsKnown,  // the file is the one the run knows (or, as known, there is none)
    kGone,     // the run knew a file, and there is none now
    kChanged   // a file appeared where the run knew none, or differs from the one it knows
};

// Compares the file at path (following a link) with what the run knows of it: a file that holds
// the bytes the run read or wrote is the one known, whatever its inode or times (copied back in
// place, touched).
SaveOnDisk CheckSaveOnDisk(const std::string& path);

}  // namespace Game
