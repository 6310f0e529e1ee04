/*
 * Builds the warning shown when a level cannot be played, naming its file when the packs know it.
 * LevelFileKey searches ordinary packs, then tutorial packs, for the first level of that name with
 * a non-empty "path". LevelRefusedText adds the file to the sentence only when such a path was
 * found, and TellLevelRefused shows the text in a warning message box.
 */
#include "game/screens/level_refused_notice.h"

#include "engine/platform/message_box.h"
#include "engine/resources/unreadable_report.h"
#include "game/data/level.h"
#include "game/data/pack.h"
#include "game/data/packs.h"

namespace {

// The level's resource key ("<pack> <file>"), or empty.
std::string LevelFileKey(const JCPacks& packs, const std::string& levelName) {
    // Ordinary packs are searched first, so for a name found in both kinds the ordinary pack's
    // path wins.
    for (const int32_t kind : {kPackOrdinary, kPackTutorial}) {
        for (const JCPack* pack : packs.GetKindList(kind)) {
            const JCLevel* level = pack->FindLevel(levelName);
            // A pack without the level gives the default level here and is skipped.
            if (JCLevel::IsDefault(level)) continue;
            const JSProperty* path = level->GetProperty("path");
            if (path != nullptr && !path->text.empty()) return path->text;
        }
    }
    return std::string();
}

}  // namespace

std::string LevelRefusedText(const JCPacks& packs, const std::string& levelName) {
    const std::string key = LevelFileKey(packs, levelName);
    std::string text = "The level " + levelName + " cannot be played";
    // With no key the text stays short: for "L3" it reads "The level L3 cannot be played.".
    if (!key.empty()) text += ": its file Resources/" + QRV::ResourceKeyPath(key) + " is not a board that can be shown";
    return text + ".";
}

void TellLevelRefused(const JCPacks& packs, const std::string& levelName) {
    QRV::Platform::ShowMessageBox(LevelRefusedText(packs, levelName), "Quorvel",
                                  QRV::Platform::MessageBoxKind::Warning);
}
