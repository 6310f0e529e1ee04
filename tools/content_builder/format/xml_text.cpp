/*
 * Escapes text for XML one byte at a time, replacing markup characters and line breaks, tabs and
 * carriage returns with references.
 */
#include "tools/content_builder/format/xml_text.h"

#include <stdexcept>

namespace ContentBuilder {

std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            case '\t': out += "&#9;"; break;
            default:
                // Bytes at or above 0x80 pass through unchanged, so multi-byte UTF-8 survives; the
                // unsigned cast keeps them out of this control-character check.
                if (static_cast<unsigned char>(c) < 0x20)
                    throw std::invalid_argument("control character " + std::to_string(static_cast<int>(c)) +
                                                " cannot be stored in XML");
                out += c;
        }
    }
    return out;
}

}  // namespace ContentBuilder
