/*
 * Draws the background widgets' textures from the theme's values with the shared paint helpers.
 * The nine-patch pieces come from one panel drawn with a middle as wide as a corner and cut into a
 * 3 x 3 grid of equal squares. The line box and the list panel share one recessed-well routine and
 * differ only in size and colours. List rows, separators and page marks are each painted on a
 * canvas of their own and turned into a texture.
 */
#include "tools/content_builder/gui/gui_panels.h"

#include "tools/content_builder/gui/nine_part_panel.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/widget_paint.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

// A recessed well filling the texture but for the gutter: border, fill, and the shadow of its
// upper edge inside it.
TextureImage DrawWell(int width, int height, float radius, float border, Theme::Rgb fill, Theme::Rgb edge,
                      const Theme::SoftShadow& innerShadow) {
    // The gutter stays transparent on every side; the edge colour fills the rounded rectangle
    // inside it, and the fill, inset by border with its radius shrunk to match, then covers all
    // but a border-wide rim.
    const float g = static_cast<float>(Theme::kGuiGutter);
    const float x1 = static_cast<float>(width) - g, y1 = static_cast<float>(height) - g;
    Canvas canvas(width, height);
    canvas.FillShape([&](float x, float y) { return RoundedRectDistance(x, y, g, g, x1, y1, radius); }, edge, 1.0f);
    const Shape inner = [=](float x, float y) {
        return RoundedRectDistance(x, y, g + border, g + border, x1 - border, y1 - border, radius - border);
    };
    canvas.FillShape(inner, fill, 1.0f);
    // The inner shadow comes after the fill so that the fill does not cover it.
    PaintInnerShadow(canvas, inner, innerShadow);
    return ToTexture(canvas);
}

}  // namespace

std::array<TextureImage, 9> DrawPanel9Pieces() {
    // With a middle of c the panel is 3c square (2 x corner + middle), so nine c x c crops tile it
    // exactly: piece % 3 picks the column and piece / 3 the row, and piece 4 sits at (c, c).
    const int c = PanelCornerSize();
    const TextureImage panel = DrawPanel(c);
    std::array<TextureImage, 9> pieces;
    for (int piece = 0; piece < 9; ++piece)
        pieces[static_cast<size_t>(piece)] = CropImage(panel, (piece % 3) * c, (piece / 3) * c, c, c);
    return pieces;
}

std::string Panel9File(int piece) {
    // Rows and columns count from 1: piece 5 gives row 5 / 3 + 1 = 2 and column 5 % 3 + 1 = 3, so
    // the name ends in "2_3.png".
    return std::string(Theme::kPanel9FilePrefix) + std::to_string(piece / 3 + 1) + "_" + std::to_string(piece % 3 + 1) +
           ".png";
}

TextureImage DrawLineBox() {
    const Theme::LineBoxTheme& t = Theme::kLineBox;
    return DrawWell(t.width, t.height, t.radius, t.border, t.fill, t.edge, t.innerShadow);
}

TextureImage DrawListPanel() {
    const Theme::ListBoxTheme& t = Theme::kListBox;
    // The panel is rows x rowHeight tall, the same size as the separators' canvas, so the two
    // layers line up.
    return DrawWell(t.width, t.rows * t.rowHeight, t.radius, t.border, t.fill, t.edge, t.innerShadow);
}

TextureImage DrawListRow() {
    const Theme::ListBoxTheme& t = Theme::kListBox;
    Canvas canvas(t.width, t.rowHeight);
    // The highlight is inset from the row's edges, and its gradient runs from the shape's own top
    // to its bottom, y0 to y1.
    const float x0 = t.rowInsetX, y0 = t.rowInsetY;
    const float x1 = static_cast<float>(t.width) - t.rowInsetX, y1 = static_cast<float>(t.rowHeight) - t.rowInsetY;
    PaintGradientShape(
        canvas, [=](float x, float y) { return RoundedRectDistance(x, y, x0, y0, x1, y1, t.rowRadius); }, t.row,
        t.rowGradient, y0, y1);
    return ToTexture(canvas);
}

TextureImage DrawListSeparators() {
    const Theme::ListBoxTheme& t = Theme::kListBox;
    Canvas canvas(t.width, t.rows * t.rowHeight);
    const float x0 = t.separatorInset, x1 = static_cast<float>(t.width) - t.separatorInset;
    // Starting at row 1 draws rows - 1 lines, only between rows; with rowHeight 20 and
    // separatorWidth 1, row 1's line covers y 19 to 20.
    for (int row = 1; row < t.rows; ++row) {
        // The last pixel line of the row above, so the line stays one pixel sharp.
        const float y = static_cast<float>(row * t.rowHeight);
        canvas.FillShape(
            [&](float x, float py) { return RoundedRectDistance(x, py, x0, y - t.separatorWidth, x1, y, 0.0f); },
            t.separator, 1.0f);
    }
    return ToTexture(canvas);
}

TextureImage DrawPageMarks() {
    const Theme::PageMarksTheme& t = Theme::kPageMarks;
    // c is the centre of the first cell; the second circle sits one cell to the right, and each
    // theme size is halved because it is a diameter.
    const float c = 0.5f * static_cast<float>(t.cell);
    Canvas canvas(2 * t.cell, t.cell);
    canvas.FillShape([&](float x, float y) { return CircleDistance(x, y, c, c, 0.5f * t.current); }, t.currentColour,
                     1.0f);
    canvas.FillShape([&](float x, float y) { return CircleDistance(x, y, c + t.cell, c, 0.5f * t.other); },
                     t.otherColour, 1.0f);
    return ToTexture(canvas);
}

}  // namespace ContentBuilder
