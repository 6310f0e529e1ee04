// The sprite, animation, panel, particle and font content as the engine's readers take it: every
// description loads, names files the build made, and fits the textures it names.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/graphics/animation.h"
#include "engine/graphics/bmfont_reader.h"
#include "engine/graphics/nine_part_frame.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sprite.h"
#include "tests/test_kit/rgba_image.h"
#include "tests/test_kit/temp_folder.h"
#include "tools/content_builder/art/animation_sheets.h"
#include "tools/content_builder/art/particle_effects.h"
#include "tools/content_builder/art/sample_sprites.h"
#include "tools/content_builder/fonts/font_content.h"
#include "tools/content_builder/gui/nine_part_panel.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace {

namespace fs = std::filesystem;
namespace CB = ContentBuilder;
namespace Rules = ContentBuilder::Rules;
namespace Theme = ContentBuilder::Theme;

using Image = QRV::TestKit::RgbaImage;

class ContentBuilderGraphics : public ::testing::Test {
protected:
    // Builds once for the whole suite, into one temporary folder shared by every test. The string
    // table has to be written before BuildFonts runs, because the fonts are built from the text
    // under "content".
    static void SetUpTestSuite() {
        folder = std::make_unique<QRV::TestKit::TempFolder>("quorvel-graphics-content");
        root = folder->Path();
        // A text with characters beyond ASCII: every font must draw them.
        folder->Write("content/strings/en.txt", "greeting\tCaf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve\n");
        // Every builder writes under root/run, where FileOf and LoadXml look for the output.
        CB::OutputTree out(root / "run");
        CB::BuildSampleSprites(out);
        CB::BuildAnimationSheets(out);
        CB::BuildNinePartPanel(out);
        CB::BuildParticleEffects(out);
        CB::BuildFonts((root / "content").string(), out);
    }
    // Dropping the folder removes the built files after the last test.
    static void TearDownTestSuite() { folder.reset(); }

    // "repository file" -> the file below the run folder.
    static fs::path FileOf(const std::string& key) {
        // A key that contains a space names a folder and a file. For example, "fonts a.png"
        // becomes Resources/fonts/a.png. A key without a space becomes Resources/a.png.
        const size_t blank = key.find(' ');
        return blank == std::string::npos ? root / "run" / "Resources" / key
                                          : root / "run" / "Resources" / key.substr(0, blank) / key.substr(blank + 1);
    }
    static pugi::xml_node LoadXml(pugi::xml_document& document, std::string_view folder, std::string_view file) {
        const fs::path path = root / "run" / "Resources" / folder / file;
        // This is an EXPECT, not an ASSERT, so a failed load still returns. document_element is
        // then an empty node, and the loops that follow find no children.
        EXPECT_TRUE(document.load_file(path.c_str())) << path;
        return document.document_element();
    }
    static Image LoadImage(const std::string& key) { return {QRV::TestKit::LoadRgbaImage(FileOf(key).string())}; }

    static std::unique_ptr<QRV::TestKit::TempFolder> folder;
    static fs::path root;
};
std::unique_ptr<QRV::TestKit::TempFolder> ContentBuilderGraphics::folder;
fs::path ContentBuilderGraphics::root;

