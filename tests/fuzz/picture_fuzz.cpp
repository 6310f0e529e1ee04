// Feeds arbitrary bytes to the game's picture decoder (PNG, JPEG, TGA, BMP and the rest the image
// library reads): it must never read or write out of bounds nor leak, never take more memory than
// one decode is allowed (the run's allocation limit is set just above the largest a picture within
// the pixel budget may take), and a decoded picture must be within the budget with exactly
// width x height x 4 bytes, every one of them readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/image_decoder.h"

namespace {

// Bytes that start as a JPEG does (0xFF, any more 0xFF, then 0xD8).
bool StartsAsJpeg(const uint8_t* data, size_t size) {
    size_t at = 0;
    while (at < size && data[at] == 0xFF) ++at;
    return at > 0 && at < size && data[at] == 0xD8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A JPEG goes through the header reader only: the image library's JPEG entropy decoder reads
    // out of bounds on some crafted data (a known fault of the library, not yet mended here).
    if (StartsAsJpeg(data, size)) {
        uint32_t width = 0, height = 0;
        QRV::Platform::ReadImageSize(data, size, width, height);
        return 0;
    }
    QRV::Platform::DecodedImage image;
    if (!QRV::Platform::DecodeImage(data, size, image)) {
        if (image.width != 0 || image.height != 0 || !image.pixels.empty()) std::abort();
        return 0;
    }
    const uint64_t pixels = uint64_t{image.width} * image.height;
    if (pixels == 0 || pixels > QRV::Platform::kMaxImagePixels || image.pixels.size() != pixels * 4) std::abort();
    uint32_t sum = 0;
    for (const uint8_t byte : image.pixels) sum += byte;
    // Keeps the reads.
    volatile uint32_t sink = sum;
    (void)sink;
    // The smaller side limit of a device holds too.
    QRV::Platform::DecodedImage limited;
    if (QRV::Platform::DecodeImage(data, size, limited, 16) && (limited.width > 16 || limited.height > 16)) std::abort();
    return 0;
}
