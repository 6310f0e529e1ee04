#pragma once
// A player profile: named item counts, the progress records of packs and levels, the two volumes
// and two flags, read and written as XML (one element per profile) and in a binary form.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "engine/core/property_map.h"

namespace pugi {
class xml_node;
}

class JCPlayer {
public:
    JCPlayer() = default;
    JCPlayer(const JCPlayer&) = default;
    JCPlayer& operator=(const JCPlayer&) = default;
    virtual ~JCPlayer() = default;

    // The XML form, read from and written into the given element (attributes and the children
    // "playeritems", "levels" and "packs"). Reading keeps what the element does not replace. The
    // result is false when the element holds something that reading leaves out or changes, so
    // that writing the profile back would lose it: an attribute or child element of a name the
    // form does not know, or a second one of a name it reads once, text, elements before the
    // first item or of another name among the items and records, a second item, record or record
    // entry of one name, anything but "param" entries with a key and a value in a record, a name
    // that is not UTF-8 or longer than kLongestName (cut to it).
    virtual bool LoadXml(const pugi::xml_node& node);
    virtual void SaveXml(pugi::xml_node node) const;
    // The binary form: name, volumes, flags and items, nothing else. Reading stops at the first
    // field that cannot be read, and leaves the stream failed.
    virtual void ReadBinary(std::istream& in);
    virtual void WriteBinary(std::ostream& out) const;

    // 0 when the player has no item of that name.
    int32_t GetItemCount(const std::string& name) const;
    void SetItemCount(const std::string& name, int32_t count);
    const std::map<std::string, int32_t>& GetItems() const { return items; }

    // Stores a copy of the record under the name, replacing an earlier one.
    void SetPackRecord(const std::string& pack, const JCPropertyMap& record);
    void SetLevelRecord(const std::string& level, const JCPropertyMap& record);
    // Null when there is no record of that name.
    const JCPropertyMap* FindPackRecord(const std::string& pack) const;
    const JCPropertyMap* FindLevelRecord(const std::string& level) const;
    const std::map<std::string, JCPropertyMap>& GetLevelRecords() const { return levelRecords; }

    // The longest name, in characters, that a profile is given or keeps when read.
    static constexpr size_t kLongestName = 20;
    const std::wstring& GetName() const { return name; }
    void SetName(const std::wstring& value) { name = value; }
    std::string GetNameUtf8() const;
    // A name read from a profile file: the wide form of the UTF-8 text, cut to kLongestName;
    // whole becomes false when the text is not UTF-8 or was cut.
    static std::wstring ReadName(const std::string& utf8, bool& whole);

    // Volumes on the 0 to 100 scale; a volume read from a save is kept to it (no number reads as 0).
    static constexpr float kLoudest = 100.0f;
    float GetSoundVolume() const { return soundVolume; }
    void SetSoundVolume(float value) { soundVolume = value; }
    float GetMusicVolume() const { return musicVolume; }
    void SetMusicVolume(float value) { musicVolume = value; }
    bool GetPassedTutorial() const { return passedTutorial; }
    void SetPassedTutorial(bool value) { passedTutorial = value; }
    bool GetGameCursor() const { return gameCursor; }
    void SetGameCursor(bool value) { gameCursor = value; }

protected:
    // True when the profile's form reads a child element of this name (once).
    virtual bool IsFormChild(const std::string& childName) const;
    // True when the profile's form reads an attribute of this name.
    virtual bool IsFormAttribute(const std::string& attributeName) const;

private:
    std::map<std::string, int32_t> items;
    std::map<std::string, JCPropertyMap> packRecords;
    std::map<std::string, JCPropertyMap> levelRecords;
    std::wstring name;
    float soundVolume = 50.0f;
    float musicVolume = 50.0f;
    bool passedTutorial = false;
    bool gameCursor = true;
};