// Every child of the sprites root is one sprite. All of them must load, point at a texture that
// exists, and together use each key in the list.
TEST_F(ContentBuilderGraphics, SpriteDescriptionsUseEveryKeyAndNameBuiltTextures) {
    pugi::xml_document document;
    const pugi::xml_node sprites = LoadXml(document, Rules::kTestFolder, Rules::kSpriteDescriptions);
    std::set<std::string> keys;
    int count = 0;
    for (const pugi::xml_node& element : sprites.children()) {
        SCOPED_TRACE(element.name());
        QRV::G_SPRITE sprite;
        EXPECT_TRUE(sprite.Load(element));
        EXPECT_TRUE(fs::is_regular_file(FileOf(sprite.textureName))) << sprite.textureName;
        // The names of child elements and of attributes are gathered in one set, so a key counts
        // wherever a sprite writes it.
        for (const pugi::xml_node& key : element.children()) keys.insert(key.name());
        for (const pugi::xml_attribute& attribute : element.attributes()) keys.insert(attribute.name());
        ++count;
    }
    // At least four sprites are needed, so an empty or nearly empty file does not pass the key
    // check by accident.
    EXPECT_GE(count, 4);
    for (const char* key : {"FILE", "TEXTURE", "HOT_SPOT", "POS", "TRANSFORM", "SIZE", "COLOR", "TEXEL"})
        EXPECT_TRUE(keys.count(key)) << key << " is used by no sprite";

    // The cursor description names its texture in a lower-case "file" child, which is read
    // straight from the XML rather than through a sprite loader.
    pugi::xml_document cursor;
    const std::string texture =
        LoadXml(cursor, Rules::kTestFolder, Rules::kCursorDescription).child("file").text().as_string();
    EXPECT_TRUE(fs::is_regular_file(FileOf(texture))) << texture;
}

// Each sheet divides into its grid (the quad size is the texture size over the grid) and every
// frame has content and a transparent border, so filtering never mixes in the next frame.
TEST_F(ContentBuilderGraphics, AnimationSheetsFitTheirGridsWithCleanCellBorders) {
    pugi::xml_document document;
    const pugi::xml_node animations = LoadXml(document, Rules::kTestFolder, Rules::kAnimationDescriptions);
    int count = 0;
    for (const pugi::xml_node& element : animations.children()) {
        SCOPED_TRACE(element.name());
        QRV::G_ANIMATION animation;
        ASSERT_TRUE(animation.Load(element));
        const Image sheet = LoadImage(animation.textureName);
        ASSERT_GT(sheet.width, 0);
        EXPECT_GT(animation.frameCount, 1);
        EXPECT_LE(animation.frameCount, animation.columns * animation.rows);
        EXPECT_GT(animation.fps, 0.0f);
        // The sheet must divide evenly into the grid. For example, a 128-wide sheet with 2 columns
        // gives cells 64 wide, and 130 would fail.
        ASSERT_EQ(sheet.width % animation.columns, 0);
        ASSERT_EQ(sheet.height % animation.rows, 0);
        const int cw = sheet.width / animation.columns, ch = sheet.height / animation.rows;
        for (int frame = 0; frame < animation.frameCount; ++frame) {
            // Frames run along rows. With 2 columns, frame 3 starts at x0 = cw and y0 = ch.
            const int x0 = (frame % animation.columns) * cw, y0 = (frame / animation.columns) * ch;
            int opaque = 0;
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) {
                    const uint8_t a = sheet.Alpha(x0 + x, y0 + y);
                    // Any pixel on a cell's outer ring must be fully transparent.
                    if (x == 0 || y == 0 || x == cw - 1 || y == ch - 1) {
                        ASSERT_EQ(a, 0) << "frame " << frame << " at " << x << "," << y;
                    }
                    // Only fully opaque pixels count as content, so a frame that holds nothing but
                    // faint pixels still fails.
                    opaque += a == 255;
                }
            EXPECT_GT(opaque, 0) << "frame " << frame;
        }
        ++count;
    }
    // The build is expected to make exactly two animation sheets.
    EXPECT_EQ(count, 2);
}

