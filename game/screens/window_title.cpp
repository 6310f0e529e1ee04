/*
 * The title screen shows its top window when it begins to show and hides it at once when it begins
 * to hide. Button 1 plays, 2 opens options and 3 asks to exit; without a current player, buttons 1
 * and 2 first ask for a name, and OnPlayName or OnOptionsName go on only when a current player was
 * created. Playing shows the fade and waits for it to be shown; OnFadeShown then hides the title,
 * starts the game, hides the fade and clears its callback.
 */
#include "game/screens/window_title.h"

#include "engine/app/app_context.h"
#include "engine/windows/window_confirm.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/screens/player_prompt.h"

gcWindow_Title::~gcWindow_Title() = default;

JCWindow* gcWindow_Title::Create() { return new gcWindow_Title(); }

void gcWindow_Title::OnShowBegin() {
    if (manager != nullptr) manager->ShowWindow(Game::ui::kTitleTop, false);
}

void gcWindow_Title::OnHideBegin() {
    if (manager == nullptr) return;
    if (JCWindow* top = manager->FindShownWindow(Game::ui::kTitleTop)) top->Hide(true);
}

void gcWindow_Title::OnButton(int32_t id) {
    gcContext* context = ProfileScreensContext();
    // Without a manager or context no button does anything.
    if (manager == nullptr || context == nullptr) return;
    const bool hasPlayer = context->playerManager.GetCurrentPlayer() != nullptr;
    switch (id) {
        case 1:
            if (hasPlayer) Play();
            else AskPlayerName(*manager, context->playerManager, MakeClosure<&gcWindow_Title::OnPlayName>(this));
            break;
        case 2:
            if (hasPlayer) manager->ShowWindow(Game::ui::kOptions, false);
            else AskPlayerName(*manager, context->playerManager, MakeClosure<&gcWindow_Title::OnOptionsName>(this));
            break;
        case 3: {
            manager->ShowWindow(Game::ui::kConfirmExit, false);
            // Yes alone ends the game; the second callback is emptied so that no earlier asker
            // hears this answer.
            if (auto* confirm = dynamic_cast<JCWindow_Confirm*>(manager->FindWindow(Game::ui::kConfirmExit))) {
                confirm->cbAnswer = MakeClosure<&gcWindow_Title::OnExitAnswer>(this);
                confirm->cbSecondAnswer = {};
            }
            break;
        }
        default: break;
    }
}

void gcWindow_Title::OnPlayName(int32_t answer, std::wstring name) {
    gcContext* context = ProfileScreensContext();
    if (context == nullptr || !context->game) return;
    if (CreateCurrentPlayer(*context->game, context->playerManager, answer, name) != nullptr) Play();
}

void gcWindow_Title::OnOptionsName(int32_t answer, std::wstring name) {
    gcContext* context = ProfileScreensContext();
    if (context == nullptr || !context->game || manager == nullptr) return;
    if (CreateCurrentPlayer(*context->game, context->playerManager, answer, name) != nullptr)
        manager->ShowWindow(Game::ui::kOptions, false);
}

void gcWindow_Title::OnExitAnswer(int32_t answer) {
    // Only "yes" (1) ends the game, by setting the application's running flag to 0; "no" and close
    // leave it running.
    if (answer == 1 && QRV::g_app != nullptr) QRV::g_app->running = 0;
}

void gcWindow_Title::Play() {
    if (manager == nullptr) return;
    JCWindow* fade = manager->ShowWindow(Game::ui::kFadeTransition, false);
    if (fade == nullptr) {
        // No cover to fade behind: switch at once.
        OnFadeShown();
        return;
    }
    // The closure holds this window as a raw pointer, and the callback is cleared again in
    // OnFadeShown.
    fade->cbShown = Closure<void()>(this, [](void* self) { static_cast<gcWindow_Title*>(self)->OnFadeShown(); });
}

void gcWindow_Title::OnFadeShown() {
    // The title hides instantly before the game starts, so it is gone when the fade is lifted.
    Hide(true);
    gcContext* context = ProfileScreensContext();
    if (context != nullptr && context->game) context->game->StartGame();
    if (manager == nullptr) return;
    if (JCWindow* fade = manager->FindWindow(Game::ui::kFadeTransition)) {
        fade->Hide(false);
        fade->cbShown = {};
    }
}
