/*
 * Awards, announces and rechecks trophies. ProbeTrophy builds a probe for a trophy's single
 * condition and either tests it or has the trophy list award it. The probe value comes from pack
 * counts, the player's lives, the other trophies or a player statistic. Each award pays its bonus
 * as money and goes to the announcer window. While holdAnnouncements is set, awards wait in
 * heldTrophies instead, so CheckLevelTrophies can save once and then show them. The all-trophies
 * trophy follows any other award once every other trophy is marked.
 */
#include <algorithm>
#include <string>

#include "engine/windows/window.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/trace.h"
#include "game/config/ui_names.h"
#include "game/data/pack.h"
#include "game/data/trophy.h"
#include "game/gameplay/gameplay_windows.h"

namespace {

constexpr const char* kAllTrophies = "achievements_txt_alltrophies_name";
constexpr const char* kTraining = "achievements_txt_training01_name";
// Probe names of the values that are not player statistics.
constexpr const char* kProbePerfectLevels = "perfect_levels";
constexpr const char* kProbeLife = "life";
constexpr const char* kProbePassedFraction = "passed_fraction";
constexpr const char* kProbeAllOther = "all_other_trophies";
// Tested after every level, each against its statistic, in this order.
constexpr const char* kLevelTrophies[] = {
    "achievements_txt_hints01_no_name", "achievements_txt_noerrors01_name", "achievements_txt_intime01_name",
    "achievements_txt_stars01_name",    "achievements_txt_stars02_name",    "achievements_txt_stars03_name",
    "achievements_txt_currency01_name", "achievements_txt_currency02_name", "achievements_txt_currency03_name"};

// A pack's trophy is named after the pack, e.g. pack "forest" gives
// "achievements_txt_forest_name".
std::string PackTrophyName(const JCPack* pack) { return "achievements_txt_" + pack->GetName() + "_name"; }

// One value fills every typed field, so the condition can compare in whichever type it uses; e.g.
// 2.7 gives float 2.7, int 2, uint 2, bool 1, and -1.0 gives uint 0.
QRV::JS_TROPHY_PROBE NumberProbe(const std::string& name, double value) {
    QRV::JS_TROPHY_PROBE probe;
    probe.name = name;
    probe.floatValue = static_cast<float>(value);
    probe.intValue = static_cast<int32_t>(value);
    probe.uintValue = value > 0.0 ? static_cast<uint32_t>(value) : 0u;
    probe.boolValue = value != 0.0 ? 1 : 0;
    return probe;
}

// The smallest passed fraction of the tutorial packs (1.0 without any).
float TutorialFraction(const JCPacks& packs) {
    // Starting at 1.0 lets min pick the least-passed tutorial pack; with no tutorial packs the
    // training counts as complete.
    float fraction = 1.0f;
    for (const JCPack* pack : packs.GetKindList(kPackTutorial))
        fraction = std::min(fraction, pack->GetPassedFraction());
    return fraction;
}

}  // namespace

bool gcGame::ProbeTrophy(const std::string& name, bool award, const gcPlayer* player) {
    QRV::G_TROPHY* trophy = context.trophies.FindTrophy(name);
    // Only trophies with exactly one condition can be probed; any other trophy never passes here.
    if (trophy == nullptr || player == nullptr || trophy->ConditionCount() != 1) return false;
    const std::string& value = trophy->conditions.front().name;
    QRV::JS_TROPHY_PROBE probe;
    if (value == kProbePerfectLevels) {
        probe = NumberProbe(value, context.packs.CountPerfectLevelsAll());
    } else if (value == kProbeLife) {
        probe = NumberProbe(value, player->GetItemCount("life"));
    } else if (value == kProbeAllOther) {
        probe = NumberProbe(value, AllOtherTrophiesAchieved() ? 1.0 : 0.0);
    } else if (value == kProbePassedFraction) {
        float fraction = 0.0f;
        // The training trophy uses the tutorial minimum. For other names, the ordinary pack whose
        // trophy name matches supplies its fraction, and an unmatched name probes 0.
        if (name == kTraining) fraction = TutorialFraction(context.packs);
        for (const JCPack* pack : context.packs.GetKindList(kPackOrdinary)) {
            if (PackTrophyName(pack) == name) fraction = pack->GetPassedFraction();
        }
        probe = NumberProbe(value, fraction);
    } else if (const JSProperty* statistic = player->GetStatistic(value)) {
        probe = QRV::MakeTrophyProbe(value, *statistic);
    } else {
        return false;
    }
    // With award false the condition is only tested; with true the trophy list checks and marks
    // the trophy, and its result is returned.
    if (!award) return trophy->IsMet(probe);
    return context.trophies.CheckTrophy(name, probe);
}

bool gcGame::CheckTrophy(const std::string& name) { return ProbeTrophy(name, true, CurrentPlayer()); }

