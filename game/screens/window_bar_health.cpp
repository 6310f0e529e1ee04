/*
 * Drives the hearts bar. OnGuiLoaded caches the two labels and localises the idle text once.
 * ShowHearts fills the labels from the current player's health and runs when the bar begins to
 * show, then from OnUpdate after each full second of accumulated frame time. The bar's button
 * shows the heart notice and sets the notice's shown callback to HideNotice, which clears that
 * callback and hides the notice.
 */
#include "game/screens/window_bar_health.h"

#include "engine/core/conversions.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/clock.h"
#include "engine/resources/string_table.h"
#include "engine/resources/time_format.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/global.h"
#include "game/config/ui_names.h"
#include "game/data/game_player.h"

namespace {

// Null when there is no context or the current player is not a gcPlayer.
const gcPlayer* CurrentPlayer() {
    const gcContext* context = gcGlobal::Instance().GetContext();
    if (context == nullptr) return nullptr;
    return dynamic_cast<const gcPlayer*>(context->playerManager.GetCurrentPlayer());
}

}  // namespace

void gcWindow_BarHealth::OnGuiLoaded(QRV::JC_GUI_OBJECT* rootObject) {
    if (rootObject == nullptr) return;
    countLabel = dynamic_cast<QRV::JC_GUI_WLABEL*>(rootObject->FindChildById(kCountLabel));
    countdownLabel = dynamic_cast<QRV::JC_GUI_WLABEL*>(rootObject->FindChildById(kCountdownLabel));
    if (countdownLabel == nullptr) return;
    // The layout's text is still the key here: the manager localises the labels after the load.
    const std::string key = QRV::WideToUtf8(countdownLabel->GetText());
    const gcContext* context = gcGlobal::Instance().GetContext();
    // Without a context the key itself stays as the idle text.
    idleText = context != nullptr ? context->stringTable.GetWide(key) : countdownLabel->GetText();
}

void gcWindow_BarHealth::OnUpdate() {
    // With 0.4 s frames the total goes 0.4, 0.8, 1.2, and the third frame refreshes and resets to
    // 0. The 0.2 s over the second is dropped, so refreshes fall a little behind wall time.
    accumulator += QRV::g_frameTime.load();
    if (accumulator < 1.0f) return;
    accumulator = 0.0f;
    ShowHearts();
}

void gcWindow_BarHealth::OnShowBegin() { ShowHearts(); }

void gcWindow_BarHealth::ShowHearts() {
    const gcPlayer* player = CurrentPlayer();
    if (player == nullptr) return;
    const gcPlayerHealth& health = player->GetHealth();
    if (countLabel != nullptr) countLabel->SetText(QRV::IntToString(health.GetCount()));
    if (countdownLabel == nullptr) return;
    const double countdown = health.GetCountdown();
    // A countdown of 0 or less means no heart is on its way. For 75.0 seconds the formatted time
    // is shown instead.
    if (countdown <= 0.0) {
        countdownLabel->SetText(idleText);
    } else {
        countdownLabel->SetText(FormatTime(static_cast<float>(countdown)));
    }
}

void gcWindow_BarHealth::HideNotice() {
    if (manager == nullptr) return;
    if (JCWindow* notice = manager->FindWindow(Game::ui::kFeedBackHeart)) {
        // The callback is cleared before hiding, so this handler does not fire again for the same
        // notice.
        notice->cbShown = {};
        notice->Hide(false);
    }
}

void gcWindow_BarHealth::OnButton(int32_t) {
    if (manager == nullptr) return;
    JCWindow* notice = manager->ShowWindow(Game::ui::kFeedBackHeart, false);
    if (notice == nullptr) return;
    // The shown callback holds `this`, so the notice must not outlive the bar while that callback
    // is set.
    notice->cbShown = MakeClosure<&gcWindow_BarHealth::HideNotice>(this);
}
