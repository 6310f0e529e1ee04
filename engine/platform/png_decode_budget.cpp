#include "engine/platform/png_decode_budget.h"

#include <algorithm>
#include <cstring>

namespace QRV::Platform {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The signature, then the header chunk's length and type; its data holds the width and height,
// then the bit depth, colour type, compression, filter and interlace bytes.
constexpr size_t kDepthAt = 24;
constexpr size_t kColourAt = 25;
constexpr size_t kInterlaceAt = 28;
constexpr uint8_t kPalette = 3;

// Samples a pixel of each colour type; 0 for a type the format does not define.
uint64_t Channels(uint8_t colour) {
    switch (colour) {
        case 0: return 1;  // grey
        case 2: return 3;  // RGB
        case 3: return 1;  // palette index
        case 4: return 2;  // grey and alpha
        case 6: return 4;  // RGBA
        default: return 0;
    }
}

}  // namespace

// Measured with every colour type, bit depth and interlace, pictures of noise and of one colour:
// the peak is the largest of these steps, each holding what the library has not yet let go.
size_t PngDecodeMemoryLimit(const uint8_t* bytes, size_t size, uint32_t width, uint32_t height, size_t slack) {
    if (bytes == nullptr || size <= kInterlaceAt || std::memcmp(bytes, kSignature, sizeof(kSignature)) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return 0;
    }
    const uint64_t depth = bytes[kDepthAt];
    const uint8_t colour = bytes[kColourAt];
    const bool interlaced = bytes[kInterlaceAt] != 0;
    const uint64_t channels = Channels(colour);
    if (channels == 0 || depth == 0 || depth > 16) return 0;

    const uint64_t pixels = uint64_t{width} * height;
    const uint64_t sampleBytes = depth == 16 ? 2 : 1;
    // The inflated rows: the library first makes room for a plain picture's rows (a filter byte
    // each); an interlaced picture's seven passes take a little more, and the room doubles.
    const uint64_t rows = uint64_t{height} * ((uint64_t{width} * depth + 7) / 8 * channels + 1);
    const uint64_t inflated = interlaced ? 2 * rows : rows;
    // The unfiltered picture: a palette's indices, else the samples with room for an alpha.
    const uint64_t unfilteredPixel = (colour == kPalette ? 1 : std::min<uint64_t>(channels + 1, 4)) * sampleBytes;
    const uint64_t unfiltered = pixels * unfilteredPixel;
    // An interlaced picture is put together from its passes, the largest of which is half of it.
    const uint64_t largestPass = interlaced ? uint64_t{width} * ((uint64_t{height} + 1) / 2) * unfilteredPixel : 0;
    const uint64_t rgba = pixels * 4 * sampleBytes;

    // The packed data is gathered into room that doubles as it grows: up to twice the file.
    const uint64_t inflating = 2 * uint64_t{size} + inflated;
    const uint64_t unfiltering = inflated + unfiltered + largestPass;
    const uint64_t expandingPalette = colour == kPalette ? inflated + unfiltered + pixels * 4 : 0;
    // The inflated rows are let go; the picture becomes four samples a pixel (then 8 bits each,
    // which takes less: the 16-bit picture and its half).
    const uint64_t converting = unfiltered + rgba;
    const uint64_t peak = std::max({inflating, unfiltering, expandingPalette, converting});
    return static_cast<size_t>(peak) + slack;
}

}  // namespace QRV::Platform
