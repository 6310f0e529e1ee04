/*
 * Draws the cursor arrow and writes it, along with an XML description that names the picture by
 * its resource key. The arrow's corners from Theme::kGameCursor are shifted inward and grown into
 * an outline. That outline is shadowed, then filled, then the body is filled over it.
 * BuildGameCursor writes the picture and then the description.
 */
#include "tools/content_builder/art/game_cursor.h"

#include <array>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/paint/canvas.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/widget_paint.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {

TextureImage DrawGameCursor() {
    const Theme::GameCursorTheme& t = Theme::kGameCursor;
    std::array<Point, std::tuple_size_v<decltype(t.arrow)>> arrow{};
    // Shifting every corner by outline plus tipInset keeps the grown outline at the tip tipInset
    // pixels in from the upper-left corner, where the canvas edge would otherwise clip it.
    const float inset = t.outline + t.tipInset;
    for (size_t i = 0; i < arrow.size(); ++i) arrow[i] = {t.arrow[i].x + inset, t.arrow[i].y + inset};
    const Shape body = [&](float x, float y) { return PolygonDistance(x, y, arrow); };
    // Subtracting the outline width from the distance grows the arrow by that width on every side.
    const Shape outlined = [&](float x, float y) { return body(x, y) - t.outline; };

    Canvas canvas(t.side, t.side);
    PaintDropShadow(canvas, outlined, t.shadow);
    // The outline is filled first and the body over it, which leaves an edge ring t.outline wide.
    canvas.FillShape(outlined, t.edge, 1.0f);
    canvas.FillShape(body, t.body, 1.0f);
    return ToTexture(canvas);
}

std::string GameCursorXml() {
    const Theme::GameCursorTheme& t = Theme::kGameCursor;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!-- The game cursor, drawn with its upper-left corner at the pointer. Made by the content builder. "
           "-->\n<cursor>\n  <file>" +
           XmlEscape(ResourceKey(t.folder, t.file)) + "</file>\n</cursor>\n";
}

void BuildGameCursor(OutputTree& out) {
    const Theme::GameCursorTheme& t = Theme::kGameCursor;
    out.Write(RunPath(t.folder, t.file), EncodeTexture(DrawGameCursor()));
    // The description goes to the catalogue folder, not beside the picture.
    out.Write(RunPath(Rules::kCatalogueFolder, Rules::kGameCursorDescription), GameCursorXml());
}

}  // namespace ContentBuilder
