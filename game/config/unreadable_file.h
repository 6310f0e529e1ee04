#pragma once
// Save files that exist but cannot be read. Such a file is moved aside, never overwritten: the
// game goes on with its defaults, and the player's data stays on disk for a later rescue. A file
// read only in part (loading had to leave something of it out) keeps a copy beside it before the
// game first writes over it.

#include <string>
#include <string_view>
#include <vector>

namespace Game {

// A save file that was moved aside during this run: where it was and where it is kept now
// (empty when it could not be moved and stays in place, refused for writing, and then reason
// says why). A file read only in part stays in place; keptAs names its copy, or is empty when no
// copy could be kept (the file is refused for writing, and reason says why).
struct SetAsideFile {
    std::string path;
    std::string keptAs;
    std::string reason;
    bool partlyRead = false;
};

// Renames the file at path to "<path>.bad", or to "<path>.bad.1", "<path>.bad.2", ... when
// earlier ones exist (those are never replaced), and names both paths in one line on stderr.
// Returns the new path. When the file cannot be renamed it stays where it is, writes to path are
// refused for the rest of the run (IsWriteRefused), and the result is empty. Either way the file
// is listed for TakeSetAsideFiles.
std::string SetAsideUnreadable(const std::string& path);

// Writes bytes (the file's contents as read) as a new file under the first free name of the same
// series ("<path>.bad", "<path>.bad.1", ...), leaving path where it is, and names both paths on
// stderr. Returns the copy's path. When no copy can be made, writes to path are refused for the
// rest of the run, and the result is empty. Either way the file is listed for TakeSetAsideFiles
// (with the reason when no copy was made).
std::string KeepCopyOfPartlyRead(const std::string& path, std::string_view bytes);

// Keeps the file now at path, byte for byte, under the first free name of the same series
// ("<path>.bad", "<path>.bad.1", ...; a second name of the same file where the file system allows
// it, a copy elsewhere), leaving path where it is, and names both paths on stderr. Returns the
// kept path; empty when it cannot be kept, and then why (when given) receives the reason.
std::string KeepChangedFile(const std::string& path, std::string* why = nullptr);

// Refuses every write below folder (a path ending with "/") for the rest of the run: the game
// does not hold that folder.
void RefuseWritesBelow(const std::string& folder);

// True when path is an unreadable file that could not be moved aside during this run, or lies
// below a refused folder.
bool IsWriteRefused(const std::string& path);

// The files set aside since the last call, in the order they were met; the list is emptied.
std::vector<SetAsideFile> TakeSetAsideFiles();

// Forgets every refusal and every file set aside (tests only: a run never takes one back).
void ForgetRefusedWrites();

}  // namespace Game
