/*
 * Reads and writes a JCPlayer profile in two forms: an XML element of attributes and three child
 * lists, and a binary stream of name, volumes, flags and items. LoadXml assigns every field first
 * and then runs the form checks (IsFormAttribute, IsFormChild, ItemsWhole, RecordsWhole), each of
 * which only clears the whole flag and never stops reading. The item and record maps are filled on
 * top of what they already hold. SaveXml and WriteBinary write fields in the order their readers
 * take them.
 */
#include "game/data/player.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <set>

#include "engine/core/conversions.h"
#include "game/data/binary_fields.h"
#include "game/data/profile_form.h"
#include "game/data/profile_numbers.h"

namespace {

using namespace Game;

// Writes one element per entry, named by its key. std::map iterates in key order, so records come
// out sorted by name whatever order they were set in.
void SaveRecords(pugi::xml_node list, const char* elementName, const std::map<std::string, JCPropertyMap>& records) {
    for (const auto& [key, record] : records) {
        pugi::xml_node element = list.append_child(elementName);
        element.append_attribute("name").set_value(key.c_str());
        record.Save(element);
    }
}

// IsFormChild accepts only these three, so any other child name makes LoadXml report a partial
// load.
constexpr const char* kFormChildren[] = {"playeritems", "levels", "packs"};

// NaN becomes 0 and anything else is clamped to 0 .. kLoudest, so 150 reads as 100 and -3 as 0.
// Both the XML and the binary reader pass volumes through this.
float KeptVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, JCPlayer::kLoudest); }

}  // namespace

// Virtual and called through LoadXml, so gcPlayer's override decides which children count as known
// for its own form.
bool JCPlayer::IsFormChild(const std::string& childName) const {
    for (const char* known : kFormChildren) {
        if (childName == known) return true;
    }
    return false;
}

bool JCPlayer::IsFormAttribute(const std::string& attributeName) const {
    for (const char* known : {"name", "sound_volume", "music_volume", "passed_tutorial", "game_cursor"}) {
        if (attributeName == known) return true;
    }
    return false;
}

namespace {

using namespace Game::ProfileForm;

// Adds one record per element child, keyed by its "name" attribute. A record of the same name
// already in the map is replaced, and records of other names stay. Comments and other non-element
// nodes are skipped.
void LoadRecords(const pugi::xml_node& list, std::map<std::string, JCPropertyMap>& records) {
    for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        JCPropertyMap record;
        record.Load(element);
        records[element.attribute("name").as_string()] = record;
    }
}

// A list of records as written: "level" (or "pack") elements of distinct names, each a property
// list named by its one attribute.
bool RecordsWhole(const pugi::xml_node& list, const char* recordName) {
    if (!OnlyAttributes(list, {}) || !HoldsNoText(list) || !KeysDistinct(list, "name")) return false;
    for (pugi::xml_node record = list.first_child(); record; record = record.next_sibling()) {
        if (record.type() != pugi::node_element) continue;
        // A record of another name (a "pack" inside "levels") or one with anything beside its name
        // and property entries marks the whole list as not whole.
        if (std::strcmp(record.name(), recordName) != 0 || !IsWholePropertyList(record, {"name"})) return false;
    }
    return true;
}

// The item list as written: "item" elements of distinct names with a count, and nothing before
// the first.
bool ItemsWhole(const pugi::xml_node& list) {
    if (!OnlyAttributes(list, {}) || !HoldsNoText(list) || !KeysDistinct(list, "name")) return false;
    for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        // An item with any child node, even text, is not plain, since SaveXml writes items as
        // empty elements.
        const bool plain = std::strcmp(item.name(), "item") == 0 && !item.first_child();
        if (!plain || !OnlyAttributes(item, {"name", "count"})) return false;
    }
    return true;
}

}  // namespace

std::wstring JCPlayer::ReadName(const std::string& utf8, bool& whole) {
    // The text is converted first and checked after, so a name that is not UTF-8 is still kept in
    // the converted form and only marks the load as partial.
    std::wstring read = QRV::Utf8ToWide(utf8);
    if (!IsUtf8(utf8)) whole = false;
    // The cut counts wide characters: a 25-character name keeps its first 20 and sets whole to
    // false.
    if (read.size() > kLongestName) {
        read.resize(kLongestName);
        whole = false;
    }
    return read;
}

