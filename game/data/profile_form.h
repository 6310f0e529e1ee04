#pragma once
// Whether an element of the profile file holds only what reading it keeps, so that writing the
// profile back loses nothing: known attributes, each once, no text, and property lists of
// "param" entries.

#include <pugixml.hpp>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace Game::ProfileForm {

// True when every attribute of the element is one that known() accepts, and none is there twice.
template <typename Known>
bool AttributesKnownOnce(const pugi::xml_node& element, Known known) {
    std::set<std::string_view> seen;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (!known(std::string_view(attribute.name())) || !seen.insert(attribute.name()).second) return false;
    }
    return true;
}

// The same for a fixed list of attribute names.
inline bool OnlyAttributes(const pugi::xml_node& element, std::initializer_list<std::string_view> names) {
    return AttributesKnownOnce(
        element, [names](std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); });
}

// True when the element holds no text (white space alone is not kept by the parser).
bool HoldsNoText(const pugi::xml_node& element);

// True when no two child elements of list carry the same value of the attribute.
bool KeysDistinct(const pugi::xml_node& list, const char* attribute);

// True when a property map's element (a progress record or the statistics) holds nothing but
// "param" elements with "key" and "value", each key once, and neither text nor attributes other
// than the given ones.
bool IsWholePropertyList(const pugi::xml_node& element, std::initializer_list<std::string_view> attributes);

// True when the bytes are UTF-8 (a wide reading keeps every byte).
bool IsUtf8(const std::string& text);

}  // namespace Game::ProfileForm
