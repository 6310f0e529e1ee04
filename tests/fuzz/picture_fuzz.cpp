// Feeds arbitrary bytes to the game's picture decoder (PNG, JPEG, TGA, BMP and the rest the image
// libraries read): it must never read or write out of bounds nor leak, never take more memory than
// one decode is allowed (the run's allocation limit is set just above the largest a picture within
// the pixel budget may take), and a decoded picture must be within the budget with exactly
// width x height x 4 bytes, every one of them readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
    if (QRV::Platform::DecodeImage(data, size, limited, 16) && (limited.width > 16 || limited.height > 16))
        std::abort();
    return 0;
}
