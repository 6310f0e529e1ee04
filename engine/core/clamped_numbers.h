#pragma once
// The readings of numbers taken from files (saves): as ParseInt, ParseUInt and ParseFloat (0 for
// text that is no number), except that a number beyond the range gives the end of the range on
// its side instead of 0: the largest or smallest signed value, the largest unsigned (0 for a minus
// sign), the largest float of that sign. They share the scanners of conversions.cpp.

#include <cstdint>
#include <string>

namespace QRV {

// The same reading as AsciiToInt.
int32_t ClampedInt(const std::string& text);
uint32_t ClampedUInt(const std::string& text);
float ClampedFloat(const std::string& text);

}  // namespace QRV
