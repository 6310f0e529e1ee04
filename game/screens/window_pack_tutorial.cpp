/*
 * The tutorial pack list is set up like the ordinary pack list: the same grid layout, page number
 * and title handling, but it lends the grid the tutorial packs and shows the tutorial title. A
 * card click hides the window, selects the pack by its "name" text and shows the level list,
 * without checking whether the pack is open or locked.
 */
#include "game/screens/window_pack_tutorial.h"

#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/data/pack.h"
#include "game/screens/lists_access.h"
#include "game/screens/lists_pages.h"

using namespace ListScreens;

gcWindow_PackTutorial::gcWindow_PackTutorial() {
    pages.delegate = this;
    AddBorrowedBot(&pages);
}

gcWindow_PackTutorial::~gcWindow_PackTutorial() {
    RemoveBorrowedBot(&pages);
    pages.delegate = nullptr;
}

JCWindow* gcWindow_PackTutorial::Create() { return new gcWindow_PackTutorial(); }

void gcWindow_PackTutorial::LoadAttributes(const pugi::xml_node& root) {
    pageNumberId = PageNumberId(root);
    LoadListLayout(pages, root);
    // The grid holds the tutorial packs on loan, so the catalogue keeps ownership of the cards.
    BorrowPacks(pages, kPackTutorial);
}

void gcWindow_PackTutorial::OnGuiLoaded(QRV::JC_GUI_OBJECT* rootObject) {
    AttachPageNumber(pages, rootObject, pageNumberId);
}

JCPagesItem* gcWindow_PackTutorial::CreateItem(const pugi::xml_node&, int32_t) { return nullptr; }

void gcWindow_PackTutorial::OnShowBegin() {
    ShowNamed(Game::ui::kTutorialTitle, false);
    UpdatePackCards(pages);
}

void gcWindow_PackTutorial::OnShown() { SetCurrentPageOnly(pages, false); }

void gcWindow_PackTutorial::Refresh() { UpdatePackCards(pages); }

void gcWindow_PackTutorial::OnHideBegin() {
    SetCurrentPageOnly(pages, true);
    HideShown(Game::ui::kTutorialTitle, false);
}

void gcWindow_PackTutorial::OnItemClick(JCPagesItem* item) {
    if (item == nullptr) return;
    // The window hides even when no context is found; the pack is selected before the level list
    // is shown.
    Hide(false);
    gcContext* context = Context();
    if (context == nullptr) return;
    context->packs.SelectPack(ItemText(*item, "name"));
    if (gcGame* game = ListScreens::Game()) game->ShowLevels(false);
}
