/*
 * Help submenu windows. Each button's id comes from a settings entry, and a click on it hides this
 * window and opens the window that entry routes to. In the solving-help window, a page item click
 * instead shows the shared fade. Once the fade is fully shown, OnFadeShown hides the in-game menu
 * and the title screen, hides this window, opens the tutorial list and lets the fade go.
 */
#include "game/screens/window_help_ex.h"

#include <pugixml.hpp>

#include "engine/core/conversions.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/config/ui_names.h"

namespace {

// Settings key -> the window its button leads to, in the order the buttons are tested.
struct Route {
    const char* key;
    const char* window;
};
// When two keys name the same id, the first match in this order wins.
constexpr Route kRoutes[] = {
    {"gui_solving", Game::ui::kHelpSolving}, {"gui_gameplay", Game::ui::kHelpGameplay},
    {"gui_tips", Game::ui::kHelpTipsTricks}, {"gui_close", Game::ui::kOptions},
    {"gui_back", Game::ui::kHelp},
};

}  // namespace

gcWindow_HelpEx::gcWindow_HelpEx() = default;

gcWindow_HelpEx::~gcWindow_HelpEx() = default;

void gcWindow_HelpEx::LoadSettings(const pugi::xml_node& node) { settings.Load(node); }

// A missing key or text that fails to parse gives no id, so that route never matches a button.
std::optional<int32_t> gcWindow_HelpEx::ButtonId(const std::string& key) const {
    const JSProperty* value = settings.Find(key);
    int32_t id = 0;
    if (value == nullptr || !QRV::ParseInt(value->text, id)) return std::nullopt;
    return id;
}

void gcWindow_HelpEx::OnButton(int32_t id) {
    for (const Route& route : kRoutes) {
        // An empty optional compares unequal to every id, so unset routes are skipped.
        if (ButtonId(route.key) == id) {
            Go(route.window);
            return;
        }
    }
}

void gcWindow_HelpEx::Go(const char* windowName) {
    Hide(false);
    if (manager != nullptr) manager->ShowWindow(windowName, false);
}

void gcWindow_HelpEx::OnItemClick(JCPagesItem* /*item*/) {
    // Item clicks do anything only in the solving-help window.
    if (name != Game::ui::kHelpSolving || manager == nullptr) return;
    if (JCWindow* fade = manager->ShowWindow(Game::ui::kFadeTransition, false))
        fade->cbShown = Closure<void()>(this, &OnFadeShown);
}

void gcWindow_HelpEx::OnFadeShown(void* self) {
    auto* window = static_cast<gcWindow_HelpEx*>(self);
    JCWindowManager* manager = window->manager;
    JCWindow* fade = manager->FindWindow(Game::ui::kFadeTransition);
    // The fade is shared: its next show belongs to whoever asks for it then.
    if (fade != nullptr) fade->cbShown = {};
    for (const char* screen : {Game::ui::kGpMenu, Game::ui::kTitle})
        if (JCWindow* shown = manager->FindShownWindow(screen)) shown->Hide(true);
    // The help window hides before the tutorial list is shown, and the fade goes last, once the
    // list is under it.
    window->Hide(false);
    gcContext* context = gcGlobal::Instance().GetContext();
    if (context != nullptr && context->game != nullptr) context->game->ShowTutorialList();
    if (fade != nullptr) fade->Hide(false);
}