// The frame reader gives its attributes to places in its own order ("lt" is the right edge,
// "dr" the middle, ...): loaded through it, each place must get the piece drawn for that place,
// and neighbouring pieces must meet without a seam.
TEST_F(ContentBuilderGraphics, PanelPiecesLandInTheReadersPlacesAndMeetWithoutSeams) {
    pugi::xml_document document;
    QRV::G_FRAME9 frame;
    frame.Load(LoadXml(document, Rules::kTestFolder, Rules::kPanelDescription));
    std::array<Image, 9> piece;
    for (int place = 0; place < 9; ++place)
        piece[static_cast<size_t>(place)] = LoadImage(frame.parts[place].textureName);
    // c is the corner size and s the strip size. Each place's expected width and height follow the
    // reader's place order. Corners are c by c, horizontal strips s by c, vertical strips c by s,
    // and place 8 is s by s.
    const int c = CB::PanelCornerSize(), s = Theme::kPanel.strip;
    const int sizes[9][2] = {{c, c}, {s, c}, {c, c}, {c, s}, {c, c}, {s, c}, {c, c}, {c, s}, {s, s}};
    // Per place: a pixel on the panel (opaque) and one outside it (clear), in the piece's own corner.
    const int inside[9][2] = {{c - 1, c - 1}, {0, c - 1}, {0, c - 1}, {0, 0}, {0, 0},
                              {0, 0},         {c - 1, 0}, {c - 1, 0}, {0, 0}};
    // Place 8 has no outside pixel, so it is marked with -1 and the check below skips it.
    const int outside[9][2] = {{0, 0},     {0, 0},     {c - 1, 0}, {c - 1, 0}, {c - 1, c - 1},
                               {0, c - 1}, {0, c - 1}, {0, 0},     {-1, -1}};
    for (int place = 0; place < 9; ++place) {
        SCOPED_TRACE("place " + std::to_string(place) + " " + frame.parts[place].textureName);
        const Image& p = piece[static_cast<size_t>(place)];
        ASSERT_EQ(p.width, sizes[place][0]);
        ASSERT_EQ(p.height, sizes[place][1]);
        EXPECT_EQ(p.Alpha(inside[place][0], inside[place][1]), 255);
        if (outside[place][0] >= 0) {
            // Below 8 rather than 0, so soft edges are allowed a little leftover alpha.
            EXPECT_LT(p.Alpha(outside[place][0], outside[place][1]), 8);
        }
    }
    const Image& middle = piece[8];
    // The middle piece must be the panel fill colour at full alpha in every pixel.
    for (int i = 0; i < s * s; ++i) {
        const uint8_t* m = &middle.rgba[static_cast<size_t>(i) * 4];
        EXPECT_TRUE(m[0] == Theme::kPanel.fill.r && m[1] == Theme::kPanel.fill.g && m[2] == Theme::kPanel.fill.b &&
                    m[3] == 255);
    }

    // A stretched strip repeats one line; that line continues its corner's inner line.
    auto same = [](const uint8_t* a, const uint8_t* b) {
        for (int k = 0; k < 4; ++k)
            if (std::abs(a[k] - b[k]) > 1) return false;
        return true;
    };
    // The aliases follow the reader's place indices, not the order of the files.
    const Image &ul = piece[0], &up = piece[1], &dr = piece[4], &down = piece[5], &right = piece[3], &left = piece[7];
    for (int i = 0; i < c; ++i) {
        for (int k = 0; k < s; ++k) {
            // Row i of each strip must equal the pixel where that row or column meets the corner's
            // inner edge. The upper strip matches the last column of piece 0. The left strip
            // matches the last row of piece 0. The lower strip matches column 0 of piece 4, and
            // the right strip matches row 0 of piece 4.
            EXPECT_TRUE(same(up.At(k, i), ul.At(c - 1, i))) << "upper edge row " << i;
            EXPECT_TRUE(same(left.At(i, k), ul.At(i, c - 1))) << "left edge column " << i;
            EXPECT_TRUE(same(down.At(k, i), dr.At(0, i))) << "lower edge row " << i;
            EXPECT_TRUE(same(right.At(i, k), dr.At(i, 0))) << "right edge column " << i;
        }
    }
}

// Each child of the particles root is one effect. It must load and name a texture that was built.
TEST_F(ContentBuilderGraphics, ParticleDescriptionsLoadWithTheirTextureAndNormalBlending) {
    pugi::xml_document document;
    const pugi::xml_node particles = LoadXml(document, Rules::kTestFolder, Rules::kParticleDescriptions);
    int count = 0;
    for (const pugi::xml_node& element : particles.children()) {
        SCOPED_TRACE(element.name());
        QRV::G_PARTICLES effect;
        ASSERT_TRUE(effect.Load(element));
        EXPECT_TRUE(fs::is_regular_file(FileOf(effect.textureName))) << effect.textureName;
        // Additive dots would wash out to white on the light paper.
        EXPECT_EQ(effect.system.renderState & 0x4u, 0u);
        ++count;
    }
    // There is one description per theme effect, with none left out and none added.
    EXPECT_EQ(count, static_cast<int>(Theme::kParticles.size()));
}

