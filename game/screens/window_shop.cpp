/*
 * The shop window joins the context's event dispatcher and subscribes to PlayerValueChanged on
 * construction. It builds its offer grid from the "gPages" layout file, and each layout element
 * becomes a gcPagesItem_Shop. Showing pauses the board, refreshes the offers and announces itself
 * by events. An offer click finds the store item of the offer's type and hands it to BuyItem,
 * which either asks the in-app store or pays with money. A money change heard through the
 * dispatcher calls RefreshOffers, so a money purchase refreshes the offers once while paying and
 * again after the item takes effect.
 */
#include "game/screens/window_shop.h"

#include <pugixml.hpp>

#include "engine/core/conversions.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_root.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/data/game_events.h"
#include "game/data/game_player.h"
#include "game/data/igp_item.h"
#include "game/data/igp_manager.h"
#include "game/data/store_item.h"
#include "game/screens/pausing_windows.h"
#include "game/screens/shop_item.h"
#include "game/screens/shop_services.h"

namespace {

constexpr const char* kRefillHint = "refill_hint";
constexpr const char* kLifeRefill = "life_refill";
constexpr const char* kLivesTrophy = "achievements_txt_lives01_buy_name";

// rfind from position 0 matches only at the start of the text: "life3" begins with "life", but
// "alife" does not.
bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// What a bought item gives beyond the player's item count, as the in-app path gives it: every
// heart back for a refill and for a rung of the "life" ladder, whose trophy is tested as well.
void ApplyBoughtItem(gcGame& root, const std::string& name) {
    // "life_refill" also begins with "life", so it must be tested first: "life_refill" only
    // refills, while "life2" refills and tests the lives trophy.
    if (name == kLifeRefill) {
        root.RefillAllHearts();
    } else if (BeginsWith(name, "life")) {
        root.RefillAllHearts();
        if (root.CheckTrophy(kLivesTrophy)) root.CheckAllTrophies(kLivesTrophy);
    }
}

}  // namespace

gcWindow_Shop::gcWindow_Shop() {
    // Without a context there is no dispatcher, and the shop then hears no PlayerValueChanged
    // event.
    if (gcContext* context = ShopServices::Context()) dispatcher = context->eventDispatcher;
    Subscribe<&gcWindow_Shop::OnPlayerValue>(gcEvent::PlayerValueChanged, this);
    if (dispatcher != nullptr) dispatcher->AddListener(this);
}

gcWindow_Shop::~gcWindow_Shop() {
    if (dispatcher != nullptr) dispatcher->RemoveListener(this);
}

void gcWindow_Shop::LoadAttributes(const pugi::xml_node& root) {
    const pugi::xml_attribute file = root.child("gPages").attribute("file");
    if (!file) return;
    // The grid goes into windowBots, which owns it from here; its items come from CreateItem as
    // the file loads.
    pages = new JCPages();
    pages->delegate = this;
    windowBots.Add(pages);
    pages->LoadFromFile(file.as_string());
}

void gcWindow_Shop::OnShowBegin() {
    // The board is paused before the offers are refreshed and before ShopOpening is sent.
    SendCommand("gameplay::pause");
    RefreshOffers();
    // Send delivers ShopOpening during this call, while ShopShown and ShopClosed are posted.
    if (dispatcher != nullptr) dispatcher->Send<>(gcEvent::ShopOpening);
}

void gcWindow_Shop::OnShown() {
    if (dispatcher != nullptr) dispatcher->Post(gcEvent::ShopShown);
}

void gcWindow_Shop::OnHidden() {
    // Outside a level this returns at once, so the player's "refill_hint" item is left as it is.
    if (!ShopServices::LevelRunning()) return;
    // With the pause menu shown the board stays paused and no ShopClosed is posted.
    if (manager != nullptr && manager->FindShownWindow(Game::ui::kGpMenu) == nullptr) {
        if (!OtherPausingWindowShown(*manager, this)) SendCommand("gameplay::resume");
        if (dispatcher != nullptr) dispatcher->Post(gcEvent::ShopClosed);
    }
    gcPlayer* player = ShopServices::CurrentPlayer();
    if (player != nullptr && player->GetItemCount(kRefillHint) >= 1) player->SetItemCount(kRefillHint, 0);
}

