/*
 * Draws the loading screen's background, logo, grid-fill animation sheet and title card, and
 * writes the XML that places them. Text is rasterised for only the distinct characters a string
 * needs. Glyph advances and kerning are summed the same way to measure text and to paint it. The
 * motif and the grid frames are cards of rounded cells with lines drawn over them. All sizes and
 * colours come from Theme::kLoadingScreen through T(). BuildLoadingScreen reads both fonts once,
 * writes three pictures and then the description, whose frame count comes from the same
 * GridFillFrames that sizes the sheet.
 */
#include "tools/content_builder/art/loading_screen_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_number.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/paint/canvas.h"
#include "tools/content_builder/paint/font_rasteriser.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/text_paint.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

const Theme::LoadingScreenTheme& T() { return Theme::kLoadingScreen; }

RasterFont TextFont(const std::vector<uint8_t>& ttf, int size, std::string_view text) {
    // Each byte of the text becomes a codepoint; sorting and removing duplicates asks the
    // rasteriser for each glyph once, so "LOOP" gives L, O, P.
    std::vector<uint32_t> codepoints(text.begin(), text.end());
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
    return RasteriseFont(ttf, FontStyle{"", size, std::nullopt, false}, codepoints);
}

// Linear search that returns nullptr when the font has no glyph for the codepoint; callers then
// skip the character and add no advance.
const RasterGlyph* FindGlyph(const RasterFont& font, uint32_t codepoint) {
    for (const RasterGlyph& glyph : font.glyphs)
        if (glyph.codepoint == codepoint) return &glyph;
    return nullptr;
}

// Kerning for the ordered pair, or 0 when no pair is listed.
int Kerning(const RasterFont& font, uint32_t first, uint32_t second) {
    for (const KerningPair& pair : font.kernings)
        if (pair.first == first && pair.second == second) return pair.amount;
    return 0;
}

// Measures the same way PaintText moves its pen: "AB" is advance(A) + kerning(A, B) + advance(B).
// A missing glyph adds no advance, but its kerning still counts.
int TextWidth(const RasterFont& font, std::string_view text) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) width += Kerning(font, static_cast<uint8_t>(text[i - 1]), static_cast<uint8_t>(text[i]));
        if (const RasterGlyph* glyph = FindGlyph(font, static_cast<uint8_t>(text[i]))) width += glyph->xadvance;
    }
    return width;
}

// Paints the text with its line's top at `top` and its pen starting at `left`.
void PaintText(Canvas& canvas, const RasterFont& font, std::string_view text, int left, int top, Theme::Rgb colour) {
    // One coverage value per canvas pixel is gathered across all glyphs and painted in a single
    // PaintMask, so overlapping glyph edges are not painted twice.
    std::vector<float> coverage(static_cast<size_t>(canvas.Width()) * canvas.Height(), 0.0f);
    int pen = left;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) pen += Kerning(font, static_cast<uint8_t>(text[i - 1]), static_cast<uint8_t>(text[i]));
        const RasterGlyph* glyph = FindGlyph(font, static_cast<uint8_t>(text[i]));
        if (glyph == nullptr) continue;
        for (int y = 0; y < glyph->height; ++y) {
            for (int x = 0; x < glyph->width; ++x) {
                const int cx = pen + glyph->xoffset + x, cy = top + glyph->yoffset + y;
                if (cx < 0 || cy < 0 || cx >= canvas.Width() || cy >= canvas.Height()) continue;
                float& cell = coverage[static_cast<size_t>(cy) * canvas.Width() + cx];
                // The glyph's alpha byte, the fourth of each RGBA quad, is its coverage; taking
                // the maximum keeps overlaps from going above 1.
                cell = std::max(cell, glyph->rgba[(static_cast<size_t>(y) * glyph->width + x) * 4 + 3] / 255.0f);
            }
        }
        pen += glyph->xadvance;
    }
    canvas.PaintMask(coverage, colour, 1.0f);
}

