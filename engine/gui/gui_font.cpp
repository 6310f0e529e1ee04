/*
 * Reads a BMFont description into a map of glyphs keyed by character code and draws text one glyph
 * at a time through a single owned quad. Load fills the map, and PlaceGlyphs turns each glyph's
 * pixel box into texture fractions; SetTexture runs PlaceGlyphs again when the bound texture's
 * size changes. Measuring and drawing both resolve characters through FindGlyph, so a missing
 * character costs the width of '?'. Alignment moves each line by its own width and the whole block
 * by its line count. DrawText and DrawTextF both end in DrawTextClipped, with a box spanning the
 * whole int32 range.
 */
#include "engine/gui/gui_font.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "engine/core/format_wide.h"
#include "engine/core/trace_hook.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/named_texture.h"
#include "engine/graphics/texture.h"
#include "engine/resources/hot_spot.h"

namespace QRV {

namespace {

// A zero pixel size would make PlaceGlyphs divide by zero; 1 keeps the fractions finite, equal to
// the pixel coordinates.
float TextureExtent(uint32_t pixels) { return pixels > 0 ? static_cast<float>(pixels) : 1.0f; }

// Line feeds plus one: an empty text counts 1, "a\nb" counts 2, and "a\n" also counts 2, so a
// trailing line feed adds an empty line to the block's height.
size_t LineCount(const wchar_t* text) {
    size_t lines = 1;
    for (const wchar_t* c = text; *c != 0; ++c) {
        if (*c == L'\n') ++lines;
    }
    return lines;
}

}  // namespace

// Load zeroes letter spacing itself; line spacing is zeroed only here, so a later Load keeps the
// line spacing the owner set.
JC_GUI_FONT::JC_GUI_FONT(const pugi::xml_node& font, JS_TEXTURE* texture) {
    Load(font, texture);
    letterSpacing = 0;
    lineSpacing = 0;
}

JC_GUI_FONT::~JC_GUI_FONT() { delete glyphQuad; }

int32_t JC_GUI_FONT::Load(const pugi::xml_node& font, JS_TEXTURE* texture) {
    lineHeight = font.child("common").attribute("lineHeight").as_int();
    letterSpacing = 0;

    // Each Load makes a new quad, so a colour given earlier with SetColor does not carry over.
    delete glyphQuad;
    glyphQuad = new JC_MESH();
    if (texture != nullptr) glyphQuad->SetWholeTexture(texture);
    // Without a texture the divisors are 1, and the fractions stay pixel values until SetTexture
    // brings a real one.
    textureWidth = texture != nullptr ? TextureExtent(texture->width) : 1.0f;
    textureHeight = texture != nullptr ? TextureExtent(texture->height) : 1.0f;

    glyphs.clear();
    glyphCount = 0;
    // Only element children of "chars" are read. glyphCount counts every element read, duplicates
    // included, so two <char id="65"> give glyphCount 2 but one map entry.
    for (const pugi::xml_node& element : font.child("chars").children()) {
        if (element.type() != pugi::node_element) continue;
        JS_GUI_GLYPH glyph;
        glyph.code = element.attribute("id").as_int();
        glyph.x = element.attribute("x").as_int();
        glyph.y = element.attribute("y").as_int();
        glyph.width = element.attribute("width").as_int();
        glyph.height = element.attribute("height").as_int();
        glyph.xoffset = element.attribute("xoffset").as_int();
        glyph.yoffset = element.attribute("yoffset").as_int();
        glyph.xadvance = element.attribute("xadvance").as_int();
        glyphs.insert_or_assign(glyph.code, glyph);
        ++glyphCount;
    }
    PlaceGlyphs();
    // On failure the hot spot and alignment stay as they were; with an empty map FindGlyph returns
    // null, so nothing is drawn or measured.
    if (glyphs.empty()) return -1;
    glyphQuad->SetHotSpot(HS_MID);
    alignment = 0;
    return 1;
}

void JC_GUI_FONT::PlaceGlyphs() {
    for (auto& [code, glyph] : glyphs) {
        // Example: x 32 and width 16 on a 256-wide texture give u0 0.125 and u1 0.1875.
        glyph.u0 = static_cast<float>(glyph.x) / textureWidth;
        glyph.v0 = static_cast<float>(glyph.y) / textureHeight;
        glyph.u1 = static_cast<float>(glyph.x + glyph.width) / textureWidth;
        glyph.v1 = static_cast<float>(glyph.y + glyph.height) / textureHeight;
    }
}

void JC_GUI_FONT::SetTexture(JS_TEXTURE* texture) {
    if (glyphQuad == nullptr) return;
    if (!IsRealTexture(texture)) {
        // Released: nothing is drawn until a real texture comes back.
        glyphQuad->texture = NoTexture();
        return;
    }
    glyphQuad->texture = texture;
    const float width = TextureExtent(texture->width);
    const float height = TextureExtent(texture->height);
    // Fractions are recomputed only on a size change, so binding the same texture again after a
    // release leaves the glyphs as they are.
    if (width != textureWidth || height != textureHeight) {
        textureWidth = width;
        textureHeight = height;
        PlaceGlyphs();
    }
}

void JC_GUI_FONT::SetColor(uint32_t argb) {
    if (glyphQuad != nullptr) SetMeshColor(glyphQuad, argb);
}

const JS_GUI_GLYPH* JC_GUI_FONT::FindGlyph(wchar_t c) const {
    // reportedMissing is mutable so that this const lookup can remember the codes it has reported;
    // the list is searched linearly and grows by one per distinct missing code. A line feed is
    // never reported.
    auto found = glyphs.find(static_cast<int32_t>(c));
    if (found == glyphs.end()) {
        const auto code = static_cast<int32_t>(c);
        if (c != L'\n' && GetTraceHook() != nullptr &&
            std::find(reportedMissing.begin(), reportedMissing.end(), code) == reportedMissing.end()) {
            reportedMissing.push_back(code);
            ReportTrace(TraceReport::MissingGlyph, CodePointName(static_cast<uint32_t>(code)), name);
        }
        // The fallback; when '?' is absent too, found stays at end and null is returned.
        found = glyphs.find(static_cast<int32_t>(L'?'));
    }
    return found == glyphs.end() ? nullptr : &found->second;
}

int32_t JC_GUI_FONT::GetAdvance(wchar_t c) const {
    const JS_GUI_GLYPH* glyph = FindGlyph(c);
    return glyph != nullptr ? glyph->xadvance : 0;
}

// INT64_MAX is never reached, so the whole first line is measured.
int32_t JC_GUI_FONT::GetLineWidth(const wchar_t* text) const { return GetLineWidthUpTo(text, INT64_MAX); }

int32_t JC_GUI_FONT::GetLineWidthUpTo(const wchar_t* text, int64_t limit) const {
    if (text == nullptr || glyphQuad == nullptr) return 0;
    const float scale = glyphQuad->transform->scaleX;
    float width = 0.0f;
    // The test runs before each character, so measuring stops once the width has passed limit, and
    // the result is then some width above it rather than the line's.
    for (const wchar_t* c = text; *c != 0 && *c != L'\n' && static_cast<double>(width) <= static_cast<double>(limit);
         ++c) {
        // Measured as drawn: a missing character takes the place of the '?' it shows as.
        const JS_GUI_GLYPH* glyph = FindGlyph(*c);
        // A glyph with no positive advance adds nothing, letter spacing included.
        if (glyph == nullptr || glyph->xadvance <= 0) continue;
        // The running total is truncated after each glyph. Example: scale 1.5, letter spacing 0,
        // advances 7 and 7: the width becomes trunc(10.5) = 10, then trunc(10.5 + 10) = 20, not
        // 21.
        width = std::trunc(static_cast<float>(letterSpacing + glyph->xadvance) * scale + width);
    }
    return static_cast<int32_t>(width);
}

int32_t JC_GUI_FONT::HorizontalOffset(int32_t lineWidth) const {
    switch (alignment) {
        case 1:
        case 4:
        case 7: return -(lineWidth / 2);
        case 2:
        case 5:
        case 8: return -lineWidth;
        default: return 0;
    }
}

// The block height is lineHeight times lines; lineSpacing is not added here. Example: line height
// 20, three lines, alignment 4: -30.
int32_t JC_GUI_FONT::VerticalOffset(int32_t lines) const {
    const int32_t height = lineHeight * lines;
    switch (alignment) {
        case 3:
        case 4:
        case 5: return static_cast<int32_t>(static_cast<float>(height) * -0.5f);
        // The lower row ends on the anchor, as the upper row starts on it.
        case 6:
        case 7:
        case 8: return -height;
        default: return 0;
    }
}

int32_t JC_GUI_FONT::DrawGlyph(wchar_t c, int32_t x, int32_t y) {
    const JS_GUI_GLYPH* glyph = FindGlyph(c);
    if (glyph == nullptr || glyphQuad == nullptr) return 0;
    // Only the vertical offset is scaled by the quad. x and xoffset are added unscaled, and the
    // advance returned is the unscaled xadvance.
    const float top = static_cast<float>(glyph->yoffset) * glyphQuad->transform->scaleY + static_cast<float>(y);
    glyphQuad->DrawRegionAt(glyph->u0, glyph->v0, glyph->u1, glyph->v1, glyph->width, glyph->height,
                            static_cast<float>(x + glyph->xoffset), top);
    return glyph->xadvance;
}

// The default clip spans the whole int32 range, so only the alignment applies.
void JC_GUI_FONT::DrawText(int32_t x, int32_t y, const wchar_t* text) { DrawTextClipped(x, y, text, JS_GUI_CLIP{}); }

void JC_GUI_FONT::DrawTextClipped(int32_t x, int32_t y, const wchar_t* text, const JS_GUI_CLIP& box) {
    if (text == nullptr || glyphQuad == nullptr || !IsRealTexture(glyphQuad->texture)) return;
    const float scaleX = glyphQuad->transform->scaleX;
    const float scaleY = glyphQuad->transform->scaleY;
    // Computed in 64 bits because the default box gives INT32_MAX - INT32_MIN = 4294967295, which
    // int32 cannot hold.
    const int64_t boxWidth = int64_t{box.right} - box.left;
    // Computed once, from the line count of the whole text.
    const int32_t dy = VerticalOffset(static_cast<int32_t>(LineCount(text)));
    const wchar_t* c = text;
    for (int32_t line = 0;; ++line) {
        const int32_t top = (lineHeight + lineSpacing) * line + dy + y;
        // Lines only go down: this one and every later one lie below the box.
        if (top > box.bottom) return;
        // Measured only until it passes the box width; beyond that, all the code below needs to
        // know is that the line is too wide.
        const int32_t width = GetLineWidthUpTo(c, boxWidth);
        // A left-aligned line keeps its start; another too wide for the box starts at its left edge.
        const int32_t offset = HorizontalOffset(width);
        const float start =
            width > boxWidth && offset != 0 ? static_cast<float>(box.left) : static_cast<float>(x + offset);
        // The pen stays a float, and each glyph's left is truncated from start plus pen, so scaled
        // fractional advances add up without loss.
        float pen = 0.0f;
        for (; *c != 0 && *c != L'\n'; ++c) {
            const JS_GUI_GLYPH* glyph = FindGlyph(*c);
            // A character with neither its own glyph nor '?' takes no room.
            if (glyph == nullptr) continue;
            const auto left = static_cast<int32_t>(std::trunc(start + pen));
            const float glyphLeft = static_cast<float>(left + glyph->xoffset);
            // Glyphs only move right, so the first one crossing the right edge ends the line; the
            // loop below skips the rest of it.
            if (glyphLeft + static_cast<float>(glyph->width) * scaleX > static_cast<float>(box.right)) break;
            const float glyphTop = static_cast<float>(glyph->yoffset) * scaleY + static_cast<float>(top);
            // A glyph partly outside on the left, top or bottom is not drawn but still advances
            // the pen, so later glyphs keep their places.
            if (glyphLeft >= static_cast<float>(box.left) && glyphTop >= static_cast<float>(box.top) &&
                glyphTop + static_cast<float>(glyph->height) * scaleY <= static_cast<float>(box.bottom)) {
                DrawGlyph(*c, left, top);
            }
            if (glyph->xadvance != 0) pen += static_cast<float>(letterSpacing + glyph->xadvance) * scaleX;
        }
        while (*c != 0 && *c != L'\n') ++c;
        if (*c == 0) return;
        // Past the line feed, to the start of the next line.
        ++c;
    }
}

// Positions are truncated toward zero. wideBuffer belongs to the font, so each call overwrites the
// last result; an empty result draws nothing.
void JC_GUI_FONT::DrawTextF(float x, float y, const wchar_t* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    FormatWideV(wideBuffer, kBufferCapacity, format, args);
    va_end(args);
    if (wideBuffer[0] == 0) return;
    DrawText(static_cast<int32_t>(x), static_cast<int32_t>(y), wideBuffer);
}

}  // namespace QRV
