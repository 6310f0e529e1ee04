// The level's end: the win (stars, best time, statistics, money, unlocking, the finish window)
// and the loss with its dialogs (second chance, restart, back to the level list).
#include "engine/bots/bot_timer.h"
#include "engine/core/property_map.h"
#include "engine/gui/gui_button5.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_root.h"
#include "engine/resources/string_table.h"
#include "engine/sound/sound_groups.h"
#include "engine/windows/window_confirm.h"
#include "engine/windows/window_manager.h"
#include "game/config/trace.h"
#include "game/config/ui_names.h"
#include "game/data/game_events.h"
#include "game/data/game_player.h"
#include "game/data/igp_manager.h"
#include "game/data/level.h"
#include "game/data/pack.h"
#include "game/data/packs.h"
#include "game/data/purchase_switch.h"
#include "game/gameplay/board_effects.h"
#include "game/gameplay/gameplay.h"
#include "game/gameplay/gameplay_windows.h"

namespace {

// This store product name is looked up both to check availability and to read the price text and
// product id.
constexpr const char* kSecondChanceProduct = "second_chance";
// Control ids of the second-chance dialogs.
constexpr int32_t kBuyButton = 4;
// This is the label in the purchase dialog that receives the product's price text.
constexpr int32_t kPriceLabel = 1;
// The second-chance dialog's text and the buy button's caption: their words follow whether a
// second chance can be bought here.
constexpr int32_t kSecondChanceText = 2;
constexpr int32_t kBuyCaption = 104;

// SetOpen writes a bool property on a pack or level. A null item, or an item without that
// property, is left as it is.
void SetOpen(JCPagesItem* item, const char* key, bool value) {
    if (item == nullptr) return;
    if (JSProperty* property = item->GetProperty(key)) property->SetBool(value ? 1 : 0);
}

}  // namespace

// Finish runs only once per attempt, because finishedOnce blocks later calls until
// OnSecondChanceBought clears it. A solved board after a loss therefore reports no second ending.
void gcGameplay::Finish(bool won) {
    if (finishedOnce) return;
    finishedOnce = 1;
    // The trace line and LevelFinished go out before the win or loss branch, so listeners hear of
    // the end before any stars, statistics or dialogs change.
    Game::Trace(Game::LevelEndTraceLine(won, result.errors, result.playTime));
    SendEvent(gcEvent::LevelFinished);
    if (won) {
        OnLevelWon();
    } else {
        OnLevelLost();
    }
}