// The motif on its grid: paper cells with thin lines, ink squares for '#', inset and rounded.
void PaintMotif(Canvas& canvas, float left, float top, float cell) {
    const auto& motif = T().motif;
    // The row count sets the size in both directions, so the motif is drawn as a square of rows ×
    // rows cells.
    const float size = cell * static_cast<float>(motif.size());
    canvas.FillRoundedRect(left, top, left + size, top + size, 2.0f, T().card, 1.0f, 4);
    for (size_t row = 0; row < motif.size(); ++row) {
        for (size_t col = 0; col < motif[row].size(); ++col) {
            if (motif[row][col] != '#') continue;
            const float x = left + cell * static_cast<float>(col), y = top + cell * static_cast<float>(row);
            // Each cell is inset 1.5 pixels on every side so the grid lines drawn afterwards do
            // not cover the ink.
            canvas.FillRoundedRect(x + 1.5f, y + 1.5f, x + cell - 1.5f, y + cell - 1.5f, 2.0f, T().ink, 1.0f, 4);
        }
    }
    // N rows give N + 1 lines each way; the lines come after the cells so they sit on top.
    for (size_t i = 0; i <= motif.size(); ++i) {
        const float at = cell * static_cast<float>(i);
        // The two outer lines are heavyLine and 2 pixels wide; the inner lines are gridLine and 1
        // pixel wide.
        const bool edge = i == 0 || i == motif.size();
        const Theme::Rgb line = edge ? T().heavyLine : T().gridLine;
        const float width = edge ? 2.0f : 1.0f;
        canvas.FillShape(
            [&](float x, float y) {
                return SegmentDistance(x, y, {left + at, top}, {left + at, top + size}, width);
            },
            line, 1.0f);
        canvas.FillShape(
            [&](float x, float y) {
                return SegmentDistance(x, y, {left, top + at}, {left + size, top + at}, width);
            },
            line, 1.0f);
    }
}

// One frame of the grid with the first `filled` cells (reading order) filled.
void PaintGridFrame(Canvas& canvas, int frameLeft, int filled) {
    const float cell = static_cast<float>(T().gridCell);
    const float left = static_cast<float>(frameLeft + T().gridPad), top = static_cast<float>(T().gridPad);
    const float size = cell * static_cast<float>(T().gridCells);
    canvas.FillRoundedRect(left, top, left + size, top + size, 2.0f, T().card, 1.0f, 4);
    for (int i = 0; i < filled; ++i) {
        // Reading order: with 4 cells per row, i = 5 is column 1, row 1.
        const float x = left + cell * static_cast<float>(i % T().gridCells);
        const float y = top + cell * static_cast<float>(i / T().gridCells);
        canvas.FillRoundedRect(x + 1.5f, y + 1.5f, x + cell - 1.5f, y + cell - 1.5f, 2.0f, T().ink, 1.0f, 4);
    }
    // Every line in a frame is heavyLine and 1 pixel wide, unlike the motif's lines.
    for (int i = 0; i <= T().gridCells; ++i) {
        const float at = cell * static_cast<float>(i);
        canvas.FillShape(
            [&](float x, float y) {
                return SegmentDistance(x, y, {left + at, top}, {left + at, top + size}, 1.0f);
            },
            T().heavyLine, 1.0f);
        canvas.FillShape(
            [&](float x, float y) {
                return SegmentDistance(x, y, {left, top + at}, {left + size, top + at}, 1.0f);
            },
            T().heavyLine, 1.0f);
    }
}

// Cells times cell size, plus gridPad on both sides, matching the inset PaintGridFrame uses.
int GridFrameSide() { return T().gridCell * T().gridCells + 2 * T().gridPad; }

std::string Sprite(std::string_view element, std::string_view key, std::string_view extra) {
    // Every sprite gets the centre hot spot; `extra` is inserted as given before the closing tag.
    return "  <" + std::string(element) + ">\n    <FILE>" + XmlEscape(std::string(key)) +
           "</FILE>\n    <HOT_SPOT>HS_MID</HOT_SPOT>\n" + std::string(extra) + "  </" + std::string(element) + ">\n";
}

