/*
 * Starts levels and keeps the player's data. StartLevel turns a level name into its pack, selects
 * the level and hands the level's "path" to the gameplay. It then picks what comes first on
 * screen: the tutorial question, the queued start window, or the tutorial controller's first step.
 * OnTutorialQuestionAnswer finishes the path the question paused. Player creation, hearts and
 * saving all work on the player manager's current player. Save copies progress from the packs into
 * that player before the players are written.
 */
#include <memory>

#include "engine/windows/window.h"
#include "engine/windows/window_confirm.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/app/save_write_notices.h"
#include "game/config/trace.h"
#include "game/config/ui_names.h"
#include "game/data/level.h"
#include "game/data/pack.h"
#include "game/data/store_catalogue.h"
#include "game/data/tutorial_controller.h"

namespace {

// The pack a level name selects: the text before its first ".", among the ordinary packs first.
JCPack* PackOfLevel(const JCPacks& packs, const std::string& levelName) {
    // Everything before the first "." names the pack; without a "." find gives npos and the whole
    // name is used, e.g. "forest.3" and "forest" both give "forest".
    const std::string packName = levelName.substr(0, levelName.find('.'));
    // An ordinary pack wins over a tutorial pack of the same name; null when neither kind has it.
    if (JCPack* pack = packs.FindPack(packName, kPackOrdinary)) return pack;
    return packs.FindPack(packName, kPackTutorial);
}

std::string LevelText(const JCLevel* level, const char* key) {
    const JSProperty* property = level->GetProperty(key);
    return property != nullptr ? property->text : std::string();
}

}  // namespace

bool gcGame::IsTutorialPack() const {
    const JCPack* pack = context.packs.GetCurrentPack();
    return pack != nullptr && pack->GetKind() == kPackTutorial;
}

bool gcGame::StartLevel(const std::string& levelName) {
    JCPacks& packs = context.packs;
    const JCPack* named = PackOfLevel(packs, levelName);
    // An unknown pack or a level IsDefault reports returns false before SelectLevel, so the
    // current selection stays as it was.
    if (named == nullptr || JCLevel::IsDefault(named->FindLevel(levelName))) return false;
    packs.SelectLevel(levelName);
    JCPack* pack = packs.GetCurrentPack();
    JCLevel* level = pack != nullptr ? pack->GetSelectedLevel() : nullptr;
    if (level == nullptr || JCLevel::IsDefault(level)) return false;

    // When the gameplay refuses the path nothing below runs: no trace, no banner change, no queue
    // reset.
    if (!gameplay.StartLevel(LevelText(level, "path"))) return false;
    gameplay.Activate();
    Game::Trace("level started " + levelName);
    if (global.EditionInt("gameplay_ad") == 0) HideBanners();
    context.windowManager.ClearQueue();

    const bool tutorialPack = pack->GetKind() == kPackTutorial;
    if (!tutorialPack) {
        const JCPacks::PackList& ordinary = packs.GetKindList(kPackOrdinary);
        // Stays true only while every tutorial pack with levels is at 0; e.g. packs at 0.0 plus an
        // empty one keep it true, and one at 0.25 makes it false.
        bool noTutorialPassed = true;
        for (const JCPack* tutorial : packs.GetKindList(kPackTutorial)) {
            // A pack without levels counts as not passed.
            if (tutorial->GetLevelCount() != 0 && tutorial->GetPassedFraction() != 0.0f) noTutorialPassed = false;
        }
        auto* question = dynamic_cast<JCWindow_Confirm*>(FindWindow(Game::ui::kGpTutorialQuestion));
        // The question is asked only on the first level of the first ordinary pack, before any
        // tutorial progress, and only if its window exists; the level stays paused until the
        // answer.
        if (!ordinary.empty() && ordinary.front() == pack && pack->GetFirstLevel() == level && noTutorialPassed &&
            question != nullptr) {
            ExecuteCommand("gameplay::pause");
            // The question answers through the second callback only.
            question->cbAnswer = {};
            context.windowManager.ShowConfirm(Game::ui::kGpTutorialQuestion,
                                              MakeClosure<&gcGame::OnTutorialQuestionAnswer>(this));
            return true;
        }
        if (FindWindow(Game::ui::kGpStart) != nullptr) context.windowManager.QueueWindow(Game::ui::kGpStart);
    } else {
        gcTutorialController::Instance().ShowStep(LevelText(level, "name"), 0);
    }
    // Skipped on the question path; OnTutorialQuestionAnswer plays it once the player has
    // answered.
    context.soundGroups.PlaySound("levelshow");
    return true;
}

// Answer 1 leaves for the tutorial list, which also closes the gameplay; any other answer goes on
// with the level.
void gcGame::OnTutorialQuestionAnswer(int32_t answer) {
    if (answer == 1) {
        ShowTutorialList();
        return;
    }
    // The question paused the level; only the start window would resume it.
    if (FindWindow(Game::ui::kGpStart) != nullptr) {
        context.windowManager.QueueWindow(Game::ui::kGpStart);
    } else {
        ExecuteCommand("gameplay::resume");
    }
    context.soundGroups.PlaySound("levelshow");
}

// Returns null for a name already taken. The new player copies defaultPlayer's values, and the
// first player added is selected.
gcPlayer* gcGame::CreatePlayer(const std::wstring& name) {
    JCPlayerManager& players = context.playerManager;
    if (players.FindPlayer(name) != nullptr) return nullptr;
    auto copy = std::make_unique<gcPlayer>(defaultPlayer);
    copy->SetName(name);
    auto* player = static_cast<gcPlayer*>(players.AddPlayer(std::move(copy)));
    if (players.GetPlayerCount() == 1) players.SelectPlayer(player);
    return player;
}

void gcGame::LoseHeart() {
    gcPlayer* player = CurrentPlayer();
    if (global.EditionInt("heart") == 0 || player == nullptr || IsTutorialPack()) return;
    if (player->GetHealth().LoseHeart()) Save();
}

// Lost hearts are cleared first; AddHeart then repeats until it returns false, which fills the
// health up to whatever limit it keeps.
void gcGame::RefillAllHearts() {
    gcPlayer* player = CurrentPlayer();
    if (player == nullptr) return;
    gcPlayerHealth& health = player->GetHealth();
    health.ClearLost();
    while (health.AddHeart()) {}
}

// Progress moves into the current player first so players.xml carries it; with an empty save
// folder only the settings are written.
void gcGame::Save() {
    context.packs.StorePlayerProgress(context.playerManager.GetCurrentPlayer());
    const std::string folder = global.GetSaveFolder();
    if (!folder.empty() && context.playerManager.Save(folder)) Game::Trace("save written " + folder + "players.xml");
    global.SaveSettings();
    // A failed write leaves what the game holds as it is: the next save tries again.
    TellSaveOutcomes();
}

JCStoreItem* gcGame::FindStoreItem(const std::string& name) const {
    const gcPlayer* player = CurrentPlayer();
    if (player == nullptr) return nullptr;
    return context.store.FindItem(name, player->GetItemCount(name));
}
