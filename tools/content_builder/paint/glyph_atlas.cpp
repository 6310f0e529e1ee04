/*
 * Packs glyph boxes into one RGBA atlas. PackGlyphs orders the glyphs tallest first, then widest,
 * and tries power-of-two multiples of minSide until PackShelves produces a packing no taller than
 * it is wide. It then fills the image with transparent white and copies each glyph's rows to its
 * placement.
 */
#include "tools/content_builder/paint/glyph_atlas.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace ContentBuilder {
namespace {

// Shelf packing at one width; returns the height used (including the lower spacing) or -1 when
// a glyph is wider than the atlas.
int PackShelves(const std::vector<RasterGlyph>& glyphs, const std::vector<size_t>& order, int width, int spacing,
                std::vector<AtlasPlacement>& placements) {
    // Packing starts one spacing in from the corner. shelf holds the tallest box on the current
    // row.
    int x = spacing, y = spacing, shelf = 0;
    for (size_t i : order) {
        const RasterGlyph& g = glyphs[i];
        // Blanks take no room and keep the placement (0, 0).
        if (g.width == 0 || g.height == 0) continue;
        // A box plus the spacing on both sides must fit across the atlas at all.
        if (g.width + 2 * spacing > width) return -1;
        // The box would overrun the right edge, so a new shelf starts below the tallest box so
        // far. With spacing 1 and width 64, x 50 and a 14-wide box give 65 > 64, which starts a
        // new shelf.
        if (x + g.width + spacing > width) {
            y += shelf + spacing;
            x = spacing;
            shelf = 0;
        }
        placements[i] = {x, y};
        x += g.width + spacing;
        shelf = std::max(shelf, g.height);
    }
    return y + shelf + spacing;
}

}  // namespace

GlyphAtlas PackGlyphs(const std::vector<RasterGlyph>& glyphs, int spacing, int minSide, int maxSide) {
    std::vector<size_t> order(glyphs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The stable sort keeps the font's order among boxes of equal size, so the packing is the same
    // on every run.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (glyphs[a].height != glyphs[b].height) return glyphs[a].height > glyphs[b].height;
        return glyphs[a].width > glyphs[b].width;
    });

    GlyphAtlas atlas;
    for (int width = minSide; width <= maxSide; width *= 2) {
        std::vector<AtlasPlacement> placements(glyphs.size());
        const int used = PackShelves(glyphs, order, width, spacing, placements);
        // Rejects a width whose glyphs do not fit, or whose packing comes out taller than it is
        // wide.
        if (used < 0 || used > width) continue;
        atlas.placements = std::move(placements);
        atlas.image.width = width;
        // Rounds up to a multiple of 4: a used height of 37 becomes 40.
        atlas.image.height = (used + 3) / 4 * 4;
        break;
    }
    if (atlas.image.width == 0)
        throw std::runtime_error("the glyphs do not fit into a " + std::to_string(maxSide) + " px atlas");

    // Transparent white, so filtering at a glyph's edge never pulls in a dark fringe.
    atlas.image.rgba.assign(static_cast<size_t>(atlas.image.width) * atlas.image.height * 4, 0xFF);
    // Zeroes the alpha byte of every pixel, leaving RGB white.
    for (size_t p = 3; p < atlas.image.rgba.size(); p += 4) atlas.image.rgba[p] = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const RasterGlyph& g = glyphs[i];
        // Blanks have height 0, so nothing of theirs is copied.
        for (int row = 0; row < g.height; ++row) {
            const auto from = g.rgba.begin() + static_cast<ptrdiff_t>(row) * g.width * 4;
            const size_t to =
                (static_cast<size_t>(atlas.placements[i].y + row) * atlas.image.width + atlas.placements[i].x) * 4;
            std::copy(from, from + static_cast<ptrdiff_t>(g.width) * 4,
                      atlas.image.rgba.begin() + static_cast<ptrdiff_t>(to));
        }
    }
    return atlas;
}

}  // namespace ContentBuilder
