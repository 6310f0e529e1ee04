#pragma once
// The one way the game writes a save file. A reader, or a run killed at any moment, finds either
// the old file or the whole new one, never a mix or a part.

#include <string>
#include <string_view>

namespace Game {

// Writes bytes as the file at path (an absolute path): the bytes go to a new temporary file of
// this write alone in the same folder ("<path>.<process>.<count>.<random>.tmp", created only if no
// such file exists; missing folders are made with mode 0700), are flushed and synced to disk, the
// temporary file is renamed over path, and the folder is synced. Writers in several threads or
// processes therefore never mix their bytes: path holds one whole write. When any step fails the
// temporary file is removed, the old file stays as it was, one line on stderr names the file and
// the reason, and the result is false. Temporary files left by an interrupted run are never read
// nor reused. Paths that are refused for this run (IsWriteRefused) are not written.
// Before the write, a process holding the folder's lock checks that it still does
// (KeepSaveFolderLock); one that lost it writes nothing. A symbolic link at path stays: the new
// file is written beside the plain file it leads to and renamed over that one; a link that leads
// to nothing, or to no plain file, is not followed and the save fails. Before the rename, a file
// at path that is not the one this run last read or wrote there (CheckSaveOnDisk) is kept under
// the next free ".bad" name (KeepChangedFile); when it cannot be kept, the save fails. Every
// write notes its outcome (NoteSaveOutcome) for the player to be told.
bool SafeWriteFile(const std::string& path, std::string_view bytes);

// A temporary name beside path that no other write, in this process or another, draws at the same
// time: "<path>.<process>.<count>.<random>.tmp", the count of this process, the random bits of the
// calling thread. The file is created only if no such file exists, so even a name another writer
// did draw is never shared.
std::string TemporarySaveName(const std::string& path);

// True when the file name (without its folder) has the shape TemporarySaveName gives:
// "<name>.<process>.<count>.<random>.tmp", a name of at least one character, decimal process and
// count, 16 hexadecimal digits of random bits.
bool IsTemporarySaveName(std::string_view fileName);

// Writes every byte to the open file, going on after interrupted writes; false on any other error.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace Game
