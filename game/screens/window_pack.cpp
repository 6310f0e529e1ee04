/*
 * The pack list window builds its paged grid from the layout at load, lends it the ordinary packs,
 * and refreshes the cards each time it shows. A card click is routed by the pack's "is_open" and
 * "is_lock" properties. An open, unlocked pack is selected and the level list is shown. An
 * unlocked but closed pack gets a notice that answers no one. A locked pack gets the buy offer,
 * wired to the money handler or the in-app handler. The clicked pack is remembered only by name in
 * clickedPack, and each answer handler looks it up again, so a pack that has gone by then is
 * ignored.
 */
#include "game/screens/window_pack.h"

#include "engine/core/conversions.h"
#include "engine/windows/window_confirm.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/data/ad_manager.h"
#include "game/data/ad_wrapper.h"
#include "game/data/game_player.h"
#include "game/data/igp_item.h"
#include "game/data/igp_manager.h"
#include "game/data/igp_wrapper.h"
#include "game/data/level.h"
#include "game/data/pack.h"
#include "game/screens/lists_access.h"
#include "game/screens/lists_pages.h"

namespace {

// The advertising network a refused money purchase offers.
constexpr int32_t kBuyAdNetwork = 9;

// Ordinary packs are searched first, so a name found among both kinds resolves to the ordinary
// pack; the result is null without a context or when neither kind has the name.
JCPack* FindPackOfAnyKind(const std::string& name) {
    gcContext* context = ListScreens::Context();
    if (context == nullptr) return nullptr;
    if (JCPack* pack = context->packs.LookupPack(name, kPackOrdinary)) return pack;
    return context->packs.LookupPack(name, kPackTutorial);
}

}  // namespace

using namespace ListScreens;

gcWindow_Pack::gcWindow_Pack() {
    pages.delegate = this;
    // The window draws, ticks and feeds the grid; the grid stays a member.
    AddBorrowedBot(&pages);
}

// Undoes the constructor in reverse order: the grid is taken off the window's bots before its
// delegate is cleared.
gcWindow_Pack::~gcWindow_Pack() {
    RemoveBorrowedBot(&pages);
    pages.delegate = nullptr;
}

JCWindow* gcWindow_Pack::Create() { return new gcWindow_Pack(); }

void gcWindow_Pack::LoadAttributes(const pugi::xml_node& root) {
    // The page-number id is only kept here; OnGuiLoaded attaches it to the grid once the GUI
    // objects exist.
    pageNumberId = PageNumberId(root);
    LoadListLayout(pages, root);
    BorrowPacks(pages, kPackOrdinary);
}

void gcWindow_Pack::OnGuiLoaded(QRV::JC_GUI_OBJECT* rootObject) { AttachPageNumber(pages, rootObject, pageNumberId); }

JCPagesItem* gcWindow_Pack::CreateItem(const pugi::xml_node&, int32_t) { return nullptr; }

void gcWindow_Pack::OnShowBegin() {
    ShowNamed(Game::ui::kPackTitle, false);
    UpdateItems();
}

// Show and hide-begin set the grid's current-page-only flag in opposite ways: off once fully
// shown, on as soon as hiding begins.
void gcWindow_Pack::OnShown() { SetCurrentPageOnly(pages, false); }

void gcWindow_Pack::OnHideBegin() {
    SetCurrentPageOnly(pages, true);
    HideShown(Game::ui::kPackTitle, false);
}

void gcWindow_Pack::Refresh() { UpdateItems(); }

void gcWindow_Pack::UpdateItems() { UpdatePackCards(pages); }

JCPack* gcWindow_Pack::RememberedPack() const { return FindPackOfAnyKind(clickedPack); }

