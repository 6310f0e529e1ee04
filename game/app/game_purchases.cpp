/*
 * Follows a store purchase from start to end. OnPurchaseStarted sets the pending flag and plays
 * the overlay animation. OnPurchaseSucceeded keeps the item and lets the success notice apply it;
 * without that notice it applies the item at once. OnPurchaseFinished stops the overlay and shows
 * the failure window unless a success was recorded. OnItemBought applies the item by its name,
 * then refreshes the shop and saves.
 */
#include "engine/windows/window.h"
#include "engine/windows/window_confirm.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/config/ui_names.h"
#include "game/data/igp_item.h"
#include "game/data/level.h"
#include "game/data/pack.h"
#include "game/data/store_item.h"

namespace {

constexpr const char* kLivesTrophy = "achievements_txt_lives01_buy_name";

// rfind from position 0 can only match at the start, e.g. "pack_2" begins with "pack" and
// "superpack" does not.
bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void RefreshWindow(JCWindowManager& windows, const char* name) {
    if (JCWindow* window = windows.FindWindow(name)) window->Refresh();
}

}  // namespace

void gcGame::OnProductsReceived() { RefreshWindow(context.windowManager, Game::ui::kShop); }

void gcGame::OnPurchaseStarted() {
    purchasePending = true;
    purchaseSucceeded = false;
    overlayAnimation.playing = 1;
    // With direction 0 the overlay starts from its last frame.
    if (overlayAnimation.direction == 0) overlayAnimation.SetFrame(overlayAnimation.LastFrame());
}

void gcGame::OnPurchaseSucceeded(JSIgpItem* item) {
    if (item == nullptr) return;
    // Held until OnItemBought takes it; a second success before then replaces it.
    boughtItem = item;
    purchaseSucceeded = true;
    if (auto* notice = dynamic_cast<JCWindow_Confirm*>(FindWindow(Game::ui::kPurchaseSuccess))) {
        // Any answer applies the item; the second callback is not this asker's.
        notice->cbSecondAnswer = {};
        notice->cbAnswer = MakeClosure<&gcGame::OnItemBought>(this);
        context.windowManager.ShowWindow(Game::ui::kPurchaseSuccess, false);
    } else {
        OnItemBought(1);
    }
    for (JCWindow* window : context.windowManager.Windows()) window->Refresh();
    gcPlayer* player = CurrentPlayer();
    // Only the first successful purchase marks the player and hides the banners; later ones skip
    // this.
    if (player != nullptr && !player->IsInappBought()) {
        player->SetInappBought(true);
        HideBanners();
    }
    Save();
}

void gcGame::OnPurchaseFinished(JSIgpItem* item, bool success) {
    purchasePending = false;
    overlayAnimation.playing = 0;
    // A second_chance purchase that does not succeed puts the offer back.
    if (item != nullptr && !success && item->name == "second_chance") gameplay.OfferSecondChance();
    // The failure window shows only if no success came after OnPurchaseStarted reset the flag.
    if (!purchaseSucceeded) context.windowManager.ShowWindow(Game::ui::kPurchaseFail, false);
}

void gcGame::OnItemBought(int32_t) {
    JSIgpItem* item = boughtItem;
    // Cleared first, so a repeated answer from the notice applies the item only once.
    boughtItem = nullptr;
    if (item == nullptr) return;
    const std::string& name = item->name;
    gcPlayer* player = CurrentPlayer();
    // The order of tests matters: "life_refill" is checked before the "life" prefix, which would
    // also match it.
    if (BeginsWith(name, "pack")) {
        const bool openNow = global.EditionInt("unlock_pack_immediately") != 0;
        for (JCPack* pack : context.packs.GetKindList(kPackOrdinary)) {
            const JSProperty* inapp = pack->GetProperty("inapp");
            if (inapp == nullptr || inapp->text != name) continue;
            // Every ordinary pack whose "inapp" text equals the item name is unlocked; it and its
            // first level are opened as well only with unlock_pack_immediately.
            pack->GetProperty("is_lock")->SetBool(0);
            if (!openNow) continue;
            pack->GetProperty("is_open")->SetBool(1);
            JCLevel* first = pack->GetFirstLevel();
            if (!JCLevel::IsDefault(first)) first->GetProperty("is_open")->SetBool(1);
        }
        RefreshWindow(context.windowManager, Game::ui::kPacks);
    } else if (name == "life_refill") {
        RefillAllHearts();
    } else if (BeginsWith(name, "life")) {
        if (const JCStoreItem* stored = FindStoreItem("life"); stored != nullptr && player != nullptr) {
            // A negative store value leaves the count as it was, but the hearts are still
            // refilled.
            if (stored->GetValue() >= 0) player->SetItemCount("life", stored->GetValue());
            RefillAllHearts();
        }
        if (CheckTrophy(kLivesTrophy)) CheckAllTrophies(kLivesTrophy);
    } else if (BeginsWith(name, "error")) {
        if (const JCStoreItem* stored = FindStoreItem("error"); stored != nullptr && player != nullptr) {
            if (stored->GetValue() >= 0) player->SetItemCount("error", stored->GetValue());
            ExecuteCommand("gameplay::buy::error");
        }
    } else if (name == "second_chance") {
        ExecuteCommand("gameplay::buy::secondchance");
        if (player != nullptr) player->GetHealth().AddHeart();
    }
    RefreshWindow(context.windowManager, Game::ui::kShop);
    Save();
}
