#include "engine/platform/jpeg_tables_check.h"

#include <cstring>

namespace QRV::Platform {

namespace {

constexpr size_t kCodeRoom = 256;

// The tables of one DHT segment whose length field starts at `at`, read as the library reads them:
// a class and slot byte (a class above 1 or a slot above 3 ends the reading), 16 counts, then as
// many code values as they add up to, while the segment's length lasts (the bytes past the end
// read as zeros).
bool SegmentFits(const uint8_t* bytes, size_t size, size_t at) {
    if (size - at < 2) return true;
    long left = static_cast<long>((bytes[at] << 8) | bytes[at + 1]) - 2;
    size_t p = at + 2;
    while (left > 0 && p < size) {
        const uint8_t slot = bytes[p];
        if ((slot >> 4) > 1 || (slot & 15) > 3) return true;
        // Past the end the library reads zeros: a cut table counts what it has.
        size_t codes = 0;
        for (size_t i = 1; i <= 16 && p + i < size; ++i) codes += bytes[p + i];
        if (codes > kCodeRoom) return false;
        p += 17 + codes;
        left -= static_cast<long>(17 + codes);
    }
    return true;
}

}  // namespace

bool JpegTablesFit(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr) return true;
    // Only bytes that start as a JPEG does (0xFF, any more 0xFF, then 0xD8) are read as one: in
    // any other file (packed PNG data) the pair is only chance.
    size_t start = 0;
    while (start < size && bytes[start] == 0xFF) ++start;
    if (start == 0 || start >= size || bytes[start] != 0xD8) return true;
    for (size_t i = 0; i + 1 < size; ++i) {
        const void* found = std::memchr(bytes + i, 0xFF, size - 1 - i);
        if (found == nullptr) break;
        i = static_cast<size_t>(static_cast<const uint8_t*>(found) - bytes);
        if (bytes[i + 1] == 0xC4 && !SegmentFits(bytes, size, i + 2)) return false;
    }
    return true;
}

}  // namespace QRV::Platform