void gcWindow_Shop::OnButton(int32_t id) {
    switch (id) {
        case kCloseButton: Hide(false); break;
        case kExtraActionButton:
            if (ShopServices::InappEnabled()) {
                if (QRV::JC_IGP_WRAPPER_I* store = JCIgpManager::Instance().GetWrapper()) store->ExtraAction();
            }
            break;
        case kOfferwallButton:
            if (manager != nullptr) manager->ShowWindow(Game::ui::kOfferwall, false);
            break;
        default: break;
    }
}

JCPagesItem* gcWindow_Shop::CreateItem(const pugi::xml_node& element, int32_t index) {
    return new gcPagesItem_Shop(element, index);
}

void gcWindow_Shop::OnItemClick(JCPagesItem* item) {
    const auto* offer = dynamic_cast<const gcPagesItem_Shop*>(item);
    gcGame* root = ShopServices::Root();
    if (offer == nullptr || root == nullptr) return;
    // An offer whose type has no store item buys nothing.
    if (const JCStoreItem* stored = root->FindStoreItem(offer->Type())) BuyItem(*stored);
}

void gcWindow_Shop::RefreshOffers() {
    const gcPlayer* player = ShopServices::CurrentPlayer();
    if (player == nullptr) return;
    const int32_t money = ShopServices::Money(*player);
    if (gui != nullptr) {
        if (auto* label = dynamic_cast<QRV::JC_GUI_WLABEL*>(gui->rootObject->FindChildById(kMoneyLabel)))
            label->SetText(QRV::IntToWString(money));
    }
    if (pages == nullptr) return;
    pages->RefreshItems();
    // In-app buying leaves every buy button as it is.
    if (ShopServices::InappEnabled()) return;
    for (JCPagesItem* item : pages->items) {
        // A buy button is enabled when the price is at most the money: with money 80, an offer at
        // 100 is disabled and one at 80 is enabled.
        if (auto* offer = dynamic_cast<gcPagesItem_Shop*>(item)) offer->UpdateBuyButton(offer->Price() <= money);
    }
}

void gcWindow_Shop::BuyItem(const JCStoreItem& item) {
    if (ShopServices::InappEnabled()) {
        JCIgpManager& store = JCIgpManager::Instance();
        const JSIgpItem* product = store.FindByName(item.Text("inapp"));
        if (product != nullptr && product->available && store.GetWrapper() != nullptr)
            store.GetWrapper()->Purchase(product->productId);
        return;
    }
    gcGame* root = ShopServices::Root();
    gcPlayer* player = ShopServices::CurrentPlayer();
    if (root == nullptr || player == nullptr) return;
    const JSProperty* priceProperty = item.Find("price");
    // A store item without "price" costs 0.
    const int32_t price = priceProperty != nullptr ? priceProperty->intValue : 0;
    // Money equal to the price is enough; less leaves everything unchanged.
    if (ShopServices::Money(*player) < price) return;
    const std::string name = item.Text("name");
    // A negative "value" leaves the player's item count unchanged.
    if (const int32_t value = item.GetValue(); value >= 0) player->SetItemCount(name, value);
    root->ExecuteCommand("gameplay::buy::" + name);
    // The payment refreshes the offers at once, before the item took effect: once more after it,
    // so that an offer the purchase used up (hearts now full) is no longer for sale.
    player->DecrementStatistic("money", price);
    ApplyBoughtItem(*root, name);
    RefreshOffers();
    root->Save();
}

void gcWindow_Shop::OnPlayerValue(std::string name) {
    if (name == "money") RefreshOffers();
}

void gcWindow_Shop::SendCommand(const std::string& command) {
    if (gcGame* root = ShopServices::Root()) root->ExecuteCommand(command);
}
