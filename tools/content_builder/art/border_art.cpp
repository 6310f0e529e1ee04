/*
 * Draws the two border sprites and writes them along with the data descriptions file, which also
 * carries the purchase overlay's description. The tile is an opaque band colour with rounded dots
 * on alternating cells, and the line is a plain opaque square. Each sprite's key in the XML is
 * built from the same theme folder and file name as the path it is written to.
 */
#include "tools/content_builder/art/border_art.h"

#include "tools/content_builder/art/purchase_overlay.h"
#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/paint/canvas.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {

TextureImage DrawBorderTile() {
    const Theme::BorderArtTheme& t = Theme::kBorderArt;
    Canvas canvas(t.tileSide, t.tileSide);
    // A distance of -1 everywhere puts every pixel inside the shape, which gives the tile a fully
    // opaque base.
    canvas.FillShape([&](float, float) { return -1.0f; }, t.band, 1.0f);
    // Each dot sits inside its own cell, so nothing crosses the tile's edge and the tile repeats.
    const float cell = static_cast<float>(t.tileSide) / static_cast<float>(t.cells);
    const float half = t.dotSide * 0.5f;
    for (int row = 0; row < t.cells; ++row) {
        // Starting at row % 2 and stepping by two makes a checkerboard: row 0 uses columns 0, 2, 4
        // and row 1 uses columns 1, 3, 5. With tileSide 24 and 4 cells, each cell is 6, so the
        // row-0 dots are centred at x 3 and 15.
        for (int column = row % 2; column < t.cells; column += 2) {
            const float cx = (static_cast<float>(column) + 0.5f) * cell, cy = (static_cast<float>(row) + 0.5f) * cell;
            canvas.FillShape(
                [&](float x, float y) {
                    return RoundedRectDistance(x, y, cx - half, cy - half, cx + half, cy + half, t.dotRadius);
                },
                t.dot, t.dotAlpha);
        }
    }
    return {canvas.Width(), canvas.Height(), canvas.ToRgba8()};
}

TextureImage DrawBorderLine() {
    const Theme::BorderArtTheme& t = Theme::kBorderArt;
    Canvas canvas(t.lineSide, t.lineSide);
    canvas.FillShape([&](float, float) { return -1.0f; }, t.line, 1.0f);
    return {canvas.Width(), canvas.Height(), canvas.ToRgba8()};
}

std::string DataDescriptionsXml() {
    const Theme::BorderArtTheme& t = Theme::kBorderArt;
    auto sprite = [&](std::string_view element, std::string_view file) {
        // Each sprite element gets its escaped file key and an upper-left hot spot.
        return "    <" + std::string(element) + ">\n      <FILE>" + XmlEscape(ResourceKey(t.folder, file)) +
               "</FILE>\n      <HOT_SPOT>HS_UL</HOT_SPOT>\n    </" + std::string(element) + ">\n";
    };
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <ear>\n" + sprite("ear_tile", t.tileFile) +
           sprite("ear_line", t.lineFile) + "  </ear>\n" + PurchaseOverlayXml() + "</data>\n";
}

void BuildBorderArt(OutputTree& out) {
    const Theme::BorderArtTheme& t = Theme::kBorderArt;
    out.Write(RunPath(t.folder, t.tileFile), EncodeTexture(DrawBorderTile()));
    out.Write(RunPath(t.folder, t.lineFile), EncodeTexture(DrawBorderLine()));
    // The descriptions file goes into the data folder, not into the theme's art folder.
    out.Write(RunPath(Rules::kDataFolder, Rules::kDataDescriptions), DataDescriptionsXml());
}

}  // namespace ContentBuilder
