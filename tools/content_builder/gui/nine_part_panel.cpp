/*
 * Draws the rounded panel and its blurred shadow on one square canvas, cuts it into nine pieces
 * and writes them out with an XML description. ShadowMargin and PanelCornerSize size the corner so
 * that the shadow, the radius and the blur all fit inside it. DrawPanel places the panel that
 * margin in from the canvas edge, and CutPanelAt returns the crops in place order.
 * BuildNinePartPanel pairs each piece with the kPanelPlaces entry at the same index, so the
 * theme's list of places must follow that order.
 */
#include "tools/content_builder/gui/nine_part_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/paint/canvas.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/soft_shadow.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

// Transparent room around the panel for its shadow.
int ShadowMargin() {
    // The largest offset's magnitude plus three sigmas, rounded up: offsets (0, 4) with sigma 2
    // give ceil(4 + 6) = 10.
    const Theme::SoftShadow& s = Theme::kPanel.shadow;
    return static_cast<int>(std::ceil(std::max(std::abs(s.offsetX), std::abs(s.offsetY)) + 3.0f * s.sigma));
}

}  // namespace

TextureImage CropImage(const TextureImage& image, int x, int y, int width, int height) {
    // Copies row by row, width x 4 bytes taken from source row y + row starting at column x; the
    // rectangle must lie inside the image.
    TextureImage piece{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int row = 0; row < height; ++row) {
        const auto from = image.rgba.begin() + (static_cast<ptrdiff_t>(y + row) * image.width + x) * 4;
        std::copy(from, from + static_cast<ptrdiff_t>(width) * 4,
                  piece.rgba.begin() + static_cast<ptrdiff_t>(row) * width * 4);
    }
    return piece;
}

int PanelCornerSize() {
    const Theme::PanelTheme& t = Theme::kPanel;
    const float offset = std::max(std::abs(t.shadow.offsetX), std::abs(t.shadow.offsetY));
    // The corner holds the margin plus the radius, offset and blur, rounded up: margin 10, radius
    // 8, offset 4 and sigma 2 give 10 + ceil(18) = 28.
    return ShadowMargin() + static_cast<int>(std::ceil(t.radius + offset + 3.0f * t.shadow.sigma));
}

TextureImage DrawPanel() { return DrawPanel(Theme::kPanel.strip); }

TextureImage DrawPanel(int middle) {
    const Theme::PanelTheme& t = Theme::kPanel;
    const int side = 2 * PanelCornerSize() + middle;
    const float m = static_cast<float>(ShadowMargin());
    const float far = static_cast<float>(side) - m;
    Canvas canvas(side, side);
    // The shadow's coverage is the panel's rectangle moved by the offsets, then blurred; it is
    // painted before the border and the fill so that both cover it.
    std::vector<float> shadow = CoverageMask(side, side, [&](float x, float y) {
        return RoundedRectDistance(x, y, m + t.shadow.offsetX, m + t.shadow.offsetY, far + t.shadow.offsetX,
                                   far + t.shadow.offsetY, t.radius);
    });
    GaussianBlur(shadow, side, side, t.shadow.sigma);
    canvas.PaintMask(shadow, t.shadow.colour, t.shadow.alpha);
    canvas.FillShape([&](float x, float y) { return RoundedRectDistance(x, y, m, m, far, far, t.radius); }, t.border,
                     1.0f);
    // The fill is inset by borderWidth and its radius shrinks by the same amount, so the border
    // keeps one width all round.
    const float b = m + t.borderWidth, bf = far - t.borderWidth;
    canvas.FillShape(
        [&](float x, float y) { return RoundedRectDistance(x, y, b, b, bf, bf, t.radius - t.borderWidth); }, t.fill,
        1.0f);
    return {side, side, canvas.ToRgba8()};
}

std::array<TextureImage, 9> CutPanel(const TextureImage& panel) {
    return CutPanelAt(panel, PanelCornerSize(), Theme::kPanel.strip);
}

std::array<TextureImage, 9> CutPanelAt(const TextureImage& panel, int c, int s) {
    // far is where the right column and the lower row of corners begin; the crops come back in the
    // place order 0 to 8.
    const int far = c + s;
    return {CropImage(panel, 0, 0, c, c),   CropImage(panel, c, 0, s, c),     CropImage(panel, far, 0, c, c),
            CropImage(panel, far, c, c, s), CropImage(panel, far, far, c, c), CropImage(panel, c, far, s, c),
            CropImage(panel, 0, far, c, c), CropImage(panel, 0, c, c, s),     CropImage(panel, c, c, s, s)};
}

std::string PanelDescriptionXml() {
    // Each attribute's value is its file's resource key in the test folder, escaped for XML, on a
    // line of its own before the closing "/>".
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<panel";
    for (const Theme::FramePlace& place : Theme::kPanelPlaces)
        xml += "\n  " + std::string(place.attribute) + "=\"" + XmlEscape(ResourceKey(Rules::kTestFolder, place.file)) +
               "\"";
    return xml + "/>\n";
}

void BuildNinePartPanel(OutputTree& out) {
    std::array<TextureImage, 9> pieces = CutPanel(DrawPanel());
    // One index selects both the piece and its kPanelPlaces file; each piece is moved into the
    // encoder.
    for (size_t place = 0; place < pieces.size(); ++place)
        out.Write(RunPath(Rules::kTestFolder, Theme::kPanelPlaces[place].file),
                  EncodeTexture(std::move(pieces[place])));
    out.Write(RunPath(Rules::kTestFolder, Rules::kPanelDescription), PanelDescriptionXml());
}

}  // namespace ContentBuilder
