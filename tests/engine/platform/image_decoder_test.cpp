#include "engine/platform/image_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/test_images.h"

namespace QRV::Platform {
namespace {

using TestImages::Format;

constexpr int kSide = 16;
// One colour per quadrant (large, so that JPEG keeps them): top-left, top-right, bottom-left,
// bottom-right. The last one is half transparent.
constexpr std::array<std::array<uint8_t, 4>, 4> kQuadrants = {{
    {255, 0, 0, 255},
    {0, 255, 0, 255},
    {0, 0, 255, 255},
    {200, 100, 50, 128},
}};

std::vector<uint8_t> QuadrantImage() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const auto& c = kQuadrants[(y >= kSide / 2 ? 2 : 0) + (x >= kSide / 2 ? 1 : 0)];
            rgba.insert(rgba.end(), c.begin(), c.end());
        }
    }
    return rgba;
}

const uint8_t* PixelAt(const DecodedImage& image, int x, int y) {
    return image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
}

TEST(ImageDecoderTest, DecodesEachFormatToRgbaTopRowFirst) {
    struct Case {
        Format format;
        const char* name;
        int tolerance;    // lossy formats come back close, not equal
        bool keepsAlpha;  // JPEG has no alpha: it reads as opaque
    };
    const Case cases[] = {
        {Format::Png, "png", 0, true},
        {Format::Tga, "tga", 0, true},
        {Format::Bmp, "bmp", 0, true},
        {Format::Jpeg, "jpeg", 12, false},
    };
    const std::vector<uint8_t> source = QuadrantImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = TestImages::Encode(c.format, kSide, kSide, source);
        ASSERT_FALSE(file.empty());

        DecodedImage image;
        ASSERT_TRUE(DecodeImage(file.data(), file.size(), image));
        EXPECT_EQ(image.width, 16u);
        EXPECT_EQ(image.height, 16u);
        ASSERT_EQ(image.pixels.size(), 16u * 16u * 4u);

        const int probes[4][2] = {{3, 3}, {12, 3}, {3, 12}, {12, 12}};
        for (int q = 0; q < 4; ++q) {
            const uint8_t* p = PixelAt(image, probes[q][0], probes[q][1]);
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(p[channel], kQuadrants[q][channel], c.tolerance)
                    << "quadrant " << q << " channel " << channel;
            }
            // Straight alpha: the half-transparent colour is not multiplied by its alpha.
            EXPECT_EQ(p[3], c.keepsAlpha ? kQuadrants[q][3] : 255) << "quadrant " << q;
        }
    }
}

TEST(ImageDecoderTest, RejectsWhatIsNotAReadableImage) {
    const std::vector<uint8_t> png = TestImages::SolidPng(4, 4, 1, 2, 3, 4);
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2));
    const std::vector<uint8_t> signatureOnly(png.begin(), png.begin() + 8);
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // A header that claims a picture far too wide to allocate.
    std::vector<uint8_t> forged = png;
    forged[16] = 0x00;
    forged[17] = 0x01;
    forged[18] = 0x00;
    forged[19] = 0x00;

    // Small, whole pictures of formats the game does not read (the image library knows them).
    const std::vector<uint8_t> pnm = TestImages::ClaimingPnm(4, 4);
    const std::vector<uint8_t> psd = TestImages::ClaimingPsd(4, 4);
    const std::string longNumbers = "P5 55555555555555555555 5 255\n";
    const std::vector<uint8_t> pnmLongNumbers(longNumbers.begin(), longNumbers.end());

    struct Case {
        const char* name;
        const std::vector<uint8_t>* bytes;
    };
    const Case cases[] = {{"truncated", &truncated},
                          {"signature only", &signatureOnly},
                          {"text", &text},
                          {"forged size", &forged},
                          {"pnm", &pnm},
                          {"psd", &psd},
                          {"pnm with numbers past an int", &pnmLongNumbers}};
    for (const Case& c : cases) {
        DecodedImage image;
        image.width = 7;
        EXPECT_FALSE(DecodeImage(c.bytes->data(), c.bytes->size(), image)) << c.name;
        EXPECT_EQ(image.width, 0u) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
    DecodedImage image;
    EXPECT_FALSE(DecodeImage(nullptr, 10, image));
    EXPECT_FALSE(DecodeImage(png.data(), 0, image));
}

