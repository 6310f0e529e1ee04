#include "engine/platform/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "engine/platform/image_decoder.h"
#include "tests/engine/platform/test_images.h"

namespace QRV::Platform {
namespace {

// One scan of a progressive script: its components (0: all), band and bits.
struct Scan {
    int component;
    int first, last, high, low;
};

// A JPEG written by the system's library: `components` channels of `space`, every pixel `colour`,
// progressive through `scans` when there are any.
std::vector<uint8_t> Compress(int width, int height, J_COLOR_SPACE space, std::vector<uint8_t> colour,
                              const std::vector<Scan>& scans = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* written = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &written, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = static_cast<int>(colour.size());
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    std::vector<jpeg_scan_info> script;
    for (const Scan& s : scans) {
        jpeg_scan_info one{};
        one.comps_in_scan = s.component == 0 ? info.num_components : 1;
        for (int c = 0; c < one.comps_in_scan; ++c) one.component_index[c] = s.component == 0 ? c : s.component - 1;
        one.Ss = s.first;
        one.Se = s.last;
        one.Ah = s.high;
        one.Al = s.low;
        script.push_back(one);
    }
    if (!script.empty()) {
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), colour.begin(), colour.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(written, written + size);
    std::free(written);
    return out;
}

// A grey progressive script of `count` scans (64 to 127): the DC, then each of the 63 AC
// coefficients alone, the first count - 64 of them sent in two halves (high bits, then last bit).
std::vector<Scan> ScriptOf(int count) {
    std::vector<Scan> scans = {{0, 0, 0, 0, 0}};
    for (int k = 1; k < 64; ++k) {
        const bool split = k <= count - 64;
        scans.push_back({1, k, k, 0, split ? 1 : 0});
        if (split) scans.push_back({1, k, k, 1, 0});
    }
    return scans;
}

// A DHT segment of one AC table whose 16 counts are given, with as many values as they add up to
// (cut after `keep` bytes of the table when keep is not 0).
std::vector<uint8_t> TableSegment(const std::vector<uint8_t>& counts, size_t keep = 0) {
    size_t codes = 0;
    for (uint8_t count : counts) codes += count;
    std::vector<uint8_t> table = {0x10};
    table.insert(table.end(), counts.begin(), counts.end());
    table.resize(table.size() + codes, 0x01);
    if (keep != 0) table.resize(keep);
    const size_t length = 2 + 1 + 16 + codes;
    std::vector<uint8_t> out;
    TestImages::Put(out, {0xFF, 0xC4, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    for (uint8_t byte : table) out.push_back(byte);
    return out;
}

std::vector<uint8_t> Inserted(std::vector<uint8_t> bytes, size_t at, const std::vector<uint8_t>& more) {
    bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at), more.begin(), more.end());
    return bytes;
}

// Grey, colour and CMYK pictures all come back as opaque RGBA of the colour they hold; a
// progressive one reads like a baseline one.
TEST(JpegDecoderTest, EachColourFormReadsAsOpaqueRgba) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {"grey", Compress(24, 8, JCS_GRAYSCALE, {100}), 100, 100, 100},
        {"colour", Compress(24, 8, JCS_RGB, {200, 40, 90}), 200, 40, 90},
        {"colour, progressive",
         Compress(24, 8, JCS_RGB, {200, 40, 90},
                  {{0, 0, 0, 0, 1}, {1, 1, 63, 0, 0}, {2, 1, 63, 0, 0}, {3, 1, 63, 0, 0}, {0, 0, 0, 1, 0}}),
         200, 40, 90},
        // Stored inverted, as image tools write it: 255 is no ink; each colour is scaled by black.
        {"cmyk", Compress(24, 8, JCS_CMYK, {255, 128, 0, 200}), 200, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        ASSERT_TRUE(DecodeImage(c.file.data(), c.file.size(), image));
        ASSERT_EQ(image.width, 24u);
        ASSERT_EQ(image.height, 8u);
        ASSERT_EQ(image.pixels.size(), 24u * 8u * 4u);
        for (size_t at = 0; at < image.pixels.size(); at += 4) {
            EXPECT_NEAR(image.pixels.data()[at], c.r, 3);
            EXPECT_NEAR(image.pixels.data()[at + 1], c.g, 3);
            EXPECT_NEAR(image.pixels.data()[at + 2], c.b, 3);
            EXPECT_EQ(image.pixels.data()[at + 3], 255);
            if (HasFailure()) break;
        }
    }
}

// Damage the library would read past, or paper over with grey, refuses the picture: tables of
// more codes than a table has room for (whole, or cut at the end of the file), a scan coded with
// tables the file never defines, a cut picture, a stray marker inside the coded data, a frame
// header of another size than the decode was asked for, and bytes that only start as a JPEG does.
TEST(JpegDecoderTest, DamagedPicturesAreRefused) {
    const std::vector<uint8_t> picture = Compress(32, 32, JCS_RGB, {10, 200, 30});
    std::vector<uint8_t> full(16, 0);
    full[7] = 255;
    full[8] = 1;  // 256 codes: room for every one
    std::vector<uint8_t> over = full;
    over[9] = 1;                               // 257
    const std::vector<uint8_t> many(16, 200);  // 3200
    size_t scanHeader = 0;
    for (size_t i = 0; i + 1 < picture.size(); ++i) {
        if (picture[i] == 0xFF && picture[i + 1] == 0xDA) scanHeader = i;
    }
    ASSERT_NE(scanHeader, 0u);
    const size_t scanData = scanHeader + 2 + (size_t{picture[scanHeader + 2]} << 8 | picture[scanHeader + 3]);
    // The scan's first component coded with tables of a slot the file never fills (the image
    // library would decode with whatever its memory held).
    std::vector<uint8_t> missingTables = picture;
    missingTables[scanHeader + 6] = 0x33;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool headerReads;
    };
    const Case cases[] = {
        {"a table of 257 codes", Inserted(picture, 2, TableSegment(over)), false},
        {"a table of 3200 codes", Inserted(picture, 2, TableSegment(many)), false},
        {"a table cut at the end", Inserted({0xFF, 0xD8}, 2, TableSegment(many, 17)), false},
        {"cut in its coded data",
         std::vector<uint8_t>(picture.begin(),
                              picture.begin() + static_cast<ptrdiff_t>((scanData + picture.size()) / 2)),
         true},
        {"cut before its end marker", std::vector<uint8_t>(picture.begin(), picture.end() - 2), true},
        {"coded with tables it never defines", missingTables, true},
        {"a stray restart marker", Inserted(picture, (scanData + picture.size()) / 2, {0xFF, 0xD3}), true},
        {"only a start", {0xFF, 0xD8}, false},
        {"a start and an end", {0xFF, 0xD8, 0xFF, 0xD9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t width = 0, height = 0;
        EXPECT_EQ(ReadImageSize(c.bytes.data(), c.bytes.size(), width, height), c.headerReads);
        DecodedImage image;
        image.width = 7;
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image));
        EXPECT_EQ(image.width, 0u);
        EXPECT_TRUE(image.pixels.empty());
    }
    // The same picture whole, with a table of exactly 256 codes in front, reads.
    const std::vector<uint8_t> roomy = Inserted(picture, 2, TableSegment(full));
    DecodedImage image;
    EXPECT_TRUE(DecodeImage(roomy.data(), roomy.size(), image));
    PixelBuffer pixels;
    EXPECT_TRUE(DecodeJpeg(picture.data(), picture.size(), 32, 32, 1 << 20, pixels));
    // Asked for another size than its header's, it is refused.
    EXPECT_FALSE(DecodeJpeg(picture.data(), picture.size(), 31, 32, 1 << 20, pixels));
    EXPECT_FALSE(DecodeJpeg(picture.data(), picture.size(), 32, 33, 1 << 20, pixels));
    EXPECT_TRUE(pixels.empty());
}

