/*
 * Switches between the menu list screens and gameplay. Each Show method hides the other lists and
 * their titles, closes any running gameplay, brings back the menu bars and the banner, then shows
 * its own list. kLists pairs each list window with its title so the two hide together.
 * HideLevelScreens hides the level screens and the bars, and reports the end through a single
 * callback.
 */
#include "engine/windows/window.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"

namespace {

// Each list with its title.
constexpr const char* kLists[][2] = {{Game::ui::kPacks, Game::ui::kPackTitle},
                                     {Game::ui::kLevels, Game::ui::kLevelTitle},
                                     {Game::ui::kTutorial, Game::ui::kTutorialTitle},
                                     {Game::ui::kTrophy, Game::ui::kTrophyTitle}};
// The bars beside the menu lists.
constexpr const char* kLevelBars[] = {Game::ui::kSumie, Game::ui::kStars, Game::ui::kHeart, Game::ui::kSidebar};

}  // namespace

void gcGame::CloseGameplay() {
    // Only a running gameplay is closed and deactivated; the banner and bars are shown either way.
    if (gameplay.IsRunning()) {
        ExecuteCommand("gameplay::close");
        gameplay.Deactivate();
    }
    ShowBanner();
    for (const char* name : {Game::ui::kBack, Game::ui::kSidebar, Game::ui::kSumie, Game::ui::kStars, Game::ui::kHeart})
        context.windowManager.ShowWindow(name, true);
}

void gcGame::HideListScreensExcept(const std::string& listName) {
    for (const auto& pair : kLists) {
        // The list asked for stays shown, together with its title.
        if (listName == pair[0]) continue;
        HideShown(pair[1], false);
        HideShown(pair[0], false);
    }
}

void gcGame::HideMenuBars() {
    for (const char* name : {Game::ui::kBack, Game::ui::kSumie, Game::ui::kStars, Game::ui::kHeart, Game::ui::kSidebar})
        HideShown(name, true);
}

JCWindow* gcGame::HideLevelScreens(Closure<void()> callback) {
    for (const char* name : {Game::ui::kBack, Game::ui::kLevelTitle, Game::ui::kLevels}) HideShown(name, true);
    JCWindow* receiver = nullptr;
    for (const char* name : kLevelBars) {
        JCWindow* bar = context.windowManager.FindShownWindow(name);
        if (bar == nullptr) continue;
        // Only the first shown bar gets the callback, so it fires once, when that bar finishes
        // hiding; e.g. with kSumie already hidden, kStars carries it.
        if (receiver == nullptr) {
            receiver = bar;
            bar->cbHidden = callback;
        }
        bar->Hide(true);
    }
    // With no bar shown the callback runs at once, and the null return tells the caller that no
    // window carries it.
    if (receiver == nullptr && callback) callback();
    return receiver;
}

void gcGame::StartGame() {
    ShowAd("start_game");
    HideListScreensExcept(Game::ui::kPacks);
    CloseGameplay();
    context.windowManager.ShowWindow(Game::ui::kPackTitle, true);
    context.windowManager.ShowWindow(Game::ui::kPacks, true);
}

void gcGame::ShowLevels(bool instant) {
    HideListScreensExcept(Game::ui::kLevels);
    CloseGameplay();
    context.windowManager.ShowWindow(Game::ui::kLevelTitle, instant);
    context.windowManager.ShowWindow(Game::ui::kLevels, instant);
}

void gcGame::ShowTrophies() {
    HideListScreensExcept(Game::ui::kTrophy);
    CloseGameplay();
    context.windowManager.ShowWindow(Game::ui::kTrophy, false);
}

void gcGame::ShowTutorialList() {
    HideListScreensExcept(Game::ui::kTutorial);
    CloseGameplay();
    context.windowManager.ShowWindow(Game::ui::kTutorial, false);
}
