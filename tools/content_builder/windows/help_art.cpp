/*
 * Draws the help pages' pictures: small boards of marked cells with clue numbers beside and above
 * them, and rows of icons. HelpBoardSize checks the board and works out its size from the margin,
 * the two clue bands and the cell grid. DrawHelpBoard paints on a canvas of that size in layers,
 * each painted over the one before: bands, cell paper, cell marks, grid lines, then clue numbers.
 * Every shape is a signed distance function passed to Canvas::FillShape, so unions are std::min of
 * distances and shrinking is adding to a distance. DrawHelpIcons lays icons out in rows, each
 * centred on the widest row.
 */
#include "tools/content_builder/windows/help_art.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>

#include "tools/content_builder/paint/canvas.h"
#include "tools/content_builder/paint/font_rasteriser.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/text_paint.h"
#include "tools/content_builder/paint/widget_paint.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

const Theme::HelpArtTheme& T() { return Theme::kHelpArt; }

// Splits a clue at single blanks, keeping only non-empty pieces, so "3 1 2" gives {"3","1","2"}
// and " 7  " gives {"7"}; an empty clue gives none. The views point into the clue, so its text
// must outlive the result.
std::vector<std::string_view> Numbers(std::string_view clue) {
    std::vector<std::string_view> numbers;
    size_t at = 0;
    while (at < clue.size()) {
        // find returns npos after the last blank; clamping to the size makes the last piece end at
        // the text's end, and at = size + 1 then ends the loop.
        const size_t blank = std::min(clue.find(' ', at), clue.size());
        if (blank > at) numbers.push_back(clue.substr(at, blank - at));
        at = blank + 1;
    }
    return numbers;
}

// The largest count of numbers in any one clue; 0 for an empty list or when every clue is blank.
size_t MostNumbers(const std::vector<std::string_view>& clues) {
    size_t most = 0;
    for (std::string_view clue : clues) most = std::max(most, Numbers(clue).size());
    return most;
}

// Room for the clue bands: left of the rows, above the columns.
int BandLeft(const HelpBoard& board) {
    // With no numbers the band and its gap vanish. Otherwise a row clue of at most three numbers
    // gives 3 * clueStep + clueGap.
    const size_t n = MostNumbers(board.rowClues);
    return n == 0 ? 0 : static_cast<int>(n) * T().clueStep + T().clueGap;
}
int BandTop(const HelpBoard& board) {
    const size_t n = MostNumbers(board.columnClues);
    return n == 0 ? 0 : static_cast<int>(n) * T().clueStep + T().clueGap;
}