std::string Position(float x, float y) { return "    <POS>" + XmlNumber(x) + " " + XmlNumber(y) + "</POS>\n"; }

}  // namespace

TextureImage DrawLoadingBackground() {
    Canvas canvas(T().backgroundWidth, T().backgroundHeight);
    // A distance of -1 everywhere fills the whole canvas with paper.
    canvas.FillShape([](float, float) { return -1.0f; }, T().paper, 1.0f);
    // A soft glow: the lighter paper fading out over a wide band around the ellipse.
    const float cx = static_cast<float>(T().backgroundWidth) / 2, cy = static_cast<float>(T().backgroundHeight) / 2;
    std::vector<float> glow(static_cast<size_t>(canvas.Width()) * canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float d = EllipseDistance(x + 0.5f, y + 0.5f, cx, cy, T().glowRadiusX, T().glowRadiusY);
            // Sampled at pixel centres, 0.5 - d / 60 gives 0.5 on the ellipse edge, full glow 30
            // pixels inside (d = -30) and none 30 pixels outside (d = 30), a band 60 pixels wide.
            glow[static_cast<size_t>(y) * canvas.Width() + x] = std::clamp(0.5f - d / 60.0f, 0.0f, 1.0f);
        }
    }
    canvas.PaintMask(glow, T().glow, 1.0f);
    return {canvas.Width(), canvas.Height(), canvas.ToRgba8()};
}

TextureImage DrawLoadingLogo(const std::vector<uint8_t>& titleFont) {
    const RasterFont font = TextFont(titleFont, T().logoTitleSize, T().title);
    const int motifSide = T().logoCell * static_cast<int>(T().motif.size());
    // 8-pixel margins at both ends surround the motif, the gap and the measured title.
    const int width = 8 + motifSide + T().logoGap + TextWidth(font, T().title) + 8;
    Canvas canvas(width, T().logoHeight);
    // The motif and the text line are each centred vertically in logoHeight.
    const float top = static_cast<float>(T().logoHeight - motifSide) / 2;
    PaintMotif(canvas, 8.0f, top, static_cast<float>(T().logoCell));
    PaintText(canvas, font, T().title, 8 + motifSide + T().logoGap, (T().logoHeight - font.lineHeight) / 2, T().ink);
    return {canvas.Width(), canvas.Height(), canvas.ToRgba8()};
}

// One frame for each filled count from 0 to cells², plus one more full frame: with 3 cells that is
// 9 + 2 = 11 frames, and the last two are both full.
int GridFillFrames() { return T().gridCells * T().gridCells + 2; }

TextureImage DrawGridFillSheet() {
    const int side = GridFrameSide();
    Canvas canvas(side * GridFillFrames(), side);
    for (int frame = 0; frame < GridFillFrames(); ++frame) {
        // min caps the last frame's count at the full grid.
        PaintGridFrame(canvas, frame * side, std::min(frame, T().gridCells * T().gridCells));
    }
    return {canvas.Width(), canvas.Height(), canvas.ToRgba8()};
}