void gcGameplay::OnLevelWon() {
    // modal stays set through the end effect and the finish window, which keeps the board closed.
    modal = 1;
    const JCPropertyMap& settings = layout.EffectSettings();
    const JSProperty* endTime = settings.Find("end_level_time");
    // Without "end_level_time" the effect takes no time, and the finish timer waits only
    // kFinishExtraTime.
    const float endLevelTime = endTime != nullptr ? endTime->floatValue : 0.0f;
    const JSProperty* endName = settings.Find("end_level");
    if (endName != nullptr) {
        if (const QRV::G_ANIMATION* animation = layout.FindAnimation(endName->text)) {
            process.AddEffect(
                new gcBot_ElementsEffect_Line(process.List(gcProcess::kListPicture), *animation, endLevelTime, 0.0f));
        }
    }
    // For example, an end_level_time of 1.5 fires ShowFinishWindow after 1.5 + kFinishExtraTime
    // seconds.
    bots.Add(new QRV::JCTimer(endLevelTime + kFinishExtraTime, MakeClosure<&gcGameplay::ShowFinishWindow>(this)));

    gcPlayer* player = CurrentPlayer();
    // Music is lowered only when the player's volume is above kDuckVolume. RestoreMusic runs once
    // the levelwin sound's total time has passed and puts the player's volume back.
    if (player != nullptr && services.sounds != nullptr && player->GetMusicVolume() > kDuckVolume) {
        services.sounds->SetGroupGain("music", kDuckVolume);
        musicDucked = 1;
        const auto length = static_cast<float>(services.sounds->TotalTime("sounds", "levelwin"));
        bots.Add(new QRV::JCTimer(length, MakeClosure<&gcGameplay::RestoreMusic>(this)));
    }
    PlaySound("levelwin");

    if (player != nullptr) {
        // In the tutorial pack the streaks, the fail counter and the best time are left alone, but
        // money is still paid.
        if (!InTutorialPack()) {
            if (result.hintsUsed == 0) {
                player->IncrementStatistic("without_hint_in_row", 1);
            } else {
                player->ResetStatistic("without_hint_in_row");
            }
            if (result.errors == 0) {
                player->IncrementStatistic("without_error_in_row", 1);
            } else {
                player->ResetStatistic("without_error_in_row");
            }
            player->ResetStatistic("fail_level_in_row");
            const JSProperty* best = player->GetStatistic("level_time_min");
            // A missing level_time_min counts as no record, so the first counted win always sets
            // it.
            if (best == nullptr || result.playTime < best->floatValue) {
                player->SetStatisticFloat("level_time_min", result.playTime);
            }
        }
        // result.sunime already holds every bonus, including bonuses whose coin flight has not
        // landed yet.
        player->IncrementStatistic("money", result.sunime);
    }

    JCPack* pack = CurrentPack();
    JCLevel* level = SelectedLevel();
    if (level != nullptr) {
        // The records only improve: the stars are replaced by a higher count, and the time only by
        // a shorter play time.
        const int32_t stars = gcStarsForErrors(result.errors);
        if (JSProperty* record = level->GetProperty("stars"); record != nullptr && record->intValue < stars) {
            record->SetInt(stars);
        }
        if (JSProperty* record = level->GetProperty("time");
            record != nullptr && record->floatValue > result.playTime) {
            record->SetFloat(result.playTime);
        }
        // Unlocking needs a selected level, because UnlockAfterWin reads that level's number.
        UnlockAfterWin(pack, level);
    }

    if (services.windows != nullptr) {
        JCWindow* window =
            services.windows->FindWindow(InTutorialPack() ? Game::ui::kTutorialFinish : Game::ui::kGpFinish);
        // The finish window is looked up under the tutorial name or the ordinary name. It receives
        // the result only when it is a gcGameFinishTarget.
        if (auto* finish = dynamic_cast<gcGameFinishTarget*>(window)) finish->SetResult(&result);
    }
    if (host != nullptr) {
        // The trophies the win earns are paid in the same save as the win: a load finds them
        // earned from the statistics written here, and pays nothing then.
        host->PayLevelTrophies();
        host->Save();
    }
}

void gcGameplay::UnlockAfterWin(JCPack* pack, JCLevel* level) {
    if (pack == nullptr) return;
    const JSProperty* number = level->GetProperty("number");
    // The level is last when its number equals the pack's level count. For example, level 20 in a
    // 20-level pack is last.
    const bool lastLevel = number != nullptr && number->uintValue == pack->GetLevelCount();
    if (!lastLevel) {
        JCLevel* next = pack->GetNextLevel();
        // On any other level the pack's next level is opened, unless GetNextLevel returns the
        // default level.
        if (!JCLevel::IsDefault(next)) SetOpen(next, "is_open", true);
    }
    if (services.packs == nullptr) return;
    // In free editions packs get opened, but their is_lock flag is never cleared.
    const bool free = EditionInt("free") != 0;
    // Without the star rule, packs open in order: only a win on the last level opens the next pack
    // and that pack's first level.
    if (EditionInt("pack_logic_stars") == 0) {
        if (lastLevel && services.packs->HasNextPack()) {
            JCPack* next = services.packs->GetNextPack();
            if (next == nullptr || JCPack::IsDefault(next)) return;
            SetOpen(next, "is_open", true);
            if (!free) SetOpen(next, "is_lock", false);
            JCLevel* first = next->GetFirstLevel();
            if (!JCLevel::IsDefault(first)) SetOpen(first, "is_open", true);
        }
        return;
    }
    // Under the star rule, the stars of all ordinary packs are summed, and every ordinary pack is
    // offered that total. For example, packs holding 12 and 30 stars each get TryOpen(42).
    uint32_t stars = 0;
    for (const JCPack* ordinary : services.packs->GetKindList(kPackOrdinary)) stars += ordinary->GetStars();
    for (JCPack* ordinary : services.packs->GetKindList(kPackOrdinary)) {
        if (ordinary->TryOpen(stars) && !free) SetOpen(ordinary, "is_lock", false);
    }
}

