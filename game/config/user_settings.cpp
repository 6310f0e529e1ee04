#include "game/config/user_settings.h"

#include <pugixml.hpp>

#include <cstring>

#include "engine/core/property_map.h"
#include "game/config/save_file.h"
#include "game/config/unreadable_file.h"

namespace Game {

bool CopyUserFullscreen(const pugi::xml_node& root, JCPropertyMap& settings) {
    JCPropertyMap user;
    user.Load(root);
    const JSProperty* fullscreen = user.Find("fullscreen");
    if (fullscreen == nullptr) return false;
    settings.SetString("fullscreen", fullscreen->text);
    return true;
}

bool IsUserSettingsDocument(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "game") != 0) return false;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), "param") != 0) return false;
    }
    return true;
}

bool ReadUserSettings(const std::string& folder, JCPropertyMap& settings) {
    const std::string path = folder + kUserSettingsFile;
    pugi::xml_document document;
    if (LoadSaveXml(path, document) != SaveRead::kRead) return false;
    if (!IsUserSettingsDocument(document)) {
        SetAsideUnreadable(path);
        return false;
    }
    CopyUserFullscreen(document.document_element(), settings);
    return true;
}

void FillUserSettingsDocument(const JCPropertyMap& settings, pugi::xml_document& document) {
    document.reset();
    settings.Save(document.append_child("game"));
}

}  // namespace Game
