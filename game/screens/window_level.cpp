/*
 * Level-selection window for the current pack. On show it takes the pack's pages, becomes their
 * delegate, attaches the page indicator and loads them. It then marks each item open, closed or
 * next to play, with its won stars. Hiding or destruction gives all of that back. Clicking an open
 * level, when hearts allow, remembers its name, covers the screen with the fade and has the game
 * hide the list screens; only then does it start the level. A refused start brings the list back,
 * while a successful one drops the fade and unloads window resources. The starting flag blocks
 * further clicks until the screens have hidden.
 */
#include "game/screens/window_level.h"

#include <pugixml.hpp>

#include "engine/core/conversions.h"
#include "engine/graphics/animation.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_root.h"
#include "engine/resources/repository_manager.h"
#include "engine/windows/window_confirm.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/data/game_player.h"
#include "game/data/pack.h"
#include "game/screens/level_refused_notice.h"
#include "game/screens/lists_access.h"
#include "game/screens/lists_pages.h"

namespace {

// Waits on the fade, which still covers the screen, until the menus that a failed start hid
// have finished hiding (a window shown while it hides stays hidden), then brings the level list
// back and lets the fade go.
class ListReturn : public QRV::JC_BASE {
public:
    int32_t Message(int32_t messageId, float, float, float, void*) override {
        // Only ticks count; returning 0 keeps the bot running until none of the listed menus is
        // still hiding.
        if (messageId != QRV::MSG::Tick) return 0;
        JCWindowManager* windows = ListScreens::Windows();
        // Without a window manager there is nothing to wait for, so the bot ends.
        if (windows == nullptr) return QRV::MSG_RESULT::Finished;
        for (const char* name : {Game::ui::kBack, Game::ui::kLevelTitle, Game::ui::kLevels, Game::ui::kSumie,
                                 Game::ui::kStars, Game::ui::kHeart, Game::ui::kSidebar}) {
            const JCWindow* window = windows->FindShownWindow(name);
            if (window != nullptr && window->IsHiding()) return 0;
        }
        if (gcGame* game = ListScreens::Game()) game->ShowLevels(false);
        // The fade is let go only after the list has been shown beneath it.
        ListScreens::HideShown(Game::ui::kFadeTransition, false);
        return QRV::MSG_RESULT::Finished;
    }
};

// Every loaded window lets its resources go, a shown one when it has hidden; then the cache is
// swept.
void ReleaseWindowResources() {
    JCWindowManager* windows = ListScreens::Windows();
    if (windows == nullptr) return;
    for (JCWindow* window : windows->Windows()) {
        if (window->loaded == 0) continue;
        if (window->shown != 0) {
            window->unloadPending = 1;
        } else {
            window->UnloadResources(false);
        }
    }
    // The sweep runs after every idle window has unloaded.
    QRV::SweepUnusedResources();
}

// The heading above the list names the pack: its "title" text, shown on label 101 of "Level_Title".
constexpr int32_t kHeadingLabel = 101;

void NameThePackInTheHeading(const JCPack& pack) {
    const JSProperty* title = pack.GetProperty("title");
    JCWindow* window = ListScreens::FindWindow(Game::ui::kLevelTitle);
    gcContext* context = ListScreens::Context();
    // Any missing piece, including an empty title, leaves the heading as it was.
    if (title == nullptr || title->text.empty() || window == nullptr || window->gui == nullptr || context == nullptr)
        return;
    auto* label = dynamic_cast<QRV::JC_GUI_WLABEL*>(window->gui->rootObject->FindChildById(kHeadingLabel));
    // The pack's "title" is a string table key, looked up as wide text.
    if (label != nullptr) label->SetText(context->stringTable.GetWide(title->text));
}

}  // namespace

using namespace ListScreens;

gcWindow_Level::gcWindow_Level() = default;

// Pages still held, for a window destroyed without hiding, are handed back here.
gcWindow_Level::~gcWindow_Level() {
    if (pages == nullptr) return;
    ReleasePages();
}

