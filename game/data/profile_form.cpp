/*
 * Checks whether parsed profile elements hold only what reading keeps. Text children, repeated
 * child keys, unknown or repeated attributes and non-"param" entries each make a check fail, so a
 * caller can tell a profile that writes back whole from one that would lose something.
 */
#include "game/data/profile_form.h"

#include <cstring>

#include "engine/core/conversions.h"

namespace Game::ProfileForm {

bool HoldsNoText(const pugi::xml_node& element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return false;
    }
    return true;
}

bool KeysDistinct(const pugi::xml_node& list, const char* attribute) {
    std::set<std::string> seen;
    for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        // A missing attribute reads as an empty string, so two children that both lack it count as
        // a repeat.
        if (!seen.insert(element.attribute(attribute).as_string()).second) return false;
    }
    return true;
}

bool IsWholePropertyList(const pugi::xml_node& element, std::initializer_list<std::string_view> attributes) {
    if (!OnlyAttributes(element, attributes) || !HoldsNoText(element) || !KeysDistinct(element, "key")) return false;
    for (pugi::xml_node entry = element.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        // An entry fails when it is not named "param" or has any child node at all.
        const bool param = std::strcmp(entry.name(), "param") == 0 && !entry.first_child();
        if (!param || !OnlyAttributes(entry, {"key", "value"})) return false;
    }
    return true;
}

// The bytes count as UTF-8 only when the round trip through wide text gives back exactly the
// input.
bool IsUtf8(const std::string& text) { return QRV::WideToUtf8(QRV::Utf8ToWide(text)) == text; }

}  // namespace Game::ProfileForm
