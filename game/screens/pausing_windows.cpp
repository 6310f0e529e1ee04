#include "game/screens/pausing_windows.h"

#include "engine/windows/window_manager.h"
#include "game/config/ui_names.h"

namespace {

// The start, pause and finish windows, the shop, the trophy announcement, the tutorial question
// and the dialogs of a lost level.
constexpr const char* kPausingWindows[] = {
    Game::ui::kGpStart,
    Game::ui::kGpMenu,
    Game::ui::kGpFinish,
    Game::ui::kTutorialFinish,
    Game::ui::kShop,
    Game::ui::kTrophyGet,
    Game::ui::kGpTutorialQuestion,
    Game::ui::kConfirmSecondChance,
    Game::ui::kConfirmSecondChanceBuy,
    Game::ui::kConfirmRestartFinish,
    Game::ui::kConfirmRestartHealthIsEmpty,
};

}  // namespace

bool OtherPausingWindowShown(const JCWindowManager& windows, const JCWindow* self) {
    for (const char* name : kPausingWindows) {
        const JCWindow* shown = windows.FindShownWindow(name);
        if (shown != nullptr && shown != self) return true;
    }
    return false;
}