// The name is stored before the lookup, so a later answer still refers to this card. Routing:
// is_open 1 and is_lock 0 opens the levels; is_open 0 and is_lock 0 shows the closed notice;
// is_lock 1 shows the buy offer whatever is_open says.
void gcWindow_Pack::OnItemClick(JCPagesItem* item) {
    if (item == nullptr) return;
    clickedPack = ItemText(*item, "name");
    JCPack* pack = RememberedPack();
    if (pack == nullptr) return;
    const bool open = ItemInt(*pack, "is_open") != 0;
    const bool locked = ItemInt(*pack, "is_lock") != 0;
    const bool free = EditionFlag("free");
    gcContext* context = Context();
    gcGame* game = ListScreens::Game();

    if (open && !locked) {
        // This window hides before the pack is selected and the level list is shown; the free
        // edition also shows the "from_packs_to_levels" ad.
        Hide(false);
        if (context != nullptr) context->packs.SelectPack(clickedPack);
        if (game != nullptr) {
            game->ShowLevels(false);
            if (free) game->ShowAd("from_packs_to_levels");
        }
        return;
    }
    JCWindowManager* windows = Windows();
    if (windows == nullptr) return;
    if (!locked) {
        if (auto* notice = dynamic_cast<JCWindow_Confirm*>(windows->ShowWindow(Game::ui::kConfirmPackIsClose, false))) {
            // Both callbacks are emptied, so the notice's answer reaches no earlier asker.
            notice->cbAnswer = {};
            notice->cbSecondAnswer = {};
        }
        return;
    }
    // The offer answers through the second callback alone: yes 1, no -1, close 0.
    auto* offer = dynamic_cast<JCWindow_Confirm*>(windows->FindWindow(Game::ui::kConfirmPackBuy));
    // Without the offer window nothing is shown; its first callback is emptied before ShowConfirm
    // installs the handler for this edition.
    if (offer == nullptr) return;
    offer->cbAnswer = {};
    if (free) {
        windows->ShowConfirm(Game::ui::kConfirmPackBuy, MakeClosure<&gcWindow_Pack::OnBuyInAppResult>(this));
        // The offer text takes the pack's "condition_to_pass" only when the "pack_logic_stars"
        // flag is set; otherwise the text is left as it is.
        if (EditionFlag("pack_logic_stars")) offer->SetTextFormat(ItemInt(*pack, "condition_to_pass"));
    } else {
        windows->ShowConfirm(Game::ui::kConfirmPackBuy, MakeClosure<&gcWindow_Pack::OnBuyWithMoneyResult>(this));
        offer->SetTextFormat(ItemInt(*pack, "price"));
    }
}

// Close (0) starts ad network 9 and returns, "no" (-1) does nothing, and only "yes" (1) goes on to
// buy. A missing "money" statistic counts as 0. With price 300, money 250 shows the refusal
// window; money 300 buys and takes 300 off the statistic.
void gcWindow_Pack::OnBuyWithMoneyResult(int32_t answer) {
    if (answer == 0) {
        if (JIAdWrapper* network = JCAdManager::Instance().Find(kBuyAdNetwork)) network->Start();
        return;
    }
    if (answer != 1) return;
    JCPack* pack = RememberedPack();
    gcPlayer* player = CurrentPlayer();
    if (pack == nullptr || player == nullptr) return;
    const int32_t price = ItemInt(*pack, "price");
    const JSProperty* money = player->GetStatistic("money");
    if (price > (money != nullptr ? money->intValue : 0)) {
        if (JCWindowManager* windows = Windows()) {
            if (auto* refusal = dynamic_cast<JCWindow_Confirm*>(
                    windows->ShowWindow(Game::ui::kConfirmPackBuyDontHaveMoney, false))) {
                refusal->cbAnswer = {};
                refusal->cbSecondAnswer = {};
            }
        }
        return;
    }
    player->DecrementStatistic("money", price);
    // Buying unlocks and opens the pack, and opens its first level unless that level is the
    // default one.
    if (JSProperty* lock = pack->GetProperty("is_lock")) lock->SetBool(0);
    if (JSProperty* open = pack->GetProperty("is_open")) open->SetBool(1);
    if (JCLevel* first = pack->GetFirstLevel(); first != nullptr && !JCLevel::IsDefault(first)) {
        if (JSProperty* levelOpen = first->GetProperty("is_open")) levelOpen->SetBool(1);
    }
    // The Packs window is refreshed so that its cards show the new state before the game is saved.
    if (JCWindow* packs = FindWindow(Game::ui::kPacks)) packs->Refresh();
    if (gcGame* game = ListScreens::Game()) game->Save();
}

// Only "yes" (1) starts a purchase, and only when the pack, the store wrapper and an available
// product named by the pack's "inapp" all exist. "No" (-1) runs the store's extra action, and
// close (0) does nothing. The purchase's outcome is not handled here.
void gcWindow_Pack::OnBuyInAppResult(int32_t answer) {
    JCIgpManager& store = JCIgpManager::Instance();
    QRV::JC_IGP_WRAPPER_I* wrapper = store.GetWrapper();
    if (answer == 1) {
        const JCPack* pack = RememberedPack();
        if (pack == nullptr || wrapper == nullptr) return;
        const JSIgpItem* product = store.FindByName(ItemText(*pack, "inapp"));
        if (product != nullptr && product->available) wrapper->Purchase(product->productId);
    } else if (answer == -1) {
        if (wrapper != nullptr) wrapper->ExtraAction();
    }
}
