#include "engine/platform/png_chunks_check.h"

#include <cstring>

namespace QRV::Platform {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t BigEndian32(const uint8_t* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

}  // namespace

bool PngDataChunksFit(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < sizeof(kSignature) || std::memcmp(bytes, kSignature, sizeof(kSignature)) != 0) {
        return true;
    }
    // Each chunk: a 4-byte length, a 4-byte type, the data and a 4-byte check value. The walk ends
    // where the library's would: at the end of the bytes or at IEND.
    size_t at = sizeof(kSignature);
    while (size - at >= 8) {
        const uint32_t length = BigEndian32(bytes + at);
        const uint8_t* type = bytes + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (length == 0) return false;  // no image data before it: the room is not made yet
            return true;                    // the room is made at the first chunk that holds data
        }
        if (length > size - at - 8) return true;  // the library stops reading there
        at += 12 + size_t{length};
        if (at > size) return true;
    }
    return true;
}

}  // namespace QRV::Platform
