#include "engine/platform/jpeg_tables_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/image_decoder.h"
#include "tests/engine/platform/test_images.h"

namespace QRV::Platform {
namespace {

// A DHT segment of one table whose 16 counts are given, with as many values as they add up to
// (cut after `keep` bytes of the table when keep is not 0), after a start of image.
std::vector<uint8_t> Segment(const std::vector<uint8_t>& counts, size_t keep = 0) {
    size_t codes = 0;
    for (uint8_t count : counts) codes += count;
    std::vector<uint8_t> table = {0x10};  // class 1 (AC), slot 0
    table.insert(table.end(), counts.begin(), counts.end());
    table.resize(table.size() + codes, 0x01);
    if (keep != 0) table.resize(keep);
    const size_t length = 2 + 1 + 16 + codes;
    std::vector<uint8_t> out;
    TestImages::Put(out, {0xFF, 0xD8, 0xFF, 0xC4, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    for (uint8_t byte : table) out.push_back(byte);
    return out;
}

// Tables of up to 256 codes are what the library has room for; one more, in a whole segment or
// in one cut at the end of the bytes (where the library reads zeros), is refused before it reads
// them, and so is such a segment anywhere in a file that is otherwise a picture. Bytes that do not
// start as a JPEG are never read as one: the pair in them is chance, and they pass.
TEST(JpegTablesCheckTest, TablesOfMoreThan256CodesAreRefused) {
    std::vector<uint8_t> full(16, 0);
    full[7] = 255;
    full[8] = 1;  // 256
    std::vector<uint8_t> over = full;
    over[9] = 1;  // 257
    std::vector<uint8_t> many(16, 200);  // 3200
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool fits;
    };
    const Case cases[] = {
        {"256 codes", Segment(full), true},
        {"257 codes", Segment(over), false},
        {"3200 codes", Segment(many), false},
        {"cut after its counts", Segment(many, 17), false},
        {"cut within its counts", Segment(many, 4), false},
        {"a class the library stops at", [&] { auto b = Segment(many); b[6] = 0x20; return b; }(), true},
        {"no segment", {0xFF, 0xD8, 0xFF, 0xD9}, true},
        {"fill bytes before the start", [&] { auto b = Segment(many); b.insert(b.begin(), 0xFF); return b; }(), false},
        {"not a JPEG's start", [&] { auto b = Segment(many); b[1] = 0x50; return b; }(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JpegTablesFit(c.bytes.data(), c.bytes.size()), c.fits) << c.name;
    }

    std::vector<uint8_t> rgb(8 * 8 * 4, 0x80);
    std::vector<uint8_t> picture = TestImages::Encode(TestImages::Format::Jpeg, 8, 8, rgb);
    ASSERT_TRUE(JpegTablesFit(picture.data(), picture.size()));
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(picture.data(), picture.size(), image));
    // The same picture with a table of one code too many in front of its first one (the library
    // would read the size past it).
    const std::vector<uint8_t> forged = Segment(over);
    picture.insert(picture.begin() + 2, forged.begin() + 2, forged.end());
    uint32_t width = 0, height = 0;
    EXPECT_FALSE(ReadImageSize(picture.data(), picture.size(), width, height));
    EXPECT_FALSE(DecodeImage(picture.data(), picture.size(), image));
}

}  // namespace
}  // namespace QRV::Platform
