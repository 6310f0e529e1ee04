/*
 * Chooses and shows the game's advertisements and answers the advertising service's callbacks.
 * Interstitial and banner candidates live in two member lists of network ids. The lists are
 * shuffled with adShuffle and consumed from the back by TakeFromNetworkList. A purchase limits
 * interstitials to network 3 at the start placement and stops banners. A start ad waits until the
 * service has answered, and closing an ad resumes gameplay, brings back a banner and restores the
 * volumes.
 */
#include <algorithm>
#include <vector>

#include "engine/windows/window.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/config/ui_names.h"
#include "game/data/ad_manager.h"
#include "game/data/ad_wrapper.h"
#include "game/gameplay/gameplay_windows.h"

namespace {

JIAdWrapper* Network(int32_t id) { return JCAdManager::Instance().Find(id); }

void AppendWhenRegistered(std::vector<int32_t>& list, int32_t id) {
    if (Network(id) != nullptr) list.push_back(id);
}

}  // namespace

// Pops ids from the back until one names a registered network, then shows the ad there;
// unregistered ids popped on the way are dropped. Example: with {2,3} and 3 unregistered, 3 is
// popped and discarded, the ad shows on 2, and the list is left empty.
void gcGame::TakeFromNetworkList(std::vector<int32_t>& list, int32_t adType, const std::string& placement) {
    while (!list.empty()) {
        const int32_t id = list.back();
        list.pop_back();
        if (JIAdWrapper* network = Network(id)) {
            network->Show(adType, placement);
            return;
        }
    }
}

void gcGame::ShowAd(const std::string& placement) {
    // Before the service answers, any placement is remembered as the start ad. OnServiceEvent1
    // later shows it as "start_game".
    if (!serviceAnswered) {
        startAdPending = true;
        return;
    }
    const gcPlayer* player = CurrentPlayer();
    const bool bought = player != nullptr && player->IsInappBought();
    if (bought) {
        // After a purchase only the start network shows, at the start: what an earlier placement
        // left in the list goes.
        std::erase_if(interstitials, [](int32_t id) { return id != kAdNet3; });
        if (placement != "start_game") return;
    }
    if (placement == "start_game") {
        AppendWhenRegistered(interstitials, kAdNet3);
    } else {
        // Other placements refill with 3, 2 and 1 only in a free edition and only when the list is
        // empty, so leftovers from an earlier refill are used first.
        if (global.EditionInt("free") != 0 && interstitials.empty()) {
            for (int32_t id : {kAdNet3, kAdNet2, kAdNet1}) AppendWhenRegistered(interstitials, id);
        }
    }
    if (interstitials.empty()) return;
    std::shuffle(interstitials.begin(), interstitials.end(), adShuffle);
    // One network is taken; the rest stay in the list for later placements.
    TakeFromNetworkList(interstitials, kAdTypeInterstitial, placement);
}

void gcGame::ShowBanner() {
    const gcPlayer* player = CurrentPlayer();
    if (player == nullptr || player->IsInappBought()) return;
    HideBanners();
    // Banners are refilled only when the list is empty. Network 0 is pushed after the shuffle, and
    // network 2 is shown only when 0 is not registered.
    if (banners.empty()) {
        AppendWhenRegistered(banners, kAdNet2);
        std::shuffle(banners.begin(), banners.end(), adShuffle);
        // Taken from the end: tried first.
        if (global.GetPlatformLetter() == 2) banners.push_back(kAdNet0);
    }
    TakeFromNetworkList(banners, kAdTypeBanner, "");
}

void gcGame::HideBanners() {
    for (int32_t id : {kAdNet2, kAdNet0}) {
        if (JIAdWrapper* network = Network(id)) network->Hide(kAdTypeBanner, "");
    }
}

void gcGame::OnReward(int32_t amount) {
    gcPlayer* player = CurrentPlayer();
    // Without a current player the reward is lost.
    if (player == nullptr) return;
    player->IncrementStatistic("money", amount);
    Save();
}

void gcGame::OnAdOpened(int32_t) {
    HideBanners();
    // Volumes muted here are restored by OnAdClosed through ApplyVolumes.
    global.MuteSoundGroups();
}

void gcGame::OnAdEvent3(int32_t) { HideBanners(); }

void gcGame::OnAdClosed(int32_t network) {
    gameplay.Resume();
    if (JIAdWrapper* closed = Network(network)) closed->NotifyClosed();
    ShowBanner();
    if (JIAdWrapper* start = Network(kAdNet5)) start->Command("");
    global.ApplyVolumes();
}

// Prepares the next ad of the reported type on the network that reported it. Interstitials are
// skipped while gameplay runs or, after a purchase, on any network but 3. Banners are skipped
// after a purchase, or during gameplay unless "gameplay_ad" is non-zero. Other types are ignored.
void gcGame::OnAdEvent5(int32_t network, int32_t adType) {
    JIAdWrapper* wrapper = Network(network);
    if (wrapper == nullptr) return;
    const gcPlayer* player = CurrentPlayer();
    const bool bought = player != nullptr && player->IsInappBought();
    if (adType == kAdTypeInterstitial) {
        if ((bought && network != kAdNet3) || gameplay.IsRunning()) return;
        wrapper->Prepare(kAdTypeInterstitial, "");
    } else if (adType == kAdTypeBanner) {
        if (bought) return;
        if (gameplay.IsRunning() && global.EditionInt("gameplay_ad") == 0) return;
        wrapper->Prepare(kAdTypeBanner, "");
    }
}

void gcGame::OnOfferwall(int32_t value) {
    // Null from dynamic_cast, when the window is missing or is not an offer target, drops the
    // value.
    if (auto* offers = dynamic_cast<gcOfferTarget*>(FindWindow(Game::ui::kOfferwall))) offers->AddOffer(value);
}

void gcGame::OnServiceEvent1() {
    serviceAnswered = true;
    if (!startAdPending) return;
    // Cleared first, so a later service answer does not show the start ad again.
    startAdPending = false;
    ShowAd("start_game");
}

void gcGame::OnServiceEvent2() { OnServiceEvent1(); }