bool gcGame::AllOtherTrophiesAchieved() const {
    for (const QRV::G_TROPHY* trophy : context.trophies.Trophies()) {
        // The all-trophies trophy itself is skipped; an empty list counts as all achieved.
        if (trophy->name != kAllTrophies && !trophy->awarded) return false;
    }
    return true;
}

void gcGame::AnnounceTrophy(const std::string& name) {
    QRV::G_TROPHY* trophy = context.trophies.FindTrophy(name);
    gcPlayer* player = CurrentPlayer();
    if (trophy == nullptr || player == nullptr) return;
    // The bonus is paid at once, even when the announcement is held.
    player->IncrementStatistic("money", trophy->bonus);
    Game::Trace("trophy awarded " + name + " bonus " + std::to_string(trophy->bonus));
    SubmitLeaderboards();
    if (holdAnnouncements) {
        heldTrophies.push_back(trophy);
    } else {
        ShowTrophy(trophy);
    }
}

void gcGame::ShowTrophy(QRV::G_TROPHY* trophy) {
    if (auto* announcer = dynamic_cast<gcTrophyAnnouncer*>(FindWindow(Game::ui::kTrophyGet))) {
        // Several trophies can queue the same window; the announcer keeps each pending one.
        announcer->AddPendingTrophy(trophy);
        context.windowManager.QueueWindow(Game::ui::kTrophyGet);
    }
}

void gcGame::CheckAllTrophies(const std::string& name) {
    if (CurrentPlayer() == nullptr || context.trophies.FindTrophy(name) == nullptr) return;
    AnnounceTrophy(name);
    if (name != kAllTrophies) {
        const QRV::G_TROPHY* all = context.trophies.FindTrophy(kAllTrophies);
        // Marked before it pays: it is awarded at most once.
        if (all != nullptr && !all->awarded && AllOtherTrophiesAchieved() && CheckTrophy(kAllTrophies))
            AnnounceTrophy(kAllTrophies);
    }
    // Held announcements are saved by the one who holds them, with the rest of the win.
    if (!holdAnnouncements) Save();
}

bool gcGame::AwardLevelTrophies() {
    gcPlayer* player = CurrentPlayer();
    if (player == nullptr) return false;
    bool awarded = false;
    const auto awardIfMet = [this, &awarded](const std::string& name) {
        if (!CheckTrophy(name)) return;
        awarded = true;
        CheckAllTrophies(name);
    };
    // Every tutorial pack at 1.0 marks the player as having passed the tutorial each time, even if
    // the training trophy was awarded before.
    if (TutorialFraction(context.packs) >= 1.0f) {
        player->SetPassedTutorial(true);
        awardIfMet(kTraining);
    }
    for (const JCPack* pack : context.packs.GetKindList(kPackOrdinary)) {
        if (pack->GetPassedFraction() >= 1.0f) awardIfMet(PackTrophyName(pack));
    }
    // The level trophies are tested in the listed order, so their announcements come in that
    // order.
    for (const char* name : kLevelTrophies) awardIfMet(name);
    SubmitLeaderboards();
    return awarded;
}

void gcGame::PayLevelTrophies() {
    holdAnnouncements = true;
    // Awards without showing or saving: anything held stays in heldTrophies until
    // CheckLevelTrophies shows it.
    AwardLevelTrophies();
    holdAnnouncements = false;
}

void gcGame::CheckLevelTrophies() {
    holdAnnouncements = true;
    const bool awarded = AwardLevelTrophies();
    holdAnnouncements = false;
    if (awarded) Save();
    // The held list is taken out of the member and cleared, then shown in award order.
    std::vector<QRV::G_TROPHY*> due = std::move(heldTrophies);
    heldTrophies.clear();
    for (QRV::G_TROPHY* trophy : due) ShowTrophy(trophy);
}

void gcGame::RecheckTrophies(JCPlayer* player) {
    // The marks are rebuilt from the selected player's own values, so one player's trophies do not
    // carry over to the next; the all-trophies one is probed last, after every other mark is set.
    context.trophies.ClearAwarded();
    heldTrophies.clear();
    const auto* selected = dynamic_cast<const gcPlayer*>(player);
    if (selected == nullptr) return;
    // Silently: no event, no window, no money.
    for (QRV::G_TROPHY* trophy : context.trophies.Trophies()) {
        if (trophy->name != kAllTrophies) trophy->awarded = ProbeTrophy(trophy->name, false, selected);
    }
    if (QRV::G_TROPHY* all = context.trophies.FindTrophy(kAllTrophies))
        all->awarded = ProbeTrophy(kAllTrophies, false, selected);
}

void gcGame::SubmitLeaderboards() {
    const gcPlayer* player = CurrentPlayer();
    if (player == nullptr) return;
    // The desktop has no leaderboard service: the ids are looked up and nothing is sent.
    (void)context.leaderboards.GetId("Score");
    (void)context.leaderboards.GetId("Stars");
}
