#pragma once
// What the player is told about the save folder at start: that another copy of the game already
// runs over it, that its lock cannot be taken, that this run will keep no progress (and why), and
// which saves could not be read and were set aside.

#include <string>
#include <vector>

#include "game/config/unreadable_file.h"

// Takes this run's save folder (Game::LockSaveFolder) and says what follows from it:
//   - taken: true;
//   - held by another running copy: a message box says so, false;
//   - a folder that could be written whose lock file cannot be used (a folder, a link, a file that
//     can be neither written nor read): a message box names the lock file and the reason, false;
//     no two copies may ever write one folder;
//   - no save folder, or one that cannot be made or written: true, every write into it is refused
//     for the run, and the reason waits for TellSetAsideSaves.
// After false the run must end without reading or writing anything there.
bool ClaimSaveFolder();

// The message for the files set aside and for a run that keeps no progress (unsaved: why, empty
// when saves are kept): each file, where its copy is kept (or that it stays in place and is not
// written, and why), that the game goes on with its defaults (with what it read, for a file read
// in part), and that progress made during this run will not be kept. Empty for nothing to say.
std::string SetAsideMessage(const std::vector<Game::SetAsideFile>& files, const std::string& unsaved = std::string());

// Shows SetAsideMessage once for the files set aside since the last call and for the reason
// ClaimSaveFolder found that this run keeps no progress, when there is anything to say.
void TellSetAsideSaves();

// Forgets the reason ClaimSaveFolder found (tests only).
void ForgetUnsavedRun();
