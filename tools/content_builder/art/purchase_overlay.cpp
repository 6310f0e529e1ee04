/*
 * Draws the pending-purchase spinner sheet and builds the XML fragment that shows it over a dimmed
 * backdrop. DrawPurchaseSpinner renders one row of `frames` cells, each holding a ring with that
 * same number of dots. PurchaseOverlayXml describes that sheet with grid "frames 1", so the dot
 * count, cell count and animation frame count all come from the one theme value.
 * BuildPurchaseOverlay only writes the picture; the XML is returned for a caller to place
 * elsewhere.
 */
#include "tools/content_builder/art/purchase_overlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_number.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/paint/canvas.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

const Theme::PurchaseOverlayTheme& T() { return Theme::kPurchaseOverlay; }

// "alpha r g b" as decimal numbers, alpha first. int{} widens each byte so the int form of
// XmlNumber is chosen.
std::string Colour(uint8_t alpha, Theme::Rgb rgb) {
    return XmlNumber(int{alpha}) + " " + XmlNumber(int{rgb.r}) + " " + XmlNumber(int{rgb.g}) + " " +
           XmlNumber(int{rgb.b});
}

}  // namespace

TextureImage DrawPurchaseSpinner() {
    const int frames = T().frames, cell = T().cell;
    Canvas sheet(frames * cell, cell);
    for (int frame = 0; frame < frames; ++frame) {
        const float cx = static_cast<float>(frame * cell) + cell * 0.5f, cy = cell * 0.5f;
        for (int dot = 0; dot < frames; ++dot) {
            // Clockwise from the top; the lit dot is `frame`, each one behind it a little fainter.
            const int behind = (frame - dot + frames) % frames;
            // tailFade^behind gives 1 for the lit dot and shrinks with each step back; minAlpha
            // keeps the oldest dots from vanishing.
            const float alpha = std::max(T().minAlpha, std::pow(T().tailFade, static_cast<float>(behind)));
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(dot) / frames;
            // Angle 0 is straight up. Since y grows downward, +sin for x and −cos for y move the
            // dots clockwise as the angle grows.
            const float x = cx + T().ringRadius * std::sin(angle), y = cy - T().ringRadius * std::cos(angle);
            sheet.FillShape([&](float px, float py) { return CircleDistance(px, py, x, y, T().dotRadius); }, T().dot,
                            alpha);
        }
    }
    return {sheet.Width(), sheet.Height(), sheet.ToRgba8()};
}

std::string PurchaseOverlayXml() {
    // Both children share this position and HS_MID, so the spinner sits in the middle of the
    // dimmed area.
    const std::string pos = "      <POS>" + XmlNumber(T().x) + " " + XmlNumber(T().y) + "</POS>\n";
    return "  <purchase>\n"
           "    <background>\n      <FILE>" +
           XmlEscape(ResourceKey(Rules::kGuiFolder, Theme::kBackdropFile)) +
           "</FILE>\n      <HOT_SPOT>HS_MID</HOT_SPOT>\n" + pos + "      <SIZE>1024 768</SIZE>\n      <COLOR>" +
           Colour(T().dimAlpha, T().dim) +
           "</COLOR>\n    </background>\n"
           "    <animation>\n      <FILE>" +
           XmlEscape(ResourceKey(T().folder, T().spinnerFile)) + "</FILE>\n      <HOT_SPOT>HS_MID</HOT_SPOT>\n" + pos +
           "      <ANIMATION grid=\"" + XmlNumber(T().frames) + " 1\" frames=\"" + XmlNumber(T().frames) + "\" fps=\"" +
           XmlNumber(T().fps) +
           "\" loop=\"true\" flip=\"false\" ping_pong=\"false\" reverese=\"true\"/>\n"
           "    </animation>\n  </purchase>\n";
}

// The XML fragment is not written here; only the sheet goes to disk.
void BuildPurchaseOverlay(OutputTree& out) {
    out.Write(RunPath(T().folder, T().spinnerFile), EncodeTexture(DrawPurchaseSpinner()));
}

}  // namespace ContentBuilder
