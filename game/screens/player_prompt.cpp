/*
 * Opens the player-name edit box and creates the player once a name is accepted. AskPlayerName
 * caps the line length, installs NameCheck as the validator with the player manager as its
 * context, sets the answer callback and shows the window. CreateCurrentPlayer is the step the
 * caller runs with that answer.
 */
#include "game/screens/player_prompt.h"

#include "engine/gui/gui_linebox.h"
#include "engine/windows/window_editbox.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/config/ui_names.h"
#include "game/data/player_manager.h"

namespace {

// Adapts IsPlayerNameFree to the closure's void-pointer context by casting it back to the player
// manager.
bool NameCheck(void* players, std::wstring name) {
    return IsPlayerNameFree(*static_cast<const JCPlayerManager*>(players), name);
}

}  // namespace

gcContext* ProfileScreensContext() { return gcGlobal::Instance().GetContext(); }

bool IsPlayerNameFree(const JCPlayerManager& players, const std::wstring& name) {
    return players.FindPlayer(name) == nullptr;
}

JCWindow_Editbox* AskPlayerName(JCWindowManager& windows, const JCPlayerManager& players,
                                Closure<void(int32_t, std::wstring)> answer) {
    auto* prompt = dynamic_cast<JCWindow_Editbox*>(windows.FindWindow(Game::ui::kPlayersEditBox));
    if (prompt == nullptr) return nullptr;
    if (prompt->lineBox != nullptr) prompt->lineBox->maxLength = kPlayerNameLimit;
    // The validator keeps only a pointer to `players`, so the manager must outlive the prompt. The
    // const_cast only fits the void slot, and NameCheck reads through a const pointer.
    prompt->validator = Closure<bool(std::wstring)>(const_cast<JCPlayerManager*>(&players), &NameCheck);
    prompt->cbAnswer = answer;
    windows.ShowWindow(prompt->name, false);
    return prompt;
}

gcPlayer* CreateCurrentPlayer(gcGame& game, JCPlayerManager& players, int32_t answer, const std::wstring& name) {
    // Cancel (0), or any other answer that is not positive, creates nothing.
    if (answer <= 0) return nullptr;
    gcPlayer* player = game.CreatePlayer(name);
    // When creation fails, the selection and the save are left untouched.
    if (player == nullptr) return nullptr;
    players.SelectPlayer(player);
    game.Save();
    return player;
}
