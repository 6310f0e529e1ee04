/*
 * Measures where a board's field, clue numbers, ears and border fall on screen, and picks the
 * largest cell size at which a board fits. Font metrics come from the clue font's XML description,
 * and clues come either from a picture or from a worst case. PlaceField centres the field on the
 * geometry's x and y. ClueExtent lays the numbers out the way the panels do, BoardExtentOf adds
 * the ears and the border, and FitBoard uses these measures to search the cell sizes before
 * centring the result in the play field. FitsScreen and DescribeExtent check an extent and print
 * it.
 */
#include "tools/content_builder/levels/board_fit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <pugixml.hpp>

namespace ContentBuilder {
namespace {

// The first panel with that element name wins; a name the theme lacks throws std::logic_error.
const Theme::CluePanelStyle& Panel(std::string_view element) {
    for (const Theme::CluePanelStyle& p : Theme::kCluePanels)
        if (p.element == element) return p;
    throw std::logic_error("no clue panel " + std::string(element));
}

// The number of blocks needed to hold the cells, rounded up: 12 cells in blocks of 5 take 3
// blocks. A block size of zero or less gives 0.
int BlockCount(int cells, int block) { return block > 0 ? (cells + block - 1) / block : 0; }

void Grow(BoardExtent& e, float left, float top, float right, float bottom) {
    e.left = std::min(e.left, left), e.top = std::min(e.top, top);
    e.right = std::max(e.right, right), e.bottom = std::max(e.bottom, bottom);
}

// A line with no filled cells gets a single 0, so every row and column has at least one number to
// show and to measure.
std::vector<int> LineClues(const std::vector<bool>& line) {
    std::vector<int> clues = CluesOf(line);
    if (clues.empty()) clues.push_back(0);
    return clues;
}

}  // namespace

ClueFontMetrics ReadClueFontMetrics(const std::filesystem::path& description) {
    pugi::xml_document document;
    // load_file fails on a missing or malformed file, and the thrown error names the path.
    if (!document.load_file(description.c_str()))
        throw std::runtime_error(description.string() + ": the clue font cannot be read");
    const pugi::xml_node font = document.document_element();
    ClueFontMetrics metrics;
    // The line height comes from the common element; an absent attribute reads as 0 through
    // as_int.
    metrics.lineHeight = font.child("common").attribute("lineHeight").as_int();
    for (int d = 0; d < 10; ++d) {
        // Glyphs are looked up by character code, so digit 0 is id "48" and digit 9 is "57". A
        // font missing any digit is refused.
        const pugi::xml_node glyph = font.child("chars").find_child_by_attribute("id", std::to_string('0' + d).c_str());
        if (!glyph) throw std::runtime_error(description.string() + ": no glyph for the digit " + std::to_string(d));
        metrics.digitAdvance[static_cast<size_t>(d)] = glyph.attribute("xadvance").as_int();
        // digitHeight is the tallest of the ten digit glyphs, not the font's line height.
        metrics.digitHeight = std::max(metrics.digitHeight, glyph.attribute("height").as_int());
    }
    return metrics;
}

int NumberWidth(const ClueFontMetrics& font, int value) {
    const std::string digits = std::to_string(value);
    int width = 0;
    // Sums the advance of each decimal digit: 12, with advances of 10 and 11, is 21 wide.
    for (const char c : digits) width += font.digitAdvance[static_cast<size_t>(c - '0')];
    return width;
}

BoardClues CluesOfPicture(const LinePicture& picture) {
    BoardClues clues;
    std::vector<bool> line;
    // Rows are read across at a fixed r and columns down at a fixed c. clues.rows runs from top to
    // bottom and clues.cols from left to right.
    for (int r = 0; r < picture.rows; ++r) {
        line.assign(static_cast<size_t>(picture.cols), false);
        for (int c = 0; c < picture.cols; ++c) line[static_cast<size_t>(c)] = picture.At(c, r);
        clues.rows.push_back(LineClues(line));
    }
    for (int c = 0; c < picture.cols; ++c) {
        line.assign(static_cast<size_t>(picture.rows), false);
        for (int r = 0; r < picture.rows; ++r) line[static_cast<size_t>(r)] = picture.At(c, r);
        clues.cols.push_back(LineClues(line));
    }
    return clues;
}

BoardClues FullestClues(int size) {
    // The worst case for a square board: every line holds as many clues as alternating cells
    // allow, (size+1)/2, each the widest number, size. A size of 15 gives 8 clues of 15 per line.
    const std::vector<int> line(static_cast<size_t>((size + 1) / 2), size);
    return {std::vector<std::vector<int>>(static_cast<size_t>(size), line),
            std::vector<std::vector<int>>(static_cast<size_t>(size), line)};
}

FieldPlacement PlaceField(const Theme::BoardGeometry& b, int cols, int rows) {
    FieldPlacement f;
    // Counts whole blocks, even when the last one is partial, less one shift per block edge. 10
    // columns in blocks of 5 at cell 30 and shift 2 give 2*30*5 - 3*2 = 294.
    f.width = BlockCount(cols, b.block) * b.cell * b.block - (BlockCount(cols, b.block) + 1) * b.shift;
    f.height = BlockCount(rows, b.block) * b.cell * b.block - (BlockCount(rows, b.block) + 1) * b.shift;
    // The field is centred on the geometry's x and y, so with b.x at 0 the left edge is at
    // -width/2.
    f.x = b.x - static_cast<float>(f.width) * 0.5f;
    f.y = b.y - static_cast<float>(f.height) * 0.5f;
    return f;
}

CluePlacement SharedCluePlacement() {
    const Theme::CluePanelStyle& left = Panel("numbersLeft");
    const Theme::CluePanelStyle& up = Panel("numbersUp");
    return {left.interval, left.firstX, left.firstY, up.interval, up.firstX, up.firstY};
}

BoardExtent ClueExtent(const Theme::BoardGeometry& b, const BoardClues& clues, const ClueFontMetrics& leftFont,
                       const ClueFontMetrics& upFont, const CluePlacement& p) {
    const FieldPlacement f = PlaceField(b, static_cast<int>(clues.cols.size()), static_cast<int>(clues.rows.size()));
    // The extent starts as the field's upper-left point, so it includes that point even when there
    // are no clues.
    BoardExtent e{f.x, f.y, f.x, f.y};
    // Rows: x steps left from the field by the interval, y moves down a cell a line and by the gap
    // at every block edge (the first included), as the panel lays its numbers out.
    float y = std::trunc(f.y + p.leftFirstY);
    for (size_t i = 0; i < clues.rows.size(); ++i) {
        // At i = 0 the block test is also true, so the first row is already moved by one shift.
        if (b.block != 0 && static_cast<int>(i) % b.block == 0) y -= static_cast<float>(b.shift);
        float x = std::trunc(f.x - p.leftFirstX);
        const float half = static_cast<float>(leftFont.lineHeight) * 0.5f;
        // Clues are walked from the last one, which stands nearest the field, outward by the
        // interval. Each number's box is its width by the line height, centred on x and y.
        for (auto clue = clues.rows[i].rbegin(); clue != clues.rows[i].rend(); ++clue, x -= p.leftInterval) {
            const float w = static_cast<float>(NumberWidth(leftFont, *clue)) * 0.5f;
            Grow(e, x - w, y - half, x + w, y + half);
        }
        y += static_cast<float>(b.cell);
    }
    // Columns mirror the rows: x moves right one cell per column with the same block shift, and
    // the numbers stack upward from the field.
    float x = std::trunc(f.x + p.upFirstX);
    for (size_t i = 0; i < clues.cols.size(); ++i) {
        if (b.block != 0 && static_cast<int>(i) % b.block == 0) x -= static_cast<float>(b.shift);
        float cy = std::trunc(f.y - p.upFirstY);
        const float half = static_cast<float>(upFont.lineHeight) * 0.5f;
        for (auto clue = clues.cols[i].rbegin(); clue != clues.cols[i].rend(); ++clue, cy -= p.upInterval) {
            const float w = static_cast<float>(NumberWidth(upFont, *clue)) * 0.5f;
            Grow(e, x - w, cy - half, x + w, cy + half);
        }
        x += static_cast<float>(b.cell);
    }
    return e;
}

BoardExtent BoardExtentOf(const Theme::BoardGeometry& b, const BoardClues& clues, const ClueFontMetrics& left,
                          const ClueFontMetrics& up, const CluePlacement& placement, int earLeft, int earUp) {
    BoardExtent e = ClueExtent(b, clues, left, up, placement);
    const FieldPlacement f = PlaceField(b, static_cast<int>(clues.cols.size()), static_cast<int>(clues.rows.size()));
    // An ear of zero or less falls back to the theme's ear size.
    const float leftEar = static_cast<float>(earLeft > 0 ? earLeft : Theme::kDecoration.earSize);
    const float upEar = static_cast<float>(earUp > 0 ? earUp : Theme::kDecoration.earSize);
    const float border = static_cast<float>(Theme::kDecoration.borderCorner);
    // The ears extend the box to the left of and above the field, and the border corner then
    // extends it on all four sides.
    Grow(e, f.x - leftEar, f.y - upEar, f.x + static_cast<float>(f.width), f.y + static_cast<float>(f.height));
    Grow(e, f.x - border, f.y - border, f.x + static_cast<float>(f.width) + border,
         f.y + static_cast<float>(f.height) + border);
    return e;
}

PlayField PlayFieldOf(bool tutorial) {
    const Theme::BoardScreenTheme& s = Theme::kBoardScreen;
    PlayField field{static_cast<float>(s.fieldLeft), static_cast<float>(s.fieldTop), static_cast<float>(s.fieldRight),
                    static_cast<float>(s.fieldBottom)};
    if (tutorial) {
        const Theme::TutorialStepTheme& t = Theme::kTutorialStep;
        // The left edge moves right past the tutorial step: the screen centre plus the step's x
        // and half its width, plus the margin. Integer division rounds the halves down.
        field.left = std::max(field.left, static_cast<float>(s.width / 2 + t.x + t.width / 2 + s.margin));
    }
    return field;
}

float FieldFill(const BoardExtent& e, const PlayField& f) {
    // The larger of the width and height ratios, where a value above 1 means the board overflows:
    // an extent 900 wide in an 800 field gives 1.125.
    return std::max((e.right - e.left) / (f.right - f.left), (e.bottom - e.top) / (f.bottom - f.top));
}

bool FitBoard(const Theme::BoardSizeLook& size, const BoardClues& clues, const ClueFontMetrics& font,
              const PlayField& field, BoardLook& out) {
    const Theme::ClueLayoutTheme& t = Theme::kClueLayout;
    int widestRow = 0, widestColumn = 0;
    for (const auto& line : clues.rows)
        for (const int clue : line) widestRow = std::max(widestRow, NumberWidth(font, clue));
    for (const auto& line : clues.cols)
        for (const int clue : line) widestColumn = std::max(widestColumn, NumberWidth(font, clue));
    out = BoardLook{};
    out.font = std::string(size.clueFont);
    Theme::BoardGeometry& b = out.board;
    b = Theme::BoardGeometry{size.size, size.maxCell, Theme::kBoardBlock, Theme::kBoardShift, 0.0f, 0.0f, 0};
    // Bonuses come from the shared board of the same size. With no match they keep their initial
    // value, and with several matches the last one wins.
    for (const Theme::BoardGeometry& shared : Theme::kBoards)
        if (shared.size == size.size) b.bonuses = shared.bonuses;
    const float half = static_cast<float>(font.lineHeight) * 0.5f;
    // The numbers nearest the field stand `pad` from it; the bands end `pad` past the outermost.
    CluePlacement& p = out.clues;
    p.leftInterval = static_cast<float>(widestRow + t.rowGap);
    // Numbers are centred on x, so half the widest row number plus pad keeps the nearest number's
    // edge pad away from the field.
    p.leftFirstX = static_cast<float>(t.pad) + std::ceil(static_cast<float>(widestRow) * 0.5f);
    p.upInterval = static_cast<float>(font.digitHeight + t.columnGap);
    p.upFirstY = static_cast<float>(t.pad) + std::ceil(half);
    // Cell sizes are tried from the largest down, and the first one that fits is kept.
    for (int cell = size.maxCell; cell >= size.minCell; --cell) {
        b.cell = cell;
        // The numbers of the first row and the first column are centred on the middle of the first
        // cell.
        p.leftFirstY = p.upFirstX = static_cast<float>(cell) / 2.0f;
        // The board is measured with the field centred at the origin; the real position is set
        // only after a size fits.
        b.x = b.y = 0.0f;
        const FieldPlacement f =
            PlaceField(b, static_cast<int>(clues.cols.size()), static_cast<int>(clues.rows.size()));
        const BoardExtent numbers = ClueExtent(b, clues, font, font, p);
        // The ear reaches from the field's edge to the outermost number, rounded up, plus pad
        // beyond that number.
        out.earLeft = static_cast<int>(std::ceil(f.x - numbers.left)) + t.pad;
        out.earUp = static_cast<int>(std::ceil(f.y - numbers.top)) + t.pad;
        const float border = static_cast<float>(Theme::kDecoration.borderCorner);
        // The border corner is added only once, on the side away from the ears.
        const float width = static_cast<float>(out.earLeft + f.width) + border;
        const float height = static_cast<float>(out.earUp + f.height) + border;
        if (width > field.right - field.left || height > field.bottom - field.top) continue;
        // A column number wider than the cell less two pixels fails outright. Smaller cells are
        // only narrower, so there is no point in searching further.
        if (widestColumn > cell - 2) return false;
        // Centred in the field, the field's corner on a whole pixel.
        const float left = std::floor(field.left + (field.right - field.left - width) / 2.0f);
        const float top = std::floor(field.top + (field.bottom - field.top - height) / 2.0f);
        // Adding half the field's width gives the field's centre. Because left, earLeft and the
        // field width are all whole numbers, PlaceField's corner, left + earLeft, lands on a whole
        // pixel.
        b.x = left + static_cast<float>(out.earLeft) + static_cast<float>(f.width) / 2.0f;
        b.y = top + static_cast<float>(out.earUp) + static_cast<float>(f.height) / 2.0f;
        return true;
    }
    // Reached when every cell size from maxCell down to minCell overflows the play field, or when
    // that range is empty.
    return false;
}

bool FitsScreen(const BoardExtent& e) {
    const Theme::BoardScreenTheme& s = Theme::kBoardScreen;
    const float m = static_cast<float>(s.margin);
    // The right bound is the controls' left edge less the margin, not the screen width; the other
    // sides keep the margin from the screen's edges.
    return e.left >= m && e.top >= m && e.right <= static_cast<float>(s.controlsLeft) - m &&
           e.bottom <= static_cast<float>(s.height) - m;
}

std::string DescribeExtent(const BoardExtent& e) {
    // Each side is floored, so 12.7 prints as 12 and -3.2 as -4, in the form left..right x
    // top..bottom.
    const auto n = [](float v) { return std::to_string(static_cast<int>(std::floor(v))); };
    return n(e.left) + ".." + n(e.right) + " x " + n(e.top) + ".." + n(e.bottom);
}

}  // namespace ContentBuilder
