/*
 * The sidebar's buttons switch between the list screens, open options, the shop and the offer
 * wall, and go back. Each list button does nothing when its list is already shown; otherwise it
 * closes every list and title, then shows its target. The constructor hooks the Levels window's
 * show and hide starts so that, on touch platforms, the back button shows only while the levels
 * are showing. Back from the levels returns to the tutorial or pack list according to the current
 * pack's kind. Anywhere else, off touch platforms, it fades and then closes the lists, hides the
 * menu bars and shows the title.
 */
#include "game/screens/window_sidebar.h"

#include "engine/gui/gui_root.h"
#include "engine/windows/window_manager.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/data/pack.h"
#include "game/screens/lists_access.h"

namespace {

constexpr int32_t kButtonPacks = 2;
constexpr int32_t kButtonTrophies = 3;
constexpr int32_t kButtonOptions = 4;
constexpr int32_t kButtonBack = 5;
constexpr int32_t kButtonShop = 6;
constexpr int32_t kButtonTutorials = 8;
constexpr int32_t kButtonOfferwall = 9;

// Every list and its title, in the order they are closed.
constexpr const char* kListScreens[] = {Game::ui::kPackTitle,   Game::ui::kPacks,         Game::ui::kLevelTitle,
                                        Game::ui::kLevels,      Game::ui::kTutorialTitle, Game::ui::kTutorial,
                                        Game::ui::kTrophyTitle, Game::ui::kTrophy};

}  // namespace

using namespace ListScreens;

gcWindow_Sidebar::gcWindow_Sidebar() {
    // The hooks are set only if the Levels window exists when the sidebar is built; they replace
    // any show and hide callbacks it had.
    if (JCWindow* levels = FindWindow(Game::ui::kLevels)) {
        levels->cbShowStarted = MakeClosure<&gcWindow_Sidebar::OnLevelsShowStarted>(this);
        levels->cbHideStarted = MakeClosure<&gcWindow_Sidebar::OnLevelsHideStarted>(this);
    }
}

gcWindow_Sidebar::~gcWindow_Sidebar() = default;

JCWindow* gcWindow_Sidebar::Create() { return new gcWindow_Sidebar(); }

void gcWindow_Sidebar::SetBackShown(bool shown) {
    // Off touch platforms the back button is never changed here.
    if (!TouchPlatform() || gui == nullptr) return;
    if (QRV::JC_GUI_OBJECT* back = gui->rootObject->FindChildById(kButtonBack)) {
        back->SetEnabled(shown);
        back->SetVisible(shown);
    }
}

void gcWindow_Sidebar::OnLevelsShowStarted() { SetBackShown(true); }

void gcWindow_Sidebar::OnLevelsHideStarted() { SetBackShown(false); }

// The back button starts hidden whenever the sidebar begins to show.
void gcWindow_Sidebar::OnShowStarted() { SetBackShown(false); }

void gcWindow_Sidebar::CloseListScreens(bool instant) {
    for (const char* name : kListScreens) HideShown(name, instant);
}

void gcWindow_Sidebar::OnButton(int32_t id) {
    gcGame* game = ListScreens::Game();
    switch (id) {
        case kButtonPacks:
            if (IsShown(Game::ui::kPacks)) return;
            // The "from_levels_to_packs" ad plays only in the free edition and only when leaving a
            // shown level list.
            if (EditionFlag("free") && IsShown(Game::ui::kLevels) && game != nullptr)
                game->ShowAd("from_levels_to_packs");
            CloseListScreens(false);
            ShowNamed(Game::ui::kPacks, false);
            return;
        case kButtonTrophies:
            if (IsShown(Game::ui::kTrophy)) return;
            CloseListScreens(false);
            if (game != nullptr) game->ShowTrophies();
            return;
        case kButtonOptions: ShowNamed(Game::ui::kOptions, false); return;
        case kButtonBack: OnBack(); return;
        case kButtonShop: ShowNamed(Game::ui::kShop, false); return;
        case kButtonTutorials:
            if (IsShown(Game::ui::kTutorial)) return;
            CloseListScreens(false);
            if (game != nullptr) game->ShowTutorialList();
            return;
        case kButtonOfferwall: ShowNamed(Game::ui::kOfferwall, false); return;
        default: return;
    }
}

void gcWindow_Sidebar::OnBack() {
    if (JCWindowManager* windows = Windows(); windows != nullptr) {
        if (JCWindow* levels = windows->FindShownWindow(Game::ui::kLevels)) {
            levels->Hide(false);
            const JCPack* pack = CurrentPack();
            // Any pack kind other than ordinary leads back to the tutorial list; no current pack
            // leads back to the pack list.
            ShowNamed(pack != nullptr && pack->GetKind() != kPackOrdinary ? Game::ui::kTutorial : Game::ui::kPacks,
                      false);
            return;
        }
    }
    // On touch platforms, back outside the level list does nothing.
    if (TouchPlatform()) return;
    if (JCWindow* fade = ShowNamed(Game::ui::kFadeTransition, false)) {
        fade->cbShown = MakeClosure<&gcWindow_Sidebar::OnFadeToTitle>(this);
    }
}

void gcWindow_Sidebar::OnFadeToTitle() {
    // Lists close instantly while hidden behind the fade, before the title is shown and the fade
    // is hidden.
    CloseListScreens(true);
    if (gcGame* game = ListScreens::Game()) game->HideMenuBars();
    ShowNamed(Game::ui::kTitle, false);
    if (JCWindow* fade = FindWindow(Game::ui::kFadeTransition)) {
        fade->Hide(false);
        // The fade's shown callback is cleared so that a later show of the fade does not return to
        // the title again.
        fade->cbShown = {};
    }
}