// The timer set in OnLevelWon calls this.
void gcGameplay::ShowFinishWindow() {
    if (host != nullptr) host->CheckLevelTrophies();
    // The finish window waits behind the trophies just announced and before anything the win
    // brings on (a lesson's next step, queued as the event is heard): a step that leaves the level
    // must not come first and take the result away unseen.
    if (services.windows != nullptr) {
        const char* name = InTutorialPack() ? Game::ui::kTutorialFinish : Game::ui::kGpFinish;
        if (services.windows->FindWindow(name) != nullptr) services.windows->QueueWindow(name);
    }
    // FinishWindowDue is sent even when no finish window exists to queue.
    SendEvent(gcEvent::FinishWindowDue);
}

void gcGameplay::RestoreMusic() {
    musicDucked = 0;
    if (services.sounds == nullptr) return;
    const gcPlayer* player = CurrentPlayer();
    // With no current player the music stays at kDuckVolume.
    services.sounds->SetGroupGain("music", player != nullptr ? player->GetMusicVolume() : kDuckVolume);
}

// A loss plays the sound, breaks the win streaks, counts the failure and costs a heart. The
// second-chance offer comes first, and the restart dialogs appear only when that offer cannot be
// shown.
void gcGameplay::OnLevelLost() {
    PlaySound("levelloose");
    if (gcPlayer* player = CurrentPlayer()) {
        player->IncrementStatistic("fail_level_in_row", 1);
        player->ResetStatistic("without_error_in_row");
        player->ResetStatistic("without_hint_in_row");
    }
    if (host != nullptr) host->LoseHeart();
    if (!OfferSecondChance()) ShowRestartDialogs();
}

void gcGameplay::ShowRestartDialogs() {
    // With no heart left, the restart question is replaced by the empty-health dialog.
    if (NoHeartLeft()) {
        ShowDialog(Game::ui::kConfirmRestartHealthIsEmpty, MakeClosure<&gcGameplay::OnHealthEmptyAnswer>(this), false);
    } else {
        ShowDialog(Game::ui::kConfirmRestartFinish, MakeClosure<&gcGameplay::OnRestartFinishAnswer>(this), false);
    }
    // modal is set here too, because ShowDialog returns before setting it when the window is
    // missing.
    modal = 1;
}

// When the window manager or the named window is missing, this returns null and changes neither
// modal nor any callback. A confirm window routes the answer to cbAnswer or cbSecondAnswer by
// secondCallback and clears the other one.
JCWindow* gcGameplay::ShowDialog(const std::string& name, Closure<void(int32_t)> answer, bool secondCallback,
                                 float delay) {
    JCWindow* window = services.windows != nullptr ? services.windows->FindWindow(name) : nullptr;
    if (window == nullptr) return nullptr;
    if (auto* confirm = dynamic_cast<JCWindow_Confirm*>(window)) {
        // Only this asker hears the answer.
        confirm->cbAnswer = secondCallback ? Closure<void(int32_t)>() : answer;
        confirm->cbSecondAnswer = secondCallback ? answer : Closure<void(int32_t)>();
    }
    // Pause is hooked to the window's shown callback instead of being called here, and showDelay
    // is set just before.
    window->cbShown = MakeClosure<&gcGameplay::Pause>(this);
    window->showDelay = delay;
    modal = 1;
    services.windows->ShowWindow(name, false);
    return window;
}

