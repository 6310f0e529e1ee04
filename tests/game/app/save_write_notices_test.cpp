#include "game/app/save_write_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = Game::SaveOutcome::Kind;

// Each round of saves gets its message: a failure is told once, naming the file and the reason,
// until a write of that file works again, which is told too; what was refused and told earlier in
// the run is not told again.
TEST(SaveWriteNoticesTest, TellsAFailureOnceAndWhenSavingWorksAgain) {
    const std::string players = "/s/quorvel/players.xml";
    const std::string game = "/s/quorvel/game.xml";
    const Game::SaveOutcome full{players, Kind::kFailed, "writing: No space left on device", ""};
    const Game::SaveOutcome fullGame{game, Kind::kFailed, "writing: No space left on device", ""};
    const Game::SaveOutcome written{players, Kind::kWritten, "", ""};
    const Game::SaveOutcome stopped{players, Kind::kStopped, "another copy of the game holds it", ""};
    const Game::SaveOutcome refused{game, Kind::kRefused, "writing it is refused during this run", ""};
    const Game::SaveOutcome kept{players, Kind::kWritten, "", players + ".bad"};
    struct Round {
        std::vector<Game::SaveOutcome> outcomes;
        std::vector<std::string> said;  // parts of the message; none: no message
    };
    struct Case {
        const char* name;
        std::vector<Round> rounds;
    };
    const std::string full1 = "could not be saved in " + players + ": writing: No space left on device";
    const std::string again = "tries to save it again at the next save";
    const Case cases[] = {
        {"a full disk, then room again",
         {{{full, fullGame}, {full1, "could not be saved in " + game, again}},
          {{full, fullGame}, {}},
          {{written}, {"Saving works again: " + players}},
          {{written}, {}},
          {{full}, {full1}}}},
        {"saves that work", {{{written}, {}}}},
        {"another copy took the folder",
         {{{stopped, refused}, {"another copy", "nothing more is saved"}}, {{stopped}, {}}}},
        {"refused since the start", {{{refused}, {}}}},
        {"a file that changed on disk", {{{kept}, {players + ".bad", "changed on disk"}}}},
    };
    for (const Case& c : cases) {
        SaveWriteNotices notices;
        int round = 0;
        for (const Round& r : c.rounds) {
            const std::string text = notices.MessageFor(r.outcomes);
            EXPECT_EQ(text.empty(), r.said.empty()) << c.name << ", round " << round << ": " << text;
            for (const std::string& part : r.said) {
                EXPECT_NE(text.find(part), std::string::npos) << c.name << ", round " << round << ": " << text;
            }
            if (r.said.size() == 1 && r.outcomes[0].kind == Kind::kWritten) {
                EXPECT_EQ(text.find(again), std::string::npos) << c.name << ": " << text;
            }
            ++round;
        }
    }
}

}  // namespace