JCWindow* gcWindow_Level::Create() { return new gcWindow_Level(); }

void gcWindow_Level::LoadSettings(const pugi::xml_node& node) { settings.Load(node); }

// Items come from the pack's pages, so this window creates none.
JCPagesItem* gcWindow_Level::CreateItem(const pugi::xml_node&, int32_t) { return nullptr; }

void gcWindow_Level::OnShowBegin() {
    // Each show clears starting, so a start that ended while the window was hidden cannot keep
    // clicks blocked.
    starting = false;
    JCPack* pack = CurrentPack();
    // A missing or default pack leaves the window without pages.
    if (pack == nullptr || JCPack::IsDefault(pack)) return;
    NameThePackInTheHeading(*pack);
    // Pages from an earlier show are released first, undoing their delegate, indicator and bot
    // before new ones are taken.
    if (pages != nullptr) ReleasePages();
    pages = &pack->GetPages();
    pages->delegate = this;
    if (const JSProperty* id = settings.Find("gui_pagination"); id != nullptr && gui != nullptr)
        AttachPageNumber(*pages, gui->rootObject, id->intValue);
    pages->LoadResources();
    // Set to true here and at hide begin, and to false once fully shown.
    SetCurrentPageOnly(*pages, true);
    UpdateItems();
    // The pages run as a bot borrowed by this window until ReleasePages removes it.
    AddBorrowedBot(pages);
}

void gcWindow_Level::OnShown() {
    if (pages != nullptr) SetCurrentPageOnly(*pages, false);
}

void gcWindow_Level::OnHideBegin() {
    HideShown(Game::ui::kLevelTitle, false);
    if (pages != nullptr) SetCurrentPageOnly(*pages, true);
}

void gcWindow_Level::OnHidden() {
    if (pages != nullptr) ReleasePages();
}

void gcWindow_Level::ReleasePages() {
    RemoveBorrowedBot(pages);
    pages->UnloadResources();
    // The delegate is cleared only while it is still this window, so another owner keeps its own.
    if (pages->delegate == this) pages->delegate = nullptr;
    // The indicator is this window's widget.
    pages->SetPageNumberWidget(nullptr);
    pages = nullptr;
}

void gcWindow_Level::Refresh() { UpdateItems(); }

void gcWindow_Level::UpdateItems() {
    if (pages == nullptr) return;
    bool closedSeen = false;
    for (size_t i = 0; i < pages->items.size(); ++i) {
        JCPagesItem& item = *pages->items[i];
        const bool open = ItemInt(item, "is_open") != 0;
        ShowItemControl(item, "gui_open", open);
        ShowItemControl(item, "gui_number", open);
        ShowItemControl(item, "gui_close", !open);
        ShowItemControl(item, "gui_active", false);
        // Example: items open, open, closed, closed mark only item 1 active; when item 0 is closed
        // or every item is open, none is marked.
        if (!open && !closedSeen) {
            // Only the first closed one marks the one before it.
            closedSeen = true;
            if (i > 0) ShowItemControl(*pages->items[i - 1], "gui_active", true);
        }
        const JSProperty* number = item.GetProperty("number");
        // A missing number shows as 0.
        SetItemLabel(item, "gui_number", QRV::UIntToWString(number != nullptr ? number->uintValue : 0));
        int32_t starBase = 0;
        // Items with no "gui_star" setting or no gui skip star drawing; otherwise star ids run on
        // from starBase.
        if (!ItemControl(item, "gui_star", starBase) || item.gui == nullptr) continue;
        const uint32_t stars = LevelStars(item);
        // Example: with starBase 20 and 2 stars won, ids 20 and 21 take the filled half and each
        // later id up to kLevelMostStars takes the empty half.
        for (uint32_t k = 0; k < kLevelMostStars; ++k) {
            auto* star = dynamic_cast<QRV::JC_GUI_IMAGE*>(
                item.gui->rootObject->FindChildById(starBase + static_cast<int32_t>(k)));
            if (star == nullptr || star->sprite == nullptr) continue;
            // The texture holds the empty star in its left half and the won star in its right.
            if (k < stars) {
                star->sprite->SetUVs(0.5f, 0.0f, 1.0f, 1.0f);
            } else {
                star->sprite->SetUVs(0.0f, 0.0f, 0.5f, 1.0f);
            }
        }
    }
}

