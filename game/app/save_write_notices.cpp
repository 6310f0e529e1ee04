/*
 * Builds the warning about the save writes collected since the last call. The failing set
 * remembers which paths have already been reported, so a repeated failure is told once and a later
 * success is told as a recovery. TellSaveOutcomes keeps one SaveWriteNotices for the whole
 * process, so that memory lasts between calls.
 */
#include "game/app/save_write_notices.h"

#include "engine/platform/message_box.h"

std::string SaveWriteNotices::MessageFor(const std::vector<Game::SaveOutcome>& outcomes) {
    using Kind = Game::SaveOutcome::Kind;
    std::string text;
    bool retried = false;
    bool stopped = false;
    for (const Game::SaveOutcome& outcome : outcomes) {
        if (!outcome.keptAs.empty()) {
            text += "The save file " + outcome.path +
                    " changed on disk while the game ran (another program or copy of the game wrote it). That "
                    "file is kept as " +
                    outcome.keptAs + ", and the game saved its own progress in its place.\n";
        }
        // erase returns 1 only for a path whose failure was told earlier, so only then is the
        // recovery announced.
        if (outcome.kind == Kind::kWritten) {
            if (failing.erase(outcome.path) != 0) text += "Saving works again: " + outcome.path + " was saved.\n";
            continue;
        }
        // Refusals are never told; a failed insert means this path's failure was already told.
        if (outcome.kind == Kind::kRefused || !failing.insert(outcome.path).second) continue;
        text += "Your progress could not be saved in " + outcome.path + ": " + outcome.why + ".\n";
        (outcome.kind == Kind::kStopped ? stopped : retried) = true;
    }
    // The closing sentences are added at most once each, however many paths failed.
    if (retried) text += "The game keeps your progress while it runs and tries to save it again at the next save.\n";
    if (stopped) text += "So that two copies never write the same saves, nothing more is saved during this run.\n";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void TellSaveOutcomes() {
    static SaveWriteNotices notices;
    const std::string text = notices.MessageFor(Game::TakeSaveOutcomes());
    if (!text.empty()) QRV::Platform::ShowMessageBox(text, "Quorvel", QRV::Platform::MessageBoxKind::Warning);
}
