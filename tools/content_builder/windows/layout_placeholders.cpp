/*
 * Replaces each "{{kind:name}}" in a layout text with a theme entry. ExpandLayoutPlaceholders
 * scans for the braces and hands each body to Resolve, which splits kind from name and looks the
 * name up in the theme's colour or value tables. An empty result from Resolve means no match, and
 * the expander turns it into a PlaceholderError at the offset of the "{{".
 */
#include "tools/content_builder/windows/layout_placeholders.h"

#include <cstdio>
#include <span>

#include "tools/content_builder/format/xml_number.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

// Layout colours are searched before title colours, so a name found in both yields the first
// table's entry.
const Theme::LayoutColour* FindColour(std::string_view name) {
    for (const Theme::LayoutColour& c : Theme::kLayoutColours)
        if (c.name == name) return &c;
    for (const Theme::LayoutColour& c : Theme::kTitleLayoutColours)
        if (c.name == name) return &c;
    return nullptr;
}

// General values come first, then the game window's, then the title window's; the first match
// wins.
const Theme::LayoutValue* FindValue(std::string_view name) {
    for (const std::span<const Theme::LayoutValue> values :
         {std::span<const Theme::LayoutValue>(Theme::kLayoutValues),
          std::span<const Theme::LayoutValue>(Theme::kGameWindowValues),
          std::span<const Theme::LayoutValue>(Theme::kTitleWindowValues)})
        for (const Theme::LayoutValue& v : values)
            if (v.name == name) return &v;
    return nullptr;
}

// The text of one placeholder body "<kind>:<name>", or empty when it names nothing.
std::string Resolve(std::string_view body) {
    // Only the first colon splits, so a body without a colon names nothing and yields empty.
    const size_t colon = body.find(':');
    if (colon == std::string_view::npos) return {};
    const std::string_view kind = body.substr(0, colon), name = body.substr(colon + 1);
    if (kind == "value") {
        const Theme::LayoutValue* v = FindValue(name);
        return v != nullptr ? XmlNumber(v->value) : std::string();
    }
    const Theme::LayoutColour* c = FindColour(name);
    if (c == nullptr) return {};
    // Eight upper-case hex digits of the word Theme::Argb builds; the buffer holds those eight
    // plus the terminator.
    if (kind == "hex") {
        char text[9];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(Theme::Argb(c->colour, c->alpha)));
        return text;
    }
    // Four decimal numbers separated by blanks, alpha first, then red, green and blue.
    if (kind == "argb") {
        return XmlNumber(int{c->alpha}) + " " + XmlNumber(int{c->colour.r}) + " " + XmlNumber(int{c->colour.g}) + " " +
               XmlNumber(int{c->colour.b});
    }
    // Any kind other than value, hex or argb names nothing.
    return {};
}

}  // namespace

std::string ExpandLayoutPlaceholders(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        const size_t open = text.find("{{", pos);
        if (open == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        const size_t close = text.find("}}", open + 2);
        // A "}}" found only past a line break counts as unclosed, so a stray "{{" cannot swallow
        // the lines after it.
        if (close == std::string_view::npos || text.substr(open, close - open).find('\n') != std::string_view::npos)
            throw PlaceholderError(open, "\"{{\" without \"}}\" on the same line");
        const std::string_view body = text.substr(open + 2, close - open - 2);
        const std::string value = Resolve(body);
        // Resolve gives empty only when nothing matched, so an empty result is always an error
        // here.
        if (value.empty()) throw PlaceholderError(open, "unknown placeholder {{" + std::string(body) + "}}");
        out += value;
        pos = close + 2;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace ContentBuilder
