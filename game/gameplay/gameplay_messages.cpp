// The "gameplay" message vocabulary.
#include <pugixml.hpp>

#include "engine/core/conversions.h"
#include "engine/core/property_map.h"
#include "game/data/game_events.h"
#include "game/data/game_player.h"
#include "game/data/level.h"
#include "game/data/tutorial_controller.h"
#include "game/gameplay/gameplay.h"
#include "game/gameplay/message_tokens.h"

// SendMessage splits the text with gcSplitMessage and hands the tokens to HandleMessage. The first
// token picks the command and the remaining tokens are its arguments.
void gcGameplay::SendMessage(const std::string& message) { HandleMessage(gcSplitMessage(message)); }

void gcGameplay::HandleMessage(const std::vector<std::string>& tokens) {
    if (tokens.empty()) return;
    const std::string& command = tokens[0];
    // rest copies every token after the command, so controls, ambient and process receive only
    // their own arguments.
    const std::vector<std::string> rest(tokens.begin() + 1, tokens.end());
    if (command == "pause") {
        // pause acts only while running. resume, close and restart are passed on with no check.
        if (running) Pause();
    } else if (command == "resume") {
        Resume();
    } else if (command == "close") {
        Close();
    } else if (command == "restart") {
        Restart();
    } else if (command == "buy") {
        if (rest.empty()) return;
        const std::string& item = rest[0];
        // The dispatcher hears about every bought item, including names that no branch below
        // handles.
        if (services.dispatcher != nullptr) services.dispatcher->Send<std::string>(gcEvent::ItemBought, item);
        if (item == "refill_hint") {
            // In inapp mode the four hints are not added, but the hint count is redrawn in both
            // cases.
            if (!result.inapp) result.hints += 4;
            ShowHintCount();
        } else if (item == "error") {
            if (const gcPlayer* player = CurrentPlayer()) {
                // The current allowance and the base allowance are both set to the player's stored
                // "error" item count, not raised by a fixed step.
                allowedErrors = baseAllowedErrors = player->GetItemCount("error");
                ambient.ErrorPanel().SetAllowance(allowedErrors);
            }
        } else if (item == "secondchance") {
            OnSecondChanceBought();
        }
    } else if (command == "add_money") {
        if (rest.empty()) return;
        const JCLevel* level = SelectedLevel();
        const JSProperty* plays = level != nullptr ? level->GetProperty("play_count") : nullptr;
        gcPlayer* player = CurrentPlayer();
        // Money is paid only on the selected level's first play. For example, "add_money 50" with
        // play_count 1 adds 50 to "money", and with play_count 2 it adds nothing.
        if (plays != nullptr && plays->intValue == 1 && player != nullptr) {
            player->IncrementStatistic("money", QRV::AsciiToInt(rest[0]));
        }
    } else if (command == "control") {
        controls.HandleMessage(rest);
    } else if (command == "ambient") {
        ambient.HandleMessage(rest);
    } else if (command == "process") {
        process.OnMessage(rest);
    } else if (command == "tutorial") {
        // An empty current key means no lesson is running, so next_step is ignored. Otherwise the
        // step after the current index is shown.
        if (!rest.empty() && rest[0] == "next_step" && services.tutorials != nullptr &&
            !services.tutorials->GetCurrentKey().empty()) {
            services.tutorials->ShowStep(services.tutorials->GetCurrentKey(),
                                         services.tutorials->GetCurrentIndex() + 1);
        }
    } else if (command == "max_hint") {
        // This sets the cap that TryEarnHint reads. A negative value stops any hint from being
        // earned.
        if (!rest.empty()) maxHints = QRV::AsciiToInt(rest[0]);
    }
}