void gcWindow_Level::OnItemClick(JCPagesItem* item) {
    if (item == nullptr || starting) return;
    const JCPack* pack = CurrentPack();
    if (pack == nullptr) return;
    JCWindowManager* windows = Windows();
    if (windows == nullptr) return;
    // Hearts are tested before the open check, so with none left even a closed item offers the
    // shop.
    if (pack->GetKind() != kPackTutorial && EditionFlag("heart")) {
        const gcPlayer* player = CurrentPlayer();
        if (player == nullptr) return;
        if (player->GetHealth().GetCount() < 1) {
            if (auto* offer =
                    dynamic_cast<JCWindow_Confirm*>(windows->ShowWindow(Game::ui::kConfirmHealthIsEmpty, false))) {
                offer->cbAnswer = MakeClosure<&gcWindow_Level::OnHealthAnswer>(this);
                // Only the first answer is wired; the second is cleared so no earlier callback
                // runs on it.
                offer->cbSecondAnswer = {};
            }
            return;
        }
    }
    if (ItemInt(*item, "is_open") == 0) return;
    clickedLevel = ItemText(*item, "name");
    JCWindow* fade = windows->ShowWindow(Game::ui::kFadeTransition, false);
    // Without a fade the start goes ahead at once, without setting starting.
    if (fade == nullptr) {
        OnFadeShown();
        return;
    }
    starting = true;
    // starting stays true until OnScreensHidden, or until OnFadeShown finds no game.
    fade->cbShown = MakeClosure<&gcWindow_Level::OnFadeShown>(this);
}

void gcWindow_Level::OnHealthAnswer(int32_t answer) {
    if (answer == 1) ShowNamed(Game::ui::kShop, false);
}

void gcWindow_Level::OnFadeShown() {
    // The shared fade's callback is cleared so its next show does not call back here.
    if (JCWindow* fade = FindWindow(Game::ui::kFadeTransition)) fade->cbShown = {};
    gcGame* game = ListScreens::Game();
    if (game == nullptr) {
        starting = false;
        return;
    }
    // starting is set before HideLevelScreens because that call may run OnScreensHidden at once,
    // which clears starting again.
    starting = true;
    startReceiver = nullptr;
    JCWindow* receiver = game->HideLevelScreens(MakeClosure<&gcWindow_Level::OnScreensHidden>(this));
    // A start that already ran (no bar was shown) needs no receiver.
    if (starting) startReceiver = receiver;
}

void gcWindow_Level::OnScreensHidden() {
    starting = false;
    // Only the window that held the start: another's callback is not ours to clear.
    if (startReceiver != nullptr) startReceiver->cbHidden = {};
    startReceiver = nullptr;
    gcGame* game = ListScreens::Game();
    // clickedLevel holds the name taken at click time.
    const bool started = game != nullptr && game->StartLevel(clickedLevel);
    if (!started) {
        if (gcContext* context = Context()) TellLevelRefused(context->packs, clickedLevel);
        // If the fade still covers the screen, ListReturn waits for the hiding menus before
        // showing the list; otherwise the list is shown now.
        if (JCWindow* fade = FindWindow(Game::ui::kFadeTransition); fade != nullptr && fade->shown != 0) {
            fade->windowBots.Add(new ListReturn());
        } else if (game != nullptr) {
            game->ShowLevels(false);
        }
        return;
    }
    HideShown(Game::ui::kFadeTransition, false);
    // Window resources are released only after a successful start.
    ReleaseWindowResources();
}