// Built once, on the first call, and it holds glyphs for the ten digits only, which is why
// PaintNumber rejects every other character.
const RasterFont& ClueFont() {
    static const RasterFont font = RasteriseFont(ReadFontFile(Theme::kLatoBlack, Theme::kDejaVuSansBold),
                                                 FontStyle{"", T().clueSize, std::nullopt, true},
                                                 {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
    return font;
}

// The number centred on (cx, cy) in the clue font; a clue is digits only.
void PaintNumber(Canvas& canvas, std::string_view text, float cx, float cy, Theme::Rgb colour) {
    // Checks the whole text before painting, so a stray character throws instead of reaching a
    // font that has no glyph for it.
    for (char c : text)
        if (c < '0' || c > '9') throw std::logic_error(std::string("a clue holds '") + c + "', which is no digit");
    PaintCentredText(canvas, ClueFont(), text, cx, cy, colour);
}

// A plain rectangle from (x0, y0) to (x1, y1), drawn as a rounded rectangle of corner radius 0.
void FillRect(Canvas& canvas, float x0, float y0, float x1, float y1, Theme::Rgb colour, float alpha = 1.0f) {
    canvas.FillShape([&](float x, float y) { return RoundedRectDistance(x, y, x0, y0, x1, y1, 0.0f); }, colour, alpha);
}

// Paints one cell's mark, with (x0, y0) as the cell's top-left corner. Squares are inset by
// fillInset on each side, with rounded corners. '.' paints nothing, so the cell paper shows, and
// any other unknown character throws.
void PaintCell(Canvas& canvas, char mark, float x0, float y0) {
    const float s = static_cast<float>(T().cell);
    const float in = T().fillInset;
    const auto square = [&](Theme::Rgb colour, float alpha) {
        canvas.FillShape(
            [&](float x, float y) {
                return RoundedRectDistance(x, y, x0 + in, y0 + in, x0 + s - in, y0 + s - in, T().fillRadius);
            },
            colour, alpha);
    };
    switch (mark) {
        case '.': break;
        case '#': square(Theme::kInk, 1.0f); break;
        case 'g': square(Theme::kAccent, T().ghostAlpha); break;
        case 'e': square(Theme::kError, 1.0f); break;
        case 'h': square(Theme::kReward, 1.0f); break;
        case 'x': {
            // The cross is two diagonals running from crossInset to s - crossInset. The min of
            // their distances joins the two strokes into one shape.
            const float a = T().crossInset, b = s - T().crossInset;
            canvas.FillShape(
                [&](float x, float y) {
                    return std::min(
                        SegmentDistance(x, y, Point{x0 + a, y0 + a}, Point{x0 + b, y0 + b}, T().crossStroke),
                        SegmentDistance(x, y, Point{x0 + b, y0 + a}, Point{x0 + a, y0 + b}, T().crossStroke));
                },
                Theme::kCross, 1.0f);
            break;
        }
        default: throw std::logic_error(std::string("no help board cell '") + mark + "'");
    }
}

// HelpBoardSize and DrawHelpBoard read rows.front() and index every row, so this must pass first.
// An empty clue list is allowed, and it means no band on that side.
void CheckBoard(const HelpBoard& board) {
    if (board.rows.empty() || board.rows.front().empty()) throw std::logic_error("a help board without cells");
    for (std::string_view row : board.rows)
        if (row.size() != board.rows.front().size()) throw std::logic_error("help board rows of unequal length");
    if (!board.rowClues.empty() && board.rowClues.size() != board.rows.size())
        throw std::logic_error("a help board needs one row clue per row");
    if (!board.columnClues.empty() && board.columnClues.size() != board.rows.front().size())
        throw std::logic_error("a help board needs one column clue per column");
}

// Signed distance to a five-pointed star of outer radius r.
float StarDistance(float x, float y, float cx, float cy, float r) {
    // Ten corners alternate between the outer radius r and an inner radius of 0.45 * r. The first
    // sits at angle -π/2, that is (cx, cy - r), and each next one turns π/5 further.
    Point corners[10];
    for (int i = 0; i < 10; ++i) {
        const float angle =
            -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float radius = i % 2 == 0 ? r : 0.45f * r;
        corners[i] = Point{cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    }
    return PolygonDistance(x, y, corners);
}

// A heart: two lobes over a point, filling a square of side r * 2 around the centre.
float HeartDistance(float x, float y, float cx, float cy, float r) {
    // The union of two circles and a triangle. For r = 10: lobe 5, circles of radius 5.5 centred
    // at (cx ± 5, cy - 3), and a triangle (cx - 9.4, cy - 1), (cx + 9.4, cy - 1), (cx, cy + 9.5).
    const float lobe = 0.5f * r;
    const float left = CircleDistance(x, y, cx - lobe, cy - 0.3f * r, lobe + 0.5f);
    const float right = CircleDistance(x, y, cx + lobe, cy - 0.3f * r, lobe + 0.5f);
    const Point tip[] = {
        {cx - 2.0f * lobe + 0.6f, cy - 0.1f * r}, {cx + 2.0f * lobe - 0.6f, cy - 0.1f * r}, {cx, cy + 0.95f * r}};
    return std::min({left, right, PolygonDistance(x, y, tip)});
}

void PaintIcon(Canvas& canvas, HelpIcon icon, float cx, float cy) {
    // The shapes reach 0.45 of the icon size from the centre, so they fill 0.9 of the icon's box.
    const float r = 0.45f * static_cast<float>(T().icon);
    switch (icon) {
        case HelpIcon::kHeart:
            canvas.FillShape([&](float x, float y) { return HeartDistance(x, y, cx, cy, r); }, Theme::kError, 1.0f);
            break;
        case HelpIcon::kStar:
            // The full star is drawn in the outline colour, then the same star, shrunk by 2
            // because 2 is added to its distance, is drawn in reward colour over it, leaving a rim
            // 2 wide.
            canvas.FillShape([&](float x, float y) { return StarDistance(x, y, cx, cy, r); }, Theme::kRewardOutline,
                             1.0f);
            canvas.FillShape([&](float x, float y) { return StarDistance(x, y, cx, cy, r) + 2.0f; }, Theme::kReward,
                             1.0f);
            break;
        case HelpIcon::kEmptyStar:
            // abs(d + 1) - 1 is negative only for -2 < d < 0, a band 2 wide just inside the star's
            // edge, so only the outline is drawn.
            canvas.FillShape([&](float x, float y) { return std::abs(StarDistance(x, y, cx, cy, r) + 1.0f) - 1.0f; },
                             Theme::kGridHeavy, 1.0f);
            break;
        // An outline disc and a reward disc 3 smaller make the rim. A ring 1.8 wide at 0.45 * r is
        // then drawn over them.
        case HelpIcon::kCoin:
            canvas.FillShape([&](float x, float y) { return CircleDistance(x, y, cx, cy, r); }, Theme::kRewardOutline,
                             1.0f);
            canvas.FillShape([&](float x, float y) { return CircleDistance(x, y, cx, cy, r - 3.0f); }, Theme::kReward,
                             1.0f);
            canvas.FillShape([&](float x, float y) { return std::abs(CircleDistance(x, y, cx, cy, 0.45f * r)) - 0.9f; },
                             Theme::kRewardOutline, 1.0f);
            break;
    }
}

}  // namespace

// Width is 2 * margin + row-clue band + cols * cell. For example margin 8, cell 20, 10 columns,
// and row clues of at most 3 numbers with clueStep 14 and clueGap 6: band 48, width 16 + 48 + 200
// = 264. Height is built the same way from the column-clue band and the rows.
PictureSize HelpBoardSize(const HelpBoard& board) {
    CheckBoard(board);
    const int cols = static_cast<int>(board.rows.front().size()), rows = static_cast<int>(board.rows.size());
    return {2 * T().margin + BandLeft(board) + cols * T().cell, 2 * T().margin + BandTop(board) + rows * T().cell};
}

TextureImage DrawHelpBoard(const HelpBoard& board) {
    // HelpBoardSize runs CheckBoard, so the board has at least one cell and even rows by the time
    // rows.front() is read below.
    const PictureSize size = HelpBoardSize(board);
    Canvas canvas(size.width, size.height);
    const int cols = static_cast<int>(board.rows.front().size()), rows = static_cast<int>(board.rows.size());
    const float s = static_cast<float>(T().cell);
    const float left = static_cast<float>(T().margin + BandLeft(board));
    const float top = static_cast<float>(T().margin + BandTop(board));
    const float right = left + s * static_cast<float>(cols), bottom = top + s * static_cast<float>(rows);
    const float margin = static_cast<float>(T().margin);

    // The clue bands on the darker paper, the cells on the lighter.
    if (!board.rowClues.empty()) FillRect(canvas, margin, top, left, bottom, T().band);
    // Each band covers only its own strip, from the margin to the board's edge, so the corner
    // where the two bands would meet keeps the canvas's own colour.
    if (!board.columnClues.empty()) FillRect(canvas, left, margin, right, top, T().band);
    // The cell paper goes down before the marks, and the grid lines go after them, so the lines
    // sit over the edges of the marks.
    FillRect(canvas, left, top, right, bottom, T().cellPaper);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            PaintCell(canvas, board.rows[r][c], left + s * static_cast<float>(c), top + s * static_cast<float>(r));

    // Grid: thin lines between cells, heavy ones every fifth line and around the board.
    for (int c = 0; c <= cols; ++c) {
        const bool heavy = c % 5 == 0 || c == cols;
        // w is half the line width. The rectangle is centred on the line and reaches w past top
        // and bottom, so crossing lines meet fully at the corners.
        const float w = 0.5f * (heavy ? T().gridHeavy : T().gridThin), x = left + s * static_cast<float>(c);
        FillRect(canvas, x - w, top - w, x + w, bottom + w, heavy ? Theme::kGridHeavy : Theme::kGridThin);
    }
    for (int r = 0; r <= rows; ++r) {
        const bool heavy = r % 5 == 0 || r == rows;
        const float w = 0.5f * (heavy ? T().gridHeavy : T().gridThin), y = top + s * static_cast<float>(r);
        FillRect(canvas, left - w, y - w, right + w, y + w, heavy ? Theme::kGridHeavy : Theme::kGridThin);
    }

    // Clues: row clues end at the board's left edge, column clues at its top edge.
    const float step = static_cast<float>(T().clueStep), gap = static_cast<float>(T().clueGap);
    for (size_t r = 0; r < board.rowClues.size(); ++r) {
        const std::vector<std::string_view> numbers = Numbers(board.rowClues[r]);
        for (size_t k = 0; k < numbers.size(); ++k) {
            // Numbers are right-aligned against the gap. For three numbers, the centres lie 2.5,
            // 1.5 and 0.5 steps left of left - gap, so the last number sits nearest the board.
            const float cx = left - gap - step * (static_cast<float>(numbers.size() - k) - 0.5f);
            PaintNumber(canvas, numbers[k], cx, top + s * (static_cast<float>(r) + 0.5f), Theme::kInk);
        }
    }
    for (size_t c = 0; c < board.columnClues.size(); ++c) {
        const std::vector<std::string_view> numbers = Numbers(board.columnClues[c]);
        for (size_t k = 0; k < numbers.size(); ++k) {
            // Column clues stack upwards the same way, with the last number nearest the board's
            // top edge.
            const float cy = top - gap - step * (static_cast<float>(numbers.size() - k) - 0.5f);
            PaintNumber(canvas, numbers[k], left + s * (static_cast<float>(c) + 0.5f), cy, Theme::kInk);
        }
    }
    return ToTexture(canvas);
}

// The canvas is sized from the widest row and every row, even empty ones, takes a full pitch of
// height. It throws when no row holds an icon, which includes an empty list of rows.
TextureImage DrawHelpIcons(const std::vector<std::vector<HelpIcon>>& rows) {
    size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.size());
    if (widest == 0) throw std::logic_error("help icons without an icon");
    const int pitch = T().icon + T().iconGap;
    // n icons span n * pitch - iconGap, with no gap after the last. For icon 32, gap 8 and 3 icons
    // that is 112, plus the two margins.
    const int width = 2 * T().margin + static_cast<int>(widest) * pitch - T().iconGap;
    const int height = 2 * T().margin + static_cast<int>(rows.size()) * pitch - T().iconGap;
    Canvas canvas(width, height);
    for (size_t r = 0; r < rows.size(); ++r) {
        const float rowWidth = static_cast<float>(static_cast<int>(rows[r].size()) * pitch - T().iconGap);
        // x0 is the left edge of a row centred in the canvas width, so a shorter row starts
        // further right.
        const float x0 = 0.5f * (static_cast<float>(width) - rowWidth);
        // The vertical centre of row r: its top is margin + r * pitch, and half an icon is added.
        const float cy = static_cast<float>(T().margin + static_cast<int>(r) * pitch) + 0.5f * T().icon;
        for (size_t i = 0; i < rows[r].size(); ++i)
            PaintIcon(canvas, rows[r][i], x0 + static_cast<float>(static_cast<int>(i) * pitch) + 0.5f * T().icon, cy);
    }
    return ToTexture(canvas);
}

}  // namespace ContentBuilder
