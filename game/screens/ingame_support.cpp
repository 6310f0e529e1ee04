/*
 * Shared helpers for the in-game screens: lookups of the running context, game, current player,
 * pack and level, typed control lookup in a window's GUI tree, localisation, a confirm-dialog
 * opener and a fade that runs an action while the screen is dark. Each lookup gives null, 0 or the
 * key itself when a link of its chain is missing, so callers can chain them without their own
 * checks. FadeThen and OnFadeShown share g_fadeAction: FadeThen stores the action and hooks the
 * fade window's shown callback, and OnFadeShown takes the action, runs it, then hides the fade and
 * unhooks itself.
 */
#include "game/screens/ingame_support.h"

#include "engine/core/conversions.h"
#include "engine/gui/gui_button5.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_root.h"
#include "engine/windows/window.h"
#include "engine/windows/window_confirm.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/config/ui_names.h"
#include "game/data/game_player.h"
#include "game/data/level.h"
#include "game/data/pack.h"

namespace Ingame {

namespace {

// The action of the fade shown now; one fade runs at a time.
Closure<void()> g_fadeAction;

void OnFadeShown(void*) {
    // The action is copied out and the shared slot cleared before it runs, so a stored action is
    // taken only once.
    const Closure<void()> action = g_fadeAction;
    g_fadeAction = {};
    gcContext* context = Context();
    JCWindow* fade = context != nullptr ? context->windowManager.FindWindow(Game::ui::kFadeTransition) : nullptr;
    if (action) action();
    // Hiding comes after the action, so whatever the action changes happens under the dark fade.
    // Clearing the shown callback stops a later show of the fade that did not come from FadeThen
    // from running this again.
    if (fade != nullptr) {
        fade->Hide(false);
        fade->cbShown = {};
    }
}

// The kind tag is checked before the cast, so a control with the right id but another kind gives
// null, as does a missing control.
template <class Widget>
Widget* ControlOfKind(const JCWindow* window, int32_t id, int32_t kind) {
    QRV::JC_GUI_OBJECT* control = Control(window, id);
    return control != nullptr && control->kind == kind ? dynamic_cast<Widget*>(control) : nullptr;
}

}  // namespace

gcContext* Context() { return gcGlobal::Instance().GetContext(); }

gcGame* Game() {
    gcContext* context = Context();
    return context != nullptr ? context->game.get() : nullptr;
}

gcPlayer* CurrentPlayer() {
    gcContext* context = Context();
    // Every player of the game's manager is made by the game root as its own kind.
    return context != nullptr ? dynamic_cast<gcPlayer*>(context->playerManager.GetCurrentPlayer()) : nullptr;
}

// The default pack counts as no pack, so callers get null instead of the placeholder.
JCPack* CurrentPack() {
    gcContext* context = Context();
    JCPack* pack = context != nullptr ? context->packs.GetCurrentPack() : nullptr;
    return pack != nullptr && !JCPack::IsDefault(pack) ? pack : nullptr;
}

// As with packs, the default level is reported as null.
JCLevel* CurrentLevel() {
    JCPack* pack = CurrentPack();
    JCLevel* level = pack != nullptr ? pack->GetSelectedLevel() : nullptr;
    return level != nullptr && !JCLevel::IsDefault(level) ? level : nullptr;
}

bool InTutorialPack() {
    const JCPack* pack = CurrentPack();
    return pack != nullptr && pack->GetKind() == kPackTutorial;
}

int32_t EditionInt(const std::string& key) { return gcGlobal::Instance().EditionInt(key); }

bool HeartsOn() { return EditionInt("heart") != 0; }

// Gives 0 both for a null level and for a level without a "number" property.
uint32_t LevelNumber(const JCLevel* level) {
    const JSProperty* number = level != nullptr ? level->GetProperty("number") : nullptr;
    return number != nullptr ? number->uintValue : 0;
}

float LevelFloat(const JCLevel* level, const char* key) {
    const JSProperty* value = level != nullptr ? level->GetProperty(key) : nullptr;
    return value != nullptr ? value->floatValue : 0.0f;
}

int32_t PlayerStatistic(const gcPlayer* player, const char* name) {
    const JSProperty* value = player != nullptr ? player->GetStatistic(name) : nullptr;
    return value != nullptr ? value->intValue : 0;
}

// The command is dropped when no game is running.
void Command(const std::string& command) {
    if (gcGame* game = Game()) game->ExecuteCommand(command);
}

QRV::JC_GUI_OBJECT* Control(const JCWindow* window, int32_t id) {
    if (window == nullptr || window->gui == nullptr || window->gui->rootObject == nullptr) return nullptr;
    return window->gui->rootObject->FindChildById(id);
}

QRV::JC_GUI_WLABEL* Label(const JCWindow* window, int32_t id) {
    return ControlOfKind<QRV::JC_GUI_WLABEL>(window, id, QRV::GUI_KIND::WLabel);
}

QRV::JC_GUI_BUTTON5* Button(const JCWindow* window, int32_t id) {
    return ControlOfKind<QRV::JC_GUI_BUTTON5>(window, id, QRV::GUI_KIND::Button5);
}

QRV::JC_GUI_IMAGE* Image(const JCWindow* window, int32_t id) {
    return ControlOfKind<QRV::JC_GUI_IMAGE>(window, id, QRV::GUI_KIND::Image);
}

// Without a context, the key itself is widened and returned, so "menu_title" shows as
// L"menu_title".
std::wstring Localised(const std::string& key) {
    gcContext* context = Context();
    return context != nullptr ? context->stringTable.GetWide(key) : QRV::Utf8ToWide(key);
}

// Null when there is no context or the named window is not a confirm window; then nothing is shown
// and `answer` is never called. The second-answer callback is cleared so a callback left by an
// earlier use of the same window cannot fire.
JCWindow_Confirm* AskConfirm(const std::string& name, Closure<void(int32_t)> answer) {
    gcContext* context = Context();
    if (context == nullptr) return nullptr;
    auto* confirm = dynamic_cast<JCWindow_Confirm*>(context->windowManager.FindWindow(name));
    if (confirm == nullptr) return nullptr;
    confirm->cbAnswer = answer;
    confirm->cbSecondAnswer = {};
    context->windowManager.ShowWindow(name, false);
    return confirm;
}

// `whileDark` runs at once when there is no fade window or the fade is already showing. Otherwise
// it runs later, from OnFadeShown, once the fade has shown.
void FadeThen(Closure<void()> whileDark) {
    gcContext* context = Context();
    JCWindow* fade = context != nullptr ? context->windowManager.FindWindow(Game::ui::kFadeTransition) : nullptr;
    // A fade shown already belongs to another switch: its shown step has passed or is not ours.
    if (fade == nullptr || context->windowManager.FindShownWindow(Game::ui::kFadeTransition) != nullptr) {
        if (whileDark) whileDark();
        return;
    }
    // The action and the shown callback are set before the show starts, so they are in place
    // whenever the shown step fires.
    g_fadeAction = whileDark;
    fade->cbShown = Closure<void()>(nullptr, &OnFadeShown);
    context->windowManager.ShowWindow(Game::ui::kFadeTransition, false);
}

}  // namespace Ingame
