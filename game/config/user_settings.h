#pragma once
// The user's copy of the settings ("game.xml" in the save folder): written whole, read back only
// for "fullscreen", so the shipped settings of a newer game are never overridden by an old copy.

#include <string>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class JCPropertyMap;

namespace Game {

inline constexpr const char* kUserSettingsFile = "game.xml";

// Copies "fullscreen" from the user's document (root: its first element) into settings when the
// document holds it; true when it did. Nothing else of settings changes.
bool CopyUserFullscreen(const pugi::xml_node& root, JCPropertyMap& settings);

// True when the document is the user's settings: the root "game" holding only "param" elements
// (what FillUserSettingsDocument writes).
bool IsUserSettingsDocument(const pugi::xml_document& document);

// Reads the user's file in folder (which ends with "/") and copies its "fullscreen" into settings;
// true when the file was read. A file that cannot be read, does not parse or is not the user's
// settings (such as an HTML page) is moved aside, as any save file that cannot be read, and
// settings stay as they are.
bool ReadUserSettings(const std::string& folder, JCPropertyMap& settings);

// The whole map as the user's document: root "game" with one "param" per key.
void FillUserSettingsDocument(const JCPropertyMap& settings, pugi::xml_document& document);

}  // namespace Game