bool JCPlayer::LoadXml(const pugi::xml_node& node) {
    bool whole = true;
    // Every field is assigned before any check runs, so a load that returns false has still taken
    // everything it could read.
    name = ReadName(node.attribute("name").as_string(), whole);
    soundVolume = KeptVolume(ParseProfileFloat(node.attribute("sound_volume").as_string()));
    musicVolume = KeptVolume(ParseProfileFloat(node.attribute("music_volume").as_string()));
    passedTutorial = ParseProfileBool(node.attribute("passed_tutorial").as_string());
    gameCursor = ParseProfileBool(node.attribute("game_cursor").as_string());

    if (!HoldsNoText(node)) whole = false;
    if (!AttributesKnownOnce(node, [this](std::string_view known) { return IsFormAttribute(std::string(known)); })) {
        whole = false;
    }
    std::set<std::string> children;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // The set catches a repeated child: a second "levels" fails the insert and marks the load
        // partial. Only the first child of each name is read below, through node.child.
        if (!IsFormChild(child.name()) || !children.insert(child.name()).second) whole = false;
    }

    // From the first "item" on, every following element is an item, whatever its name.
    const pugi::xml_node list = node.child("playeritems");
    if (!ItemsWhole(list)) whole = false;
    for (pugi::xml_node item = list.child("item"); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        items[item.attribute("name").as_string()] = ParseProfileInt32(item.attribute("count").as_string());
    }
    if (!RecordsWhole(node.child("levels"), "level") || !RecordsWhole(node.child("packs"), "pack")) whole = false;
    LoadRecords(node.child("levels"), levelRecords);
    LoadRecords(node.child("packs"), packRecords);
    return whole;
}

void JCPlayer::SaveXml(pugi::xml_node node) const {
    node.append_attribute("name").set_value(GetNameUtf8().c_str());
    node.append_attribute("sound_volume").set_value(ProfileFloatText(soundVolume).c_str());
    node.append_attribute("music_volume").set_value(ProfileFloatText(musicVolume).c_str());
    node.append_attribute("passed_tutorial").set_value(ProfileBoolText(passedTutorial));
    node.append_attribute("game_cursor").set_value(ProfileBoolText(gameCursor));

    pugi::xml_node list = node.append_child("playeritems");
    for (const auto& [key, count] : items) {
        pugi::xml_node item = list.append_child("item");
        item.append_attribute("name").set_value(key.c_str());
        item.append_attribute("count").set_value(QRV::IntToString(count).c_str());
    }
    SaveRecords(node.append_child("levels"), "level", levelRecords);
    SaveRecords(node.append_child("packs"), "pack", packRecords);
}

void JCPlayer::ReadBinary(std::istream& in) {
    using namespace Game::BinaryFields;
    std::string nameUtf8;
    // Without a name nothing is changed. After the name, each later field is assigned only if it
    // reads, and the name is stored even when a volume or flag could not be read.
    if (!ReadText(in, nameUtf8)) return;
    if (ReadF32(in, soundVolume)) soundVolume = KeptVolume(soundVolume);
    if (ReadF32(in, musicVolume)) musicVolume = KeptVolume(musicVolume);
    uint8_t flag = 0;
    if (ReadU8(in, flag)) passedTutorial = flag != 0;
    if (ReadU8(in, flag)) gameCursor = flag != 0;
    name = QRV::Utf8ToWide(nameUtf8);

    // The count is not trusted: each item is taken only once all of its bytes have been read.
    uint32_t count = 0;
    if (!ReadU32(in, count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        int32_t value = 0;
        if (!ReadText(in, key) || !ReadI32(in, value)) return;
        // Items go on top of those already held, and a key read twice keeps its later count.
        items[key] = value;
    }
}

// The field order must match ReadBinary: name, two volumes, two flag bytes, item count, then a
// name and count for each item.
void JCPlayer::WriteBinary(std::ostream& out) const {
    using namespace Game::BinaryFields;
    WriteText(out, GetNameUtf8());
    WriteF32(out, soundVolume);
    WriteF32(out, musicVolume);
    WriteU8(out, passedTutorial ? 1 : 0);
    WriteU8(out, gameCursor ? 1 : 0);
    WriteU32(out, static_cast<uint32_t>(items.size()));
    for (const auto& [key, count] : items) {
        WriteText(out, key);
        WriteI32(out, count);
    }
}

int32_t JCPlayer::GetItemCount(const std::string& item) const {
    const auto found = items.find(item);
    return found == items.end() ? 0 : found->second;
}

void JCPlayer::SetItemCount(const std::string& item, int32_t count) { items[item] = count; }

void JCPlayer::SetPackRecord(const std::string& pack, const JCPropertyMap& record) { packRecords[pack] = record; }

void JCPlayer::SetLevelRecord(const std::string& level, const JCPropertyMap& record) { levelRecords[level] = record; }

const JCPropertyMap* JCPlayer::FindPackRecord(const std::string& pack) const {
    const auto found = packRecords.find(pack);
    // The pointer points into the stored map, not at a copy, so it reflects later SetPackRecord
    // calls for that name.
    return found == packRecords.end() ? nullptr : &found->second;
}

const JCPropertyMap* JCPlayer::FindLevelRecord(const std::string& level) const {
    const auto found = levelRecords.find(level);
    return found == levelRecords.end() ? nullptr : &found->second;
}

// SaveXml, WriteBinary and the player list's "current" attribute all write the name in this UTF-8
// form.
std::string JCPlayer::GetNameUtf8() const { return QRV::WideToUtf8(name); }
