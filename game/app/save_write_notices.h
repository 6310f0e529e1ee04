#pragma once
// What the player is told about the saves the game writes while it runs: a save that fails (once,
// until saving works again, which is told too), a save the game stopped writing because another
// copy holds the folder, and a file found changed on disk that was kept before it was replaced.

#include <set>
#include <string>
#include <vector>

#include "game/config/save_outcomes.h"

class SaveWriteNotices {
public:
    // The message for these outcomes, given what was told before; empty for nothing to say.
    std::string MessageFor(const std::vector<Game::SaveOutcome>& outcomes);

private:
    std::set<std::string> failing;  // files whose failure has been told and not yet mended
};

// Tells the player, in a message box, the message for the outcomes of the writes since the last
// call.
void TellSaveOutcomes();
