/*
 * Turns the save folder's lock result and the saves set aside at start into message-box text for
 * the player. ClaimSaveFolder either stops the run with a box or lets it go on; when progress will
 * not be kept, it leaves the reason in a mutex-guarded string. TellSetAsideSaves later takes that
 * reason, which empties it, along with the set-aside files, and shows a single combined message.
 * SetAsideMessage only builds text, so it can be checked without showing anything.
 */
#include "game/app/save_folder_notices.h"

#include <mutex>

#include "engine/platform/message_box.h"
#include "game/config/save_folder.h"
#include "game/config/save_folder_lock.h"

namespace {

constexpr const char* kCaption = "Quorvel";

std::mutex g_unsavedLock;
std::string g_unsaved;  // why this run keeps no progress; told once

// A later note replaces an earlier one; only the last reason is told.
void NoteUnsavedRun(const std::string& why) {
    std::lock_guard<std::mutex> hold(g_unsavedLock);
    g_unsaved = why;
}

// The swap leaves the stored reason empty, so it is told at most once.
std::string TakeUnsavedRun() {
    std::lock_guard<std::mutex> hold(g_unsavedLock);
    std::string taken;
    taken.swap(g_unsaved);
    return taken;
}

}  // namespace

bool ClaimSaveFolder() {
    const std::string folder = Game::FindSaveFolder();
    // The run still goes on without a folder; only the notice records why nothing is saved.
    if (folder.empty()) {
        NoteUnsavedRun("there is no save folder (neither XDG_DATA_HOME nor the home folder is an absolute path)");
        return true;
    }
    std::string why;
    switch (Game::LockSaveFolder(folder, &why)) {
        case Game::FolderLock::kTaken: return true;
        case Game::FolderLock::kHeld:
            QRV::Platform::ShowMessageBox("Quorvel is already running with the saves in " + folder +
                                              ".\nOnly one copy of the game can run at a time: this one closes.",
                                          kCaption, QRV::Platform::MessageBoxKind::Warning);
            return false;
        case Game::FolderLock::kUnavailable:
            QRV::Platform::ShowMessageBox("The lock that keeps a second copy of Quorvel off the saves in " + folder +
                                              " cannot be taken:\n" + why +
                                              ".\nSo that no two copies write the same saves, the game closes. If " +
                                              folder + Game::kSaveFolderLockFile +
                                              " is not a plain file you can read, removing it (the game makes "
                                              "it anew) lets the game start again.",
                                          kCaption, QRV::Platform::MessageBoxKind::Warning);
            return false;
        // The folder exists but cannot be written: writes below it are refused for the run, and
        // the run continues.
        case Game::FolderLock::kNotWritable:
            Game::RefuseWritesBelow(folder);
            NoteUnsavedRun("the save folder " + why);
            return true;
    }
    // Reached only for a value outside the four handled cases.
    return false;
}

// defaults records that some file fell back to defaults; lost records that progress will not be
// kept, which is already true when there is an unsaved reason.
std::string SetAsideMessage(const std::vector<Game::SetAsideFile>& files, const std::string& unsaved) {
    std::string text;
    bool defaults = false;
    bool lost = !unsaved.empty();
    for (const Game::SetAsideFile& file : files) {
        // Read in part with a copy kept: neither defaults nor lost.
        if (file.partlyRead && !file.keptAs.empty()) {
            text += "The save file " + file.path + " was read only in part.\nWhat the game could not read stays " +
                    "in a copy of it, " + file.keptAs + ".\nThe game goes on with what it read.\n";
            continue;
        }
        // Read in part with no copy: the file is left untouched, so progress is lost.
        if (file.partlyRead) {
            text += "The save file " + file.path + " was read only in part, and no copy of it could be kept (" +
                    file.reason + ").\nIt will not be written over during this run.\n";
            lost = true;
            continue;
        }
        // Every remaining file was unreadable, so the game falls back to defaults.
        defaults = true;
        text += "The save file " + file.path + " could not be read.\n";
        if (file.keptAs.empty()) {
            text += "It could not be moved aside (" + file.reason +
                    "): it stays where it is and will not be written over during this run.\n";
            lost = true;
        } else {
            text += "It was moved to " + file.keptAs + ".\n";
        }
    }
    // Example: no files and a reason gives "No save can be kept: why.\n" then, since lost is true
    // and defaults false, "Progress made during this run will not be kept.".
    if (!unsaved.empty()) text += "No save can be kept: " + unsaved + ".\n";
    if (defaults) text += "The game goes on with the default settings and players.";
    // The "\n" is needed only after the defaults sentence, which has none of its own.
    if (lost) text += std::string(defaults ? "\n" : "") + "Progress made during this run will not be kept.";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void TellSetAsideSaves() {
    const std::string text = SetAsideMessage(Game::TakeSetAsideFiles(), TakeUnsavedRun());
    if (!text.empty()) QRV::Platform::ShowMessageBox(text, kCaption, QRV::Platform::MessageBoxKind::Warning);
}

// Taking the reason and dropping it empties the stored string.
void ForgetUnsavedRun() { TakeUnsavedRun(); }
