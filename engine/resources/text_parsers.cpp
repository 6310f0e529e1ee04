/*
 * Reads the first four blank-separated pieces of the text as floats, ignoring any beyond them.
 */
#include "engine/resources/text_parsers.h"

#include "engine/core/conversions.h"

bool ParseNumberList(const std::string& text, float out[4]) {
    const auto pieces = QRV::SplitStdString(text, ' ', true);
    if (pieces.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i) out[i] = QRV::AsciiToFloat(pieces[i]);
    return true;
}
