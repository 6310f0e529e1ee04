/*
 * Formats numbers with std::to_chars, which ignores the locale and gives the shortest text that
 * reads back to the same value; both buffers are longer than the longest float and int forms.
 */
#include "tools/content_builder/format/xml_number.h"

#include <charconv>

namespace ContentBuilder {

std::string XmlNumber(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string XmlNumber(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace ContentBuilder