// A few bytes whose header claims a picture of millions of pixels are refused before anything is
// allocated, in every format the game reads; so is a picture above the caller's largest side.
TEST(ImageDecoderTest, RefusesPicturesAboveThePixelBudgetOrTheLargestSide) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"bmp 16384", TestImages::ClaimingBmp(16384, 16384)},
        {"bmp 4096", TestImages::ClaimingBmp(4096, 4096)},
        {"tga 4096", TestImages::ClaimingTga(4096, 4096)},
        {"1-bit png 4096", TestImages::OneBitPng(4096, 4096)},
        {"1-bit png 16000 x 300", TestImages::OneBitPng(16000, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(ReadImageSize(c.bytes.data(), c.bytes.size(), width, height)) << "the header reads";
        DecodedImage image;
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image));
        EXPECT_TRUE(image.pixels.empty());
    }
    // Within the budget a claiming header still decodes (the missing pixels read as zeros), and a
    // real 1-bit picture does too.
    DecodedImage image;
    const std::vector<uint8_t> small = TestImages::ClaimingBmp(64, 64);
    EXPECT_TRUE(DecodeImage(small.data(), small.size(), image));
    const std::vector<uint8_t> oneBit = TestImages::OneBitPng(2048, 2048);
    ASSERT_TRUE(DecodeImage(oneBit.data(), oneBit.size(), image));
    EXPECT_EQ(image.pixels.size(), 2048u * 2048u * 4u);
    EXPECT_EQ(image.pixels.data()[0], 0);
    EXPECT_EQ(image.pixels.data()[3], 255);
    // The caller's largest side.
    const std::vector<uint8_t> png = TestImages::SolidPng(64, 32, 1, 2, 3, 4);
    EXPECT_TRUE(DecodeImage(png.data(), png.size(), image, 64));
    EXPECT_FALSE(DecodeImage(png.data(), png.size(), image, 63));
    EXPECT_TRUE(image.pixels.empty());
}

