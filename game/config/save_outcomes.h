#pragma once
// How each save write of the run ended, kept until the game tells the player what matters of it.

#include <string>
#include <vector>

namespace Game {

struct SaveOutcome {
    enum class Kind {
        kWritten,  // the file holds the new save
        kFailed,   // not written (why says why); the next save tries again
        kStopped,  // not written, and nothing more is written into its folder during this run
        kRefused   // not written: writing it was refused earlier in the run, and the player told then
    };
    std::string path;
    Kind kind = Kind::kWritten;
    std::string why;
    // A file that was on disk in place of the one the run knew, kept under this name (byte for
    // byte) before the save replaced it.
    std::string keptAs;
};

void NoteSaveOutcome(SaveOutcome outcome);

// The outcomes since the last call, in the order of the writes; the list is emptied.
std::vector<SaveOutcome> TakeSaveOutcomes();

}  // namespace Game
