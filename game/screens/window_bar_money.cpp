/*
 * Drives the money bar. The constructor subscribes OnPlayerValue to PlayerValueChanged and joins
 * the context's dispatcher if a context exists at that moment; a bar built before that never hears
 * of money changes. OnGuiLoaded caches whichever labels the layout has. OnShowBegin fills the
 * stars and the money, and afterwards only the money label is kept current, through "money" value
 * changes.
 */
#include "game/screens/window_bar_money.h"

#include "engine/core/conversions.h"
#include "engine/gui/gui_label.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/data/game_events.h"
#include "game/data/game_player.h"

namespace {

const gcPlayer* CurrentPlayer() {
    const gcContext* context = gcGlobal::Instance().GetContext();
    if (context == nullptr) return nullptr;
    return dynamic_cast<const gcPlayer*>(context->playerManager.GetCurrentPlayer());
}

}  // namespace

gcWindow_BarMoney::gcWindow_BarMoney() {
    Subscribe<&gcWindow_BarMoney::OnPlayerValue>(gcEvent::PlayerValueChanged, this);
    if (gcContext* context = gcGlobal::Instance().GetContext()) dispatcher = context->eventDispatcher;
    if (dispatcher != nullptr) dispatcher->AddListener(this);
}

gcWindow_BarMoney::~gcWindow_BarMoney() {
    if (dispatcher != nullptr) dispatcher->RemoveListener(this);
}

void gcWindow_BarMoney::OnGuiLoaded(QRV::JC_GUI_OBJECT* rootObject) {
    if (rootObject == nullptr) return;
    starsLabel = dynamic_cast<QRV::JC_GUI_WLABEL*>(rootObject->FindChildById(kStarsLabel));
    moneyLabel = dynamic_cast<QRV::JC_GUI_WLABEL*>(rootObject->FindChildById(kMoneyLabel));
}

void gcWindow_BarMoney::OnShowBegin() {
    const gcContext* context = gcGlobal::Instance().GetContext();
    if (context == nullptr || CurrentPlayer() == nullptr) return;
    // Stars are set only when the bar begins to show; later star changes appear at the next show.
    if (starsLabel != nullptr) starsLabel->SetText(QRV::UIntToString(context->packs.GetStarsAll()));
    ShowMoney();
}

// Buttons of this bar do nothing.
void gcWindow_BarMoney::OnButton(int32_t) {}

void gcWindow_BarMoney::OnPlayerValue(std::string name) {
    // Changes of any other player value are ignored.
    if (name == "money") ShowMoney();
}

void gcWindow_BarMoney::ShowMoney() {
    const gcPlayer* player = CurrentPlayer();
    if (player == nullptr || moneyLabel == nullptr) return;
    const JSProperty* money = player->GetStatistic("money");
    // The statistic's text is shown as stored; a player without "money" shows "0".
    moneyLabel->SetText(money != nullptr ? money->text : std::string("0"));
}