// Every condition must hold: inapp mode, a purchases service with a wrapper, and an available
// second_chance item. Otherwise this returns false.
bool gcGameplay::CanBuySecondChance() const {
    if (!result.inapp || services.purchases == nullptr || services.purchases->GetWrapper() == nullptr) return false;
    const JSIgpItem* item = services.purchases->FindByName(kSecondChanceProduct);
    return item != nullptr && item->available;
}

bool gcGameplay::OfferSecondChance() {
    JCWindow* window =
        ShowDialog(Game::ui::kConfirmSecondChance, MakeClosure<&gcGameplay::OnSecondChanceAnswer>(this), true);
    // The offer fails only when its dialog cannot be shown. The buy button and the texts are
    // adjusted after the dialog is already showing.
    if (window == nullptr) return false;
    if (window->gui != nullptr && window->gui->rootObject != nullptr) {
        const bool canBuy = CanBuySecondChance();
        QRV::JC_GUI_OBJECT* root = window->gui->rootObject;
        if (QRV::JC_GUI_OBJECT* buy = root->FindChildById(kBuyButton)) buy->SetEnabled(canBuy);
        const auto say = [&](int32_t id, const char* key) {
            auto* label = dynamic_cast<QRV::JC_GUI_WLABEL*>(root->FindChildById(id));
            if (label != nullptr && services.strings != nullptr) label->SetText(services.strings->GetWide(key));
        };
        say(kSecondChanceText, canBuy ? "confirm_secondchance_txt" : "confirm_secondchance_txt_unsold");
        say(kBuyCaption, canBuy ? "confirm_secondchance_buy" : "confirm_secondchance_buy_unsold");
    }
    return true;
}

void gcGameplay::OnSecondChanceAnswer(int32_t answer) {
    // Answer 1 restarts, asking about empty health first when no heart is left. Answer 0 leaves
    // for the level list. Any other answer is the buy choice.
    if (answer == 1) {
        if (NoHeartLeft()) {
            ShowDialog(Game::ui::kConfirmRestartHealthIsEmpty, MakeClosure<&gcGameplay::OnHealthEmptyAnswer>(this),
                       false);
        } else {
            Restart();
        }
        return;
    }
    if (answer == 0) {
        RestartOrLeave(false, false);
        return;
    }
    // The buy choice: it is disabled when nothing can be bought, yet an answer may still come.
    if (!CanBuySecondChance()) {
        // Both failure paths below go to OfferSecondChanceLater rather than closing the chain of
        // dialogs.
        OfferSecondChanceLater();
        return;
    }
    // The purchase dialog takes its answer through cbAnswer and is shown with no delay.
    JCWindow* window = ShowDialog(Game::ui::kConfirmSecondChanceBuy,
                                  MakeClosure<&gcGameplay::OnSecondChanceBuyAnswer>(this), false, 0.0f);
    if (window == nullptr) {
        OfferSecondChanceLater();
        return;
    }
    if (window->gui != nullptr && window->gui->rootObject != nullptr) {
        auto* label = dynamic_cast<QRV::JC_GUI_WLABEL*>(window->gui->rootObject->FindChildById(kPriceLabel));
        const JSIgpItem* item = services.purchases->FindByName(kSecondChanceProduct);
        if (label != nullptr && item != nullptr) label->SetText(item->priceText);
    }
}

void gcGameplay::OnSecondChanceBuyAnswer(int32_t answer) {
    // Availability is checked again, because the product may have gone while the dialog was open.
    // Any answer except 1 goes back to the offer.
    if (answer != 1 || !CanBuySecondChance()) {
        OfferSecondChanceLater();
        return;
    }
    const JSIgpItem* item = services.purchases->FindByName(kSecondChanceProduct);
    // The store answers later: "gameplay::buy::secondchance" on success, or the root offers the
    // second chance again when the purchase fails.
    services.purchases->GetWrapper()->Purchase(item->productId);
}