// A progressive picture keeps every coefficient until its last scan: that buffer counts against
// the decode's memory limit. And a stream of more scans than any real picture has is refused
// before the decoder redoes the whole picture for each.
TEST(JpegDecoderTest, MemoryAndScansAreBounded) {
    const std::vector<uint8_t> progressive = Compress(256, 256, JCS_GRAYSCALE, {77}, ScriptOf(64));
    // 256 x 256 grey: 1024 blocks of 64 two-byte coefficients.
    constexpr size_t kCoefficients = 1024 * 64 * 2;
    PixelBuffer pixels;
    EXPECT_TRUE(DecodeJpeg(progressive.data(), progressive.size(), 256, 256, 2 * kCoefficients, pixels));
    EXPECT_FALSE(DecodeJpeg(progressive.data(), progressive.size(), 256, 256, kCoefficients / 2, pixels));
    EXPECT_TRUE(pixels.empty());

    struct Case {
        const char* name;
        std::vector<Scan> scans;
        bool decodes;
    };
    static_assert(kMaxJpegScans >= 64 && kMaxJpegScans < 127, "the scripts below reach 64 to 127 scans");
    const Case cases[] = {
        {"64 scans", ScriptOf(64), true},
        {"as many scans as allowed", ScriptOf(kMaxJpegScans), true},
        {"one scan more", ScriptOf(kMaxJpegScans + 1), false},
        {"127 scans", ScriptOf(127), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = Compress(16, 16, JCS_GRAYSCALE, {50}, c.scans);
        DecodedImage image;
        EXPECT_EQ(DecodeImage(file.data(), file.size(), image), c.decodes);
    }
}

}  // namespace
}  // namespace QRV::Platform
