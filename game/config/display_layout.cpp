/*
 * Pure geometry for the border art around the logical screen. It decides whether a desktop is too
 * small for a window and which way the desktop's shape leaves spare room. From that it produces
 * the tile and line draws that fill the room, and the rectangle each draw covers.
 * ClassifyDesktop's result feeds BorderDraws, and CoveredRect turns each draw's hot spot and
 * position into an area.
 */
#include "game/config/display_layout.h"

#include "engine/resources/hot_spot.h"

namespace Game {

bool DesktopForcesFullscreen(int32_t desktopWidth, int32_t desktopHeight) {
    return desktopWidth < kLogicalWidth || desktopHeight < kLogicalHeight;
}

DisplayLayout ClassifyDesktop(DisplayLayout previous, int32_t desktopWidth, int32_t desktopHeight) {
    // A zero height keeps the previous layout and avoids dividing by zero.
    if (desktopHeight == 0) return previous;
    DisplayLayout layout;
    const double byHeight = static_cast<double>(desktopHeight) / kLogicalHeight;
    const double byWidth = static_cast<double>(desktopWidth) / kLogicalWidth;
    // A desktop relatively taller than the logical screen gets bars above and below; equal ratios
    // fall to side bars.
    if (byHeight > byWidth) layout.topAndBottom = true;
    else layout.sideBars = true;
    return layout;
}

bool BordersShown(int32_t fullscreen, int32_t platformLetter) { return fullscreen != 0 || platformLetter >= 2; }

std::vector<BorderDraw> BorderDraws(const DisplayLayout& layout, int32_t desktopWidth, int32_t desktopHeight,
                                    float lineWidth, float lineHeight) {
    std::vector<BorderDraw> draws;
    // A height of zero or less gives no draws and avoids the division below.
    if (desktopHeight <= 0) return draws;
    const float w = static_cast<float>(kLogicalWidth);
    const float h = static_cast<float>(kLogicalHeight);
    if (layout.sideBars) {
        // The logical width the desktop's shape gives the logical height, beyond the screen on
        // both sides, three times over so that the letterbox is covered at any scale.
        const auto fitWidth = static_cast<int64_t>(static_cast<double>(desktopWidth) / desktopHeight * kLogicalHeight);
        // Integer halving of the excess: a fitWidth 101 wider than kLogicalWidth gives 50, so
        // tiles 150 wide. An excess of zero or less gives no tiles.
        const auto tileWidth = static_cast<float>(3 * ((fitWidth - kLogicalWidth) / 2));
        if (tileWidth > 0.0f) {
            draws.push_back({BorderPiece::Tile, tileWidth, h, QRV::HS_UL, w, 0.0f});
            draws.push_back({BorderPiece::Tile, tileWidth, h, QRV::HS_UR, 0.0f, 0.0f});
            draws.push_back({BorderPiece::Line, lineWidth, h, QRV::HS_UL, w, 0.0f});
            draws.push_back({BorderPiece::Line, lineWidth, h, QRV::HS_UR, 0.0f, 0.0f});
        }
    } else if (layout.topAndBottom) {
        // Integer halving of the spare height; the lines span the full desktop width.
        const auto tileHeight = static_cast<float>((desktopHeight - kLogicalHeight) / 2);
        if (tileHeight > 0.0f) {
            const auto lineLength = static_cast<float>(desktopWidth);
            draws.push_back({BorderPiece::Tile, w, tileHeight, QRV::HS_UL, 0.0f, h});
            draws.push_back({BorderPiece::Tile, w, tileHeight, QRV::HS_DL, 0.0f, 0.0f});
            draws.push_back({BorderPiece::Line, lineLength, lineHeight, QRV::HS_UL, 0.0f, h});
            draws.push_back({BorderPiece::Line, lineLength, lineHeight, QRV::HS_DL, 0.0f, 0.0f});
        }
    }
    return draws;
}

BorderRect CoveredRect(const BorderDraw& draw) {
    const int32_t column = QRV::HotSpotColumn(draw.hotSpot);
    const int32_t row = QRV::HotSpotRow(draw.hotSpot);
    // Column and row step the anchor by half a size: with column 2, width 100 and x 640, left is
    // 540.
    const float left = draw.x - draw.width * static_cast<float>(column) * 0.5f;
    const float top = draw.y - draw.height * static_cast<float>(row) * 0.5f;
    return {left, top, left + draw.width, top + draw.height};
}

}  // namespace Game