// Nothing happens without a pending offer, or while the second-chance dialog is still shown. The
// flag is cleared before the offer is shown again.
void gcGameplay::ShowPendingOffer() {
    if (!secondChanceOfferPending) return;
    JCWindow* window =
        services.windows != nullptr ? services.windows->FindWindow(Game::ui::kConfirmSecondChance) : nullptr;
    if (window != nullptr && window->shown != 0) return;
    secondChanceOfferPending = 0;
    if (!OfferSecondChance()) ShowRestartDialogs();
}

// A nonzero answer on the empty-health dialog leads toward the shop and zero leads to the level
// list. Neither answer restarts.
void gcGameplay::OnHealthEmptyAnswer(int32_t answer) { RestartOrLeave(false, answer != 0); }

// A nonzero answer restarts, and zero leaves for the level list.
void gcGameplay::OnRestartFinishAnswer(int32_t answer) { RestartOrLeave(answer != 0, false); }

void gcGameplay::RestartOrLeave(bool restartNow, bool toShop) {
    if (restartNow) {
        Restart();
        return;
    }
    JCWindow* fade = services.windows != nullptr ? services.windows->FindWindow(Game::ui::kFadeTransition) : nullptr;
    // toShop takes effect only in inapp mode; otherwise the player goes to the levels.
    const bool shop = result.inapp && toShop;
    if (fade == nullptr) {
        // Without the fade the switch happens at once.
        if (shop) {
            GoShop();
        } else {
            ShowLevels();
        }
        return;
    }
    // With the fade window, the switch runs from its shown callback, so the level list is built
    // while the screen is covered.
    fade->cbShown = shop ? MakeClosure<&gcGameplay::GoShop>(this) : MakeClosure<&gcGameplay::ShowLevels>(this);
    services.windows->ShowWindow(Game::ui::kFadeTransition, false);
}

void gcGameplay::ShowLevels() {
    if (host != nullptr) host->ShowLevels(true);
    JCWindow* fade = services.windows != nullptr ? services.windows->FindWindow(Game::ui::kFadeTransition) : nullptr;
    if (fade != nullptr) {
        fade->Hide(false);
        // The callback is cleared so that a later fade does not switch screens again.
        fade->cbShown = {};
    }
}

void gcGameplay::GoShop() {
    // The level list is shown first, and the shop window opens over it.
    if (host != nullptr) host->ShowLevels(true);
    if (services.windows != nullptr) services.windows->ShowWindow(Game::ui::kShop, false);
    JCWindow* fade = services.windows != nullptr ? services.windows->FindWindow(Game::ui::kFadeTransition) : nullptr;
    if (fade != nullptr) {
        fade->Hide(false);
        fade->cbShown = {};
    }
}

// A bought second chance reopens the attempt. The end guard, modal and the pending offer are
// cleared, the errors go back to 0, and play resumes.
void gcGameplay::OnSecondChanceBought() {
    finishedOnce = 0;
    modal = 0;
    secondChanceOfferPending = 0;
    ambient.ErrorPanel().Reset();
    Resume();
    result.errors = 0;
    // A board that is already solved would trigger no further move, so the win is reported here.
    if (GetSolvedFraction() >= 1.0f) Finish(true);
}

// With hearts in the edition, no current player also yields false. Only a player whose health
// count is below 1 has no heart left.
bool gcGameplay::NoHeartLeft() const {
    // Without hearts in the edition no heart is ever missing.
    if (EditionInt("heart") == 0) return false;
    const gcPlayer* player = CurrentPlayer();
    return player != nullptr && player->GetHealth().GetCount() < 1;
}