// A compressed stream holding far more than its header's pixels need is refused once it would
// take more than the decode's memory limit, however well it packs; the heaviest forms the library
// reads, and a stream a little longer than its rows, still decode within it.
TEST(ImageDecoderTest, BoundsTheMemoryOfOneDecodeByItsPixels) {
    struct Case {
        const char* name;
        uint32_t side;
        uint8_t depth;
        uint8_t colour;
        bool interlaced;
        uint64_t streamBytes;  // 0: exactly the picture's rows
        bool decodes;
    };
    const Case cases[] = {
        {"8-bit RGBA", 16, 8, 6, false, 0, true},
        {"16-bit RGBA interlaced", 512, 16, 6, true, 0, true},
        {"16-bit RGBA", 512, 16, 6, false, 0, true},
        {"8-bit grey interlaced", 512, 8, 0, true, 0, true},
        {"stream twice its rows", 16, 8, 6, false, 2 * TestImages::PngRowBytes(16, 16, 32, false), true},
        // No one request of the library passes the limit; what the decode holds at once does.
        {"800 KB of zeros for 16 x 16", 16, 8, 6, false, 800000, false},
        {"64 MiB of zeros for 16 x 16", 16, 8, 6, false, uint64_t{64} << 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t bits = c.depth * (c.colour == 6 ? 4u : 1u);
        const uint64_t stream =
            c.streamBytes != 0 ? c.streamBytes : TestImages::PngRowBytes(c.side, c.side, bits, c.interlaced);
        const std::vector<uint8_t> png =
            TestImages::ZeroStreamPng(c.side, c.side, c.depth, c.colour, c.interlaced, stream);
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(ReadImageSize(png.data(), png.size(), width, height));
        DecodedImage image;
        EXPECT_EQ(DecodeImage(png.data(), png.size(), image), c.decodes);
        EXPECT_EQ(image.pixels.size(), c.decodes ? size_t{c.side} * c.side * 4 : 0u);
    }
}

// Each PNG form (colour type, bit depth, interlace) has the budget its decoding needs: every form
// decodes at the largest size, and noise, whose file is as large as its rows, too; yet a stream
// far longer than the rows of a small picture of that form is refused.
TEST(ImageDecoderTest, EachPngFormDecodesWithinItsOwnBudget) {
    struct Case {
        const char* name;
        uint32_t side;
        uint8_t depth;
        uint8_t colour;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
        bool interlaced;
        bool noise;  // else one colour, packed small
    };
    const Case cases[] = {
        {"16-bit RGBA interlaced 520", 520, 16, 6, true, false},
        {"16-bit RGBA interlaced 1024", 1024, 16, 6, true, false},
        {"16-bit RGBA interlaced 2048", 2048, 16, 6, true, false},
        {"16-bit RGBA interlaced noise", 1024, 16, 6, true, true},
        {"16-bit RGBA noise", 1024, 16, 6, false, true},
        {"16-bit RGB interlaced", 2048, 16, 2, true, false},
        {"16-bit grey and alpha interlaced", 2048, 16, 4, true, false},
        {"16-bit grey", 2048, 16, 0, false, false},
        {"8-bit RGBA interlaced noise", 1024, 8, 6, true, true},
        {"8-bit RGB interlaced", 2048, 8, 2, true, false},
        {"8-bit grey and alpha interlaced noise", 1024, 8, 4, true, true},
        {"8-bit palette interlaced noise", 1024, 8, 3, true, true},
        {"2-bit palette", 2048, 2, 3, false, false},
        {"1-bit grey interlaced", 2048, 1, 0, true, false},
    };
    const uint32_t channels[7] = {1, 0, 3, 1, 2, 0, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t rows = TestImages::PngRowBytes(c.side, c.side, channels[c.colour] * c.depth, c.interlaced);
        const std::vector<uint8_t> png =
            c.noise ? TestImages::NoisePng(c.side, c.side, c.depth, c.colour, c.interlaced)
                    : TestImages::ZeroStreamPng(c.side, c.side, c.depth, c.colour, c.interlaced, rows);
        DecodedImage image;
        EXPECT_TRUE(DecodeImage(png.data(), png.size(), image));
        EXPECT_EQ(image.pixels.size(), size_t{c.side} * c.side * 4);

        const std::vector<uint8_t> bomb = TestImages::ZeroStreamPng(64, 64, c.depth, c.colour, c.interlaced, 8u << 20);
        EXPECT_FALSE(DecodeImage(bomb.data(), bomb.size(), image));
    }
}

TEST(ImageDecoderThreaded, DecodesConcurrentlyOnManyThreads) {
    const std::vector<uint8_t> source = QuadrantImage();
    const std::vector<uint8_t> png = TestImages::Encode(Format::Png, kSide, kSide, source);
    const std::vector<uint8_t> jpeg = TestImages::Encode(Format::Jpeg, kSide, kSide, source);
    const std::vector<uint8_t> garbage(64, 0xAB);
    const std::vector<uint8_t> cutJpeg(jpeg.begin(), jpeg.end() - 40);

    std::array<int, 4> mismatches{};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < mismatches.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                DecodedImage image;
                // Failures in between exercise the decoder's error reporting at the same time.
                if (DecodeImage(garbage.data(), garbage.size(), image)) ++mismatches[t];
                if (DecodeImage(cutJpeg.data(), cutJpeg.size(), image)) ++mismatches[t];
                if (!DecodeImage(jpeg.data(), jpeg.size(), image) || image.width != kSide) ++mismatches[t];
                if (!DecodeImage(png.data(), png.size(), image) ||
                    !std::equal(image.pixels.begin(), image.pixels.end(), source.begin(), source.end()))
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int count : mismatches) EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace QRV::Platform