// Every catalogue font reads back with a glyph for every character of the string table (and
// printable ASCII), boxes inside its atlas, and clue fonts with digits of one width.
TEST_F(ContentBuilderGraphics, CatalogueFontsCoverTheStringTableInsideTheirAtlases) {
    // Each catalogue entry names a font by its "name" attribute. It also gives the atlas image as
    // "texture" and the glyph description as "xml", and both are keys resolved by FileOf.
    pugi::xml_document catalogue;
    const pugi::xml_node fonts = LoadXml(catalogue, Rules::kFontFolder, Rules::kFontCatalogue).child("fonts");
    ASSERT_TRUE(fonts);
    // These are the same characters the suite wrote to en.txt, so the glyphs are checked against
    // the text the fonts were built from.
    const std::vector<uint32_t> needed = CB::FontCodepoints({{"greeting", "Caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve"}});
    std::set<std::string> names;
    for (const pugi::xml_node& entry : fonts.children()) {
        const std::string name = entry.attribute("name").as_string();
        SCOPED_TRACE(name);
        // set::insert returns false for a name already seen, so a repeated name fails here.
        EXPECT_TRUE(names.insert(name).second) << "repeated name";
        const Image atlas = LoadImage(entry.attribute("texture").as_string());
        pugi::xml_document description;
        ASSERT_TRUE(description.load_file(FileOf(entry.attribute("xml").as_string()).c_str()));
        QRV::JS_BMFONT_DESCRIPTION font;
        QRV::ReadBmFontDescription(description.document_element(), static_cast<uint32_t>(atlas.width),
                                   static_cast<uint32_t>(atlas.height), font);
        EXPECT_EQ(font.scaleW, atlas.width);
        EXPECT_EQ(font.scaleH, atlas.height);
        EXPECT_GT(font.lineHeight, 0);
        // Every needed code point must have a glyph.
        for (uint32_t c : needed) EXPECT_TRUE(font.glyphs.count(c)) << "no glyph " << c;
        for (const auto& [code, glyph] : font.glyphs) {
            // A texture coordinate above 1 would sample outside the atlas.
            EXPECT_LE(glyph.uRight, 1.0f) << code;
            EXPECT_LE(glyph.vBottom, 1.0f) << code;
        }
        // at('A') throws if there is no 'A' glyph, which fails the test. Otherwise the glyph's box
        // is mapped into atlas pixels, and it must hold at least one pixel with alpha above 128.
        const QRV::JS_BMFONT_GLYPH& a = font.glyphs.at('A');
        int ink = 0;
        for (uint32_t y = 0; y < a.height; ++y)
            for (uint32_t x = 0; x < a.width; ++x)
                ink += atlas.Alpha(static_cast<int>(a.uLeft * atlas.width) + static_cast<int>(x),
                                   static_cast<int>(a.vTop * atlas.height) + static_cast<int>(y)) > 128;
        EXPECT_GT(ink, 0);
        // rfind(..., 0) == 0 tests for a "clue" prefix. For those fonts, the digits '1' to '9'
        // must advance as far as '0'.
        if (name.rfind("clue", 0) == 0) {
            for (uint32_t d = '1'; d <= '9'; ++d) EXPECT_EQ(font.glyphs.at(d).xadvance, font.glyphs.at('0').xadvance);
        }
    }
    // Every font recipe in the theme must appear in the catalogue under its name.
    for (const Theme::FontRecipe& recipe : Theme::kFonts)
        EXPECT_TRUE(names.count(std::string(recipe.name))) << recipe.name;
}

}  // namespace