TextureImage DrawTitleCard(const std::vector<uint8_t>& titleFont, const std::vector<uint8_t>& bodyFont) {
    Canvas canvas(T().splashWidth, T().splashHeight);
    canvas.FillShape([](float, float) { return -1.0f; }, T().card, 1.0f);
    const float cell = static_cast<float>(T().cardCell);
    const float motifSide = cell * static_cast<float>(T().motif.size());
    const float centreX = static_cast<float>(T().splashWidth) / 2;
    // The motif is centred across with its top 150 pixels down; the title, rule and tagline stack
    // below it.
    PaintMotif(canvas, centreX - motifSide / 2, 150.0f, cell);

    const RasterFont title = TextFont(titleFont, T().cardTitleSize, T().title);
    // The title starts 40 pixels below the motif.
    const int titleTop = 150 + static_cast<int>(motifSide) + 40;
    // Each text is centred by subtracting half its measured width from the centre.
    PaintText(canvas, title, T().title, static_cast<int>(centreX) - TextWidth(title, T().title) / 2, titleTop, T().ink);
    // The rule sits 12 pixels below the title's line height and is 180 pixels wide and 4 high.
    const float ruleY = static_cast<float>(titleTop + title.lineHeight + 12);
    canvas.FillRoundedRect(centreX - 90.0f, ruleY, centreX + 90.0f, ruleY + 4.0f, 2.0f, T().rule, 1.0f, 4);
    const RasterFont tagline = TextFont(bodyFont, T().cardTaglineSize, T().tagline);
    // The tagline starts 24 pixels below the rule's top, in the tint colour.
    PaintText(canvas, tagline, T().tagline, static_cast<int>(centreX) - TextWidth(tagline, T().tagline) / 2,
              static_cast<int>(ruleY) + 24, T().tint);
    return {canvas.Width(), canvas.Height(), canvas.ToRgba8()};
}

std::string LoadingScreenXml() {
    // The background is placed at the centre of a 1024 by 768 screen.
    const std::string background = "    <SIZE>1024 768</SIZE>\n" + Position(512.0f, 384.0f);
    const std::string logo = Position(T().logoX, T().logoY);
    // The sheet is a single row, so grid is the frame count across by 1 down, and frames repeats
    // the count that DrawGridFillSheet draws.
    const std::string animation = Position(T().animationX, T().animationY) + "    <ANIMATION grid=\"" +
                                  std::to_string(GridFillFrames()) + " 1\" frames=\"" +
                                  std::to_string(GridFillFrames()) + "\" fps=\"" + XmlNumber(T().gridFps) +
                                  "\" loop=\"true\" flip=\"false\" ping_pong=\"false\" reverese=\"true\"/>\n";
    const Theme::Rgb paper = T().paper;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!-- The loading screen, shown while the game loads. Made by the content builder. -->\n<loading>\n" +
           Sprite("background", ResourceKey(T().folder, T().backgroundFile), background) +
           Sprite("logo", ResourceKey(Theme::kTitleArt.folder, Theme::kTitleArt.logoFile), logo) +
           Sprite("animation", ResourceKey(T().folder, T().animationFile), animation) +
           "  <splashes time_per_splash=\"" + XmlNumber(T().timePerSplash) + "\" time_fade=\"" +
           XmlNumber(T().timeFade) + "\" back_color=\"255 " + std::to_string(paper.r) + " " + std::to_string(paper.g) +
           " " + std::to_string(paper.b) + "\">\n    <splash>\n      <FILE>" +
           XmlEscape(std::string(T().folder) + "/" + std::string(T().splashFile)) +
           "</FILE>\n      <POS>512 384</POS>\n      <HOT_SPOT/>\n    </splash>\n  </splashes>\n</loading>\n";
}

void BuildLoadingScreen(OutputTree& out) {
    // Both fonts are read once here and passed to the drawings that need them.
    const std::vector<uint8_t> titleFont = ReadFontFile(Theme::kComfortaaBold, Theme::kDejaVuSansBold);
    const std::vector<uint8_t> bodyFont = ReadFontFile(Theme::kLatoRegular, Theme::kDejaVuSans);
    out.Write(RunPath(T().folder, T().backgroundFile), EncodeTexture(DrawLoadingBackground()));
    out.Write(RunPath(T().folder, T().animationFile), EncodeTexture(DrawGridFillSheet()));
    out.Write(RunPath(T().folder, T().splashFile), EncodeTexture(DrawTitleCard(titleFont, bodyFont)));
    // The description is written to the catalogue folder after its pictures.
    out.Write(RunPath(Rules::kCatalogueFolder, T().description), LoadingScreenXml());
}

}  // namespace ContentBuilder
