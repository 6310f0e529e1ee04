/*
 * Reads and writes the user's settings file in the save folder. LoadUserSettings marks the
 * settings as loaded even when there is no folder or the read fails, and SaveSettings refuses to
 * write before that mark. Neither method does anything when there is no save folder.
 */
#include <pugixml.hpp>

#include "game/app/global.h"
#include "game/config/save_file.h"
#include "game/config/save_folder.h"
#include "game/config/user_settings.h"

std::string gcGlobal::GetSaveFolder() const { return Game::FindSaveFolder(); }

bool gcGlobal::LoadUserSettings() {
    userSettingsLoaded = true;
    const std::string folder = GetSaveFolder();
    if (folder.empty()) return false;
    return Game::ReadUserSettings(folder, userSettings);
}

bool gcGlobal::SaveSettings() {
    // Until the user's file has been read, writing could replace settings not yet seen.
    if (!userSettingsLoaded) return false;
    const std::string folder = GetSaveFolder();
    if (folder.empty()) return false;
    pugi::xml_document document;
    Game::FillUserSettingsDocument(userSettings, document);
    // The whole map is written, not only the keys that were read.
    return Game::SaveXmlFile(folder + Game::kUserSettingsFile, document);
}
