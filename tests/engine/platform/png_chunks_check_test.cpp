#include "engine/platform/png_chunks_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/image_decoder.h"
#include "tests/engine/platform/test_images.h"

namespace QRV::Platform {
namespace {

// A chunk of the given type holding `length` zero bytes (the check value is not read).
std::vector<uint8_t> Chunk(const char* type, uint32_t length) {
    std::vector<uint8_t> out;
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(length >> shift));
    for (size_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(type[i]));
    out.resize(out.size() + length + 4, 0);
    return out;
}

std::vector<uint8_t> Png(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const auto& chunk : chunks)
        for (const uint8_t byte : chunk) out.push_back(byte);
    return out;
}

// An empty IDAT before any image data is refused before the library reads it; one after data,
// no IDAT at all, a walk cut short and bytes that are no PNG pass (the library copes with those).
// The file a fuzzer found (a 4 x 4 picture whose only IDAT is empty) decodes to nothing.
TEST(PngChunksCheckTest, AnEmptyDataChunkBeforeAnyDataIsRefused) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool fits;
    } cases[] = {
        {"empty first IDAT", Png({Chunk("IHDR", 13), Chunk("IDAT", 0), Chunk("IEND", 0)}), false},
        {"empty IDAT after another chunk", Png({Chunk("IHDR", 13), Chunk("tEXt", 5), Chunk("IDAT", 0)}), false},
        {"empty IDAT after data", Png({Chunk("IHDR", 13), Chunk("IDAT", 3), Chunk("IDAT", 0)}), true},
        {"no IDAT before IEND", Png({Chunk("IHDR", 13), Chunk("IEND", 0), Chunk("IDAT", 0)}), true},
        {"a chunk longer than the bytes", Png({Chunk("IHDR", 13), {0, 0, 1, 0, 't', 'E', 'X', 't'}}), true},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 'I', 'D', 'A', 'T'}, true},
        {"a picture", TestImages::SolidPng(3, 2, 1, 2, 3, 4), true},
    };
    for (const auto& c : cases) EXPECT_EQ(PngDataChunksFit(c.bytes.data(), c.bytes.size()), c.fits) << c.name;

    const std::vector<uint8_t> found = {0x89, 0x50, 0x4e, 0x47, 0xd,  0xa,  0x1a, 0xa,  0x0,  0x0,  0x0,
                                        0xd,  0x49, 0x48, 0x44, 0x52, 0x0,  0x0,  0x0,  0x4,  0x0,  0x0,
                                        0x0,  0x4,  0x8,  0x6,  0x0,  0x0,  0x0,  0xa9, 0xf1, 0x9e, 0x7e,
                                        0x0,  0x0,  0x0,  0x0,  0x49, 0x44, 0x41, 0x54, 0x42, 0x60, 0x82};
    DecodedImage image;
    EXPECT_FALSE(DecodeImage(found.data(), found.size(), image, 0));
    EXPECT_EQ(image.width, 0u);
}

}  // namespace
}  // namespace QRV::Platform
