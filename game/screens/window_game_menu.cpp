/*
 * Pause menu over a running level, with resume, restart, leave, options and shop buttons. Showing
 * it pauses gameplay. The restart and shop buttons follow CanRestart and CanOpenShop: both are set
 * when the show starts and re-checked on each update. Restart and leave each ask for confirmation,
 * and a confirmed answer takes a heart through LoseHeart before acting.
 */
#include "game/screens/window_game_menu.h"

#include <utility>

#include "engine/gui/gui_button5.h"
#include "engine/windows/window_manager.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/data/game_player.h"
#include "game/data/tutorial_controller.h"
#include "game/screens/ingame_support.h"
#include "game/screens/window_tutorial_step.h"

namespace {

constexpr int32_t kResumeButton = 1;
constexpr int32_t kRestartButton = 2;
constexpr int32_t kMenuButton = 3;
constexpr int32_t kOptionsButton = 4;
constexpr int32_t kShopButton = 5;

}  // namespace

bool gcWindow_GameMenu::CanRestart() {
    const gcPlayer* player = Ingame::CurrentPlayer();
    // Hearts limit restarting only outside tutorial packs and with hearts on; with no current
    // player, restart is also allowed.
    if (player == nullptr || Ingame::InTutorialPack() || !Ingame::HeartsOn()) return true;
    // Example: with 0 hearts left restart is disabled, with 1 it is enabled.
    return player->GetHealth().GetCount() >= 1;
}

bool gcWindow_GameMenu::CanOpenShop() {
    // The shop is blocked only while the current tutorial step is one that waits for the shop; any
    // other step, or none, allows it.
    const auto* step = dynamic_cast<const gcWindow_TutorialStep*>(gcTutorialController::Instance().GetCurrentStep());
    return step == nullptr || !step->WaitsForShop();
}

void gcWindow_GameMenu::OnShowBegin() { Ingame::Command("gameplay::pause"); }

void gcWindow_GameMenu::OnShowStarted() { UpdateButtons(true); }

void gcWindow_GameMenu::OnUpdate() { UpdateButtons(false); }

void gcWindow_GameMenu::UpdateButtons(bool always) {
    const std::pair<int32_t, bool> buttons[] = {{kRestartButton, CanRestart()}, {kShopButton, CanOpenShop()}};
    for (const auto& [id, enabled] : buttons) {
        QRV::JC_GUI_BUTTON5* button = Ingame::Button(this, id);
        // Outside the first call, SetEnabled runs only when the state differs, so the per-update
        // check leaves correct buttons alone.
        if (button != nullptr && (always || button->IsEnabled() != enabled)) button->SetEnabled(enabled);
    }
}

void gcWindow_GameMenu::OnButton(int32_t id) {
    const bool tutorial = Ingame::InTutorialPack();
    switch (id) {
        case kResumeButton:
            Hide(false);
            // The window hides before gameplay resumes.
            Ingame::Command("gameplay::resume");
            break;
        case kRestartButton:
            Ingame::AskConfirm(tutorial ? Game::ui::kConfirmRestartLevelTutor : Game::ui::kConfirmRestartLevel,
                               Closure<void(int32_t)>::Member<&gcWindow_GameMenu::OnRestartAnswer>(this));
            break;
        case kMenuButton:
            Ingame::AskConfirm(tutorial ? Game::ui::kConfirmCloseLvlTutor : Game::ui::kConfirmCloseLvl,
                               Closure<void(int32_t)>::Member<&gcWindow_GameMenu::OnCloseAnswer>(this));
            break;
        case kOptionsButton:
            if (manager != nullptr) manager->ShowWindow(Game::ui::kOptions, false);
            break;
        case kShopButton:
            // CanOpenShop is tested again at click time instead of relying on the button's enabled
            // state.
            if (manager != nullptr && CanOpenShop()) manager->ShowWindow(Game::ui::kShop, false);
            break;
        default: break;
    }
}

void gcWindow_GameMenu::OnRestartAnswer(int32_t answer) {
    if (answer != 1) return;
    // The heart is taken before the restart command runs, and only when a game exists.
    if (gcGame* game = Ingame::Game()) game->LoseHeart();
    Ingame::Command("gameplay::restart");
    Hide(false);
}

void gcWindow_GameMenu::OnCloseAnswer(int32_t answer) {
    if (answer != 1) return;
    gcGame* game = Ingame::Game();
    if (game != nullptr) game->LoseHeart();
    Ingame::FadeThen(Closure<void()>::Member<&gcWindow_GameMenu::LeaveToLevels>(this));
    // The ad is requested after the fade has been started, and only in the free edition.
    if (game != nullptr && Ingame::EditionInt("free") != 0) game->ShowAd("from_game_to_menu");
}

void gcWindow_GameMenu::LeaveToLevels() {
    Hide(true);
    if (gcGame* game = Ingame::Game()) game->ShowLevels(true);
}
