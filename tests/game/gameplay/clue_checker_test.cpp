/*
 * Tests gcClueChecker, which turns a board's picture cells into run-length clues per row and
 * column and marks clues crossed as cells are answered or undone. It also tests gcNumbersPanel,
 * which lays those clues out as strike animations beside the board. ClueBoard builds owned
 * gcElement cells from strings, computes the clues once and passes reveals through OnCellAnswered
 * the way a board does. Describe and Playing flatten clues and strike states to strings, so each
 * case is a single comparison. For strikes to play, the checker must Watch its panels and the
 * panels must be laid out from the checker's lines before any reveal.
 */
#include "game/gameplay/clue_checker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/numbers_panel.h"
#include "tests/game/gameplay/board_test_kit.h"
#include "tests/test_kit/parsed_xml.h"

namespace {

// Cells of a picture ('1' picture cell), owned here; opened cells given by 'o' (picture, opened)
// and 'x' (empty, opened).
struct ClueBoard {
    // Rows come from the strings and the width from the first string, so all strings must be the
    // same length and at least one must be given.
    explicit ClueBoard(const std::vector<std::string>& picture) {
        rows = static_cast<int32_t>(picture.size());
        cols = static_cast<int32_t>(picture[0].size());
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < cols; ++c) {
                const char ch = picture[static_cast<size_t>(r)][static_cast<size_t>(c)];
                // Type 100 marks a picture cell ('1' or 'o') and 101 an empty one; cells are
                // stored row-major.
                owned.push_back(std::make_unique<gcElement>(ch == '1' || ch == 'o' ? 100 : 101, r, c));
                owned.back()->opened = ch == 'o' || ch == 'x';
                // cells holds non-owning pointers into owned, which keeps them alive for the
                // checker.
                cells.push_back(owned.back().get());
            }
        // Clues are computed once, after every cell exists; changing types later needs another
        // Compute.
        checker.Compute(&cells, cols, rows);
    }
    // Takes the column first: on a 5-wide board, At(3, 1) reads index 1*5+3 = 8.
    gcElement* At(int32_t c, int32_t r) { return cells[static_cast<size_t>(r * cols + c)]; }
    // Opens the cell and tells the checker, as an answered cell does.
    void Reveal(int32_t c, int32_t r) {
        // The cell is marked opened before the checker is told, so the checker sees the answered
        // state.
        At(c, r)->opened = 1;
        checker.OnCellAnswered(At(c, r));
    }
    // One character per clue of the row, in order: 'X' crossed, '-' open.
    std::string RowCrosses(int32_t r) const {
        std::string marks;
        for (const gcClue& clue : checker.RowClues()[static_cast<size_t>(r)]) marks += clue.crossed ? 'X' : '-';
        return marks;
    }

    std::vector<std::unique_ptr<gcElement>> owned;
    std::vector<gcElement*> cells;
    int32_t cols = 0, rows = 0;
    gcClueChecker checker;
};

// Renders each clue as length@first-last; column clues use their row range and row clues their
// column range.
std::string Describe(const gcClueLine& line, bool columns) {
    std::string text;
    for (const gcClue& clue : line) {
        const int32_t from = columns ? clue.startRow : clue.startColumn;
        const int32_t to = columns ? clue.endRow : clue.endColumn;
        text += std::to_string(clue.length) + "@" + std::to_string(from) + "-" + std::to_string(to) + " ";
    }
    return text;
}

// An all-empty row still gets one clue, of length 0, spanning the whole row.
TEST(BoardClueTest, RunsOfARowBecomeItsClues) {
    const struct {
        const char* row;
        const char* clues;
    } cases[] = {
        {"110111001", "2@0-1 3@3-5 1@8-8 "},
        {"000000000", "0@0-8 "},
        {"111111111", "9@0-8 "},
        {"100000001", "1@0-0 1@8-8 "},  // runs touching both edges
        {"010101010", "1@1-1 1@3-3 1@5-5 1@7-7 "},
    };
    for (const auto& c : cases) {
        ClueBoard board({c.row});
        EXPECT_EQ(Describe(board.checker.RowClues()[0], false), c.clues) << c.row;
    }
}

// Column 0 of this picture reads 1,1,0,1 top to bottom, which gives 2@0-1 and then 1@3-3.
TEST(BoardClueTest, ColumnsAreWalkedTopToBottom) {
    ClueBoard board({"101", "101", "001", "100"});
    ASSERT_EQ(board.checker.ColumnClues().size(), 3u);
    EXPECT_EQ(Describe(board.checker.ColumnClues()[0], true), "2@0-1 1@3-3 ");
    EXPECT_EQ(Describe(board.checker.ColumnClues()[1], true), "0@0-3 ");
    EXPECT_EQ(Describe(board.checker.ColumnClues()[2], true), "3@0-2 ");
    // A short cell list computes nothing rather than reading past it.
    gcClueChecker checker;
    // The board holds 4x3 = 12 cells, but 4x4 asks for 16.
    checker.Compute(&board.cells, 4, 4);
    EXPECT_TRUE(checker.RowClues().empty());
}

// Each case is a single row: the listed columns are revealed in order, and then the row's clue
// crosses are read.
TEST(BoardClueTest, CrossOutRules) {
    struct Case {
        const char* row;
        std::vector<int32_t> reveal;  // columns revealed in order
        const char* crosses;          // after the last reveal
        const char* why;
    };
    // In "1001110001" the 3-run at columns 3-5 is the only run of its length, so opening it
    // crosses it even though it lies mid-row.
    const Case cases[] = {
        {"01010", {1}, "X-", "first clue, pinned: no room left of it"},
        {"01010", {1, 3}, "XX", "then the last clue, pinned"},
        {"01010", {3}, "-X", "the last clue alone"},
        {"1011100", {3}, "--", "a run half revealed crosses nothing"},
        {"1001110001", {3, 4, 5}, "-X-", "unique longest, wherever it lies"},
        {"0011001100", {2, 3}, "X-", "two equal longest, but too little room to the left"},
        {"00011000110000", {3, 4}, "--", "two equal longest and room on both sides"},
        {"00011000110000", {8, 9}, "--", "the same on the other side"},
        {"1101100110", {3, 4}, "---", "equal neighbours, room both ways"},
        {"1101100110", {3, 4, 0, 1}, "XX-", "first and pinned, then its neighbour is crossed"},
        {"110100", {1, 3}, "-X", "last and pinned: the revealed run beside it needs its gap"},
        {"100011101110",
         {8, 4, 5, 6},
         "-X-",
         "pinned: the three closed cells after the next run's opened cell hold a run of two at most"},
        {"0000000", {}, "X", "an empty line is solved from the start"},
        {"0000000", {0, 1, 2, 3, 4, 5}, "X", "and stays solved while it is opened"},
        {"0000000", {0, 1, 2, 3, 4, 5, 6}, "X", "crossed with the whole line"},
    };
    // A fresh board per case, so no crosses carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + ": " + c.why);
        ClueBoard board({c.row});
        for (int32_t column : c.reveal) board.Reveal(column, 0);
        EXPECT_EQ(board.RowCrosses(0), c.crosses);
    }
}

// Revealing 0, 1, 3 and 4 opens both 2-runs of row 0, and every column holding one of them has a
// single 1-run that is now opened too.
TEST(BoardClueTest, UndoTakesCrossesOnlyFromRunsThatHoldAnUndoneCell) {
    ClueBoard board({"110110", "000000"});
    for (int32_t c : {0, 1, 3, 4}) board.Reveal(c, 0);
    EXPECT_EQ(board.RowCrosses(0), "XX");
    // Columns 0 and 1 are single runs at their tops and crossed too.
    EXPECT_TRUE(board.checker.ColumnClues()[0][0].crossed);
    const std::vector<gcElement*> undone = {board.At(4, 0)};
    // The cell is closed before the checker hears of the undo, just as an undone command leaves
    // it.
    board.At(4, 0)->opened = 0;
    board.checker.OnCommandUndone(&undone);
    // Only the run holding column 4 loses its cross; the run at 0-1 is untouched.
    EXPECT_EQ(board.RowCrosses(0), "X-");
    EXPECT_TRUE(board.checker.ColumnClues()[0][0].crossed);
    // Column 4's only run held the undone cell, so its cross goes as well.
    EXPECT_FALSE(board.checker.ColumnClues()[4][0].crossed);

    // An empty line's 0 stays crossed whatever is undone in it; an empty column's too.
    board.Reveal(2, 1);
    // Column 2 is empty in both rows, so its 0 clue, like row 1's, is crossed from the start.
    const std::vector<gcElement*> emptyUndone = {board.At(2, 1)};
    board.At(2, 1)->opened = 0;
    board.checker.OnCommandUndone(&emptyUndone);
    EXPECT_EQ(board.RowCrosses(1), "X");
    EXPECT_TRUE(board.checker.ColumnClues()[2][0].crossed);
}

// Checks SegmentContainsCell on hand-built clues, one per shape.
TEST(BoardClueTest, SegmentsContainTheirOwnCellsOnly) {
    gcClue row;
    row.startColumn = 2, row.endColumn = 5, row.startRow = row.endRow = 3;
    gcClue column;
    // The ends are given reversed (row 4 down to row 2), and rows 2 and 4 must still be inside.
    column.startColumn = column.endColumn = 1, column.startRow = 4, column.endRow = 2;
    gcClue single;
    single.startColumn = single.endColumn = 7, single.startRow = single.endRow = 7;
    gcClue crooked;  // not straight: must answer, not walk for ever
    // Neither a row nor a column; the cases only require (1,1) inside and (2,1) outside, and that
    // the call returns.
    crooked.startColumn = 0, crooked.endColumn = 2, crooked.startRow = 0, crooked.endRow = 1;
    const struct {
        const gcClue* segment;
        gcCell cell;
        bool inside;
    } cases[] = {
        {&row, {2, 3}, true},     {&row, {5, 3}, true},     {&row, {6, 3}, false},     {&row, {3, 4}, false},
        {&column, {1, 2}, true},  {&column, {1, 4}, true},  {&column, {1, 5}, false},  {&single, {7, 7}, true},
        {&single, {7, 8}, false}, {&crooked, {1, 1}, true}, {&crooked, {2, 1}, false},
    };
    // A failure message names the cell as column then row.
    for (const auto& c : cases)
        EXPECT_EQ(SegmentContainsCell(*c.segment, c.cell), c.inside) << c.cell.column << " " << c.cell.row;
}

TEST(BoardClueTest, PanelPlacesTheLastClueNearestTheBoard) {
    QRV::TestKit::ParsedXml style(BoardTestKit::kStyle);
    // Six rows by five columns: row 0 "10100" has two clues, and row 5 "11011" has two 2-runs.
    ClueBoard board({"10100", "01000", "00000", "00000", "00000", "11011"});
    gcNumbersPanel left(1);
    // The panel must load from the shared style's numbersLeft element.
    ASSERT_TRUE(left.Load(style.Root().child("numbersLeft"), 100.0f, 100.0f, -4, 30, 6, 5));
    left.Layout(&board.checker.RowClues());
    const struct {
        // Where the strike of one clue (line, index) is placed.
        int32_t line, index;
        float x, y;
    } cases[] = {
        {0, 1, 86.0f, 119.0f},  // y counts the gap before the first block
        {0, 0, 68.0f, 119.0f},
        {1, 0, 86.0f, 149.0f},
        {5, 1, 86.0f, 273.0f},  // the second block: one more gap
    };
    for (const auto& c : cases) {
        const QRV::G_ANIMATION* strike = left.Strike(c.line, c.index);
        ASSERT_NE(strike, nullptr) << c.line << "/" << c.index;
        EXPECT_FLOAT_EQ(strike->transform->positionX, c.x) << c.line << "/" << c.index;
        EXPECT_FLOAT_EQ(strike->transform->positionY, c.y) << c.line << "/" << c.index;
    }
    // Columns swap the axes.
    gcNumbersPanel up(0);
    // The column panel is loaded with the same numbers and laid out from the column clues.
    ASSERT_TRUE(up.Load(style.Root().child("numbersUp"), 100.0f, 100.0f, -4, 30, 5, 5));
    up.Layout(&board.checker.ColumnClues());
    // The last clue of column 0, the one nearest the board.
    const QRV::G_ANIMATION* top = up.Strike(0, static_cast<int32_t>(board.checker.ColumnClues()[0].size()) - 1);
    ASSERT_NE(top, nullptr);
    // The row panel's x and y swapped: 119 across, 86 up.
    EXPECT_FLOAT_EQ(top->transform->positionX, 119.0f);
    EXPECT_FLOAT_EQ(top->transform->positionY, 86.0f);
    // The hex font_color and font_cross attributes become these 32-bit colours.
    EXPECT_EQ(left.OpenColor(), 0xFF000000u);
    EXPECT_EQ(left.CrossedColor(), 0x80808080u);
}

// A clue crossed when the board is laid out (an empty line's 0) shows its strike fully drawn in;
// an open clue waits at the strike's first frame.
TEST(BoardClueTest, PanelShowsTheStrikeOfAnEmptyLineDrawnIn) {
    // A four-frame strike animation; its attributes are copied from the style as they stand.
    QRV::TestKit::ParsedXml style(
        "<numbersLeft font='clue' font_color='FF000000' font_cross='80808080' interval='18' shift_first='14 15'>"
        "<ANIMATION grid='4 1' frames='4' fps='40' loop='false' reverese='true'/></numbersLeft>");
    // Row 1 is empty, so its 0 clue is crossed the moment the clues are computed.
    ClueBoard board({"10100", "00000"});
    gcNumbersPanel left(1);
    ASSERT_TRUE(left.Load(style.Root(), 100.0f, 100.0f, -4, 30, 2, 5));
    left.Layout(&board.checker.RowClues());
    EXPECT_TRUE(board.checker.RowClues()[1][0].crossed);
    ASSERT_NE(left.Strike(1, 0), nullptr);
    // Frame 3 is the last of four, so the strike is shown complete and not playing.
    EXPECT_EQ(left.Strike(1, 0)->frame, 3);
    EXPECT_EQ(left.Strike(1, 0)->playing, 0);
    ASSERT_NE(left.Strike(0, 0), nullptr);
    // Row 0's open clue stays on frame 0.
    EXPECT_EQ(left.Strike(0, 0)->frame, 0);
}

// Each pass removes one of the five attributes, and Load must fail every time.
TEST(BoardClueTest, PanelStyleNeedsAllFiveAttributes) {
    for (const char* missing : {"font", "font_color", "font_cross", "interval", "shift_first"}) {
        QRV::TestKit::ParsedXml style(BoardTestKit::kStyle);
        pugi::xml_node element = style.Root().child("numbersLeft");
        element.remove_attribute(missing);
        gcNumbersPanel panel(1);
        EXPECT_FALSE(panel.Load(element, 0, 0, 0, 30, 5, 5)) << missing;
    }
}

// Which strikes of a panel play, line by line: 'P' playing, '-' still, '?' none; lines apart by
// spaces.
std::string Playing(gcNumbersPanel& panel, const std::vector<gcClueLine>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += ' ';
        for (size_t k = 0; k < lines[i].size(); ++k) {
            const QRV::G_ANIMATION* strike = panel.Strike(static_cast<int32_t>(i), static_cast<int32_t>(k));
            // No strike for a clue gives '?', so a panel laid out from other lines shows up in the
            // string.
            text += strike == nullptr ? '?' : strike->playing != 0 ? 'P' : '-';
        }
    }
    return text;
}

// A clue crossed in play starts its own strike in the panel of its axis and an undo stops it;
// clues computed anew get fresh strikes. Every other strike stays as it was.
TEST(BoardClueTest, EachCrossingPlaysItsOwnCluesStrike) {
    // Each case starts from picture "11010" over an empty row, with both panels watched and laid
    // out.
    const struct {
        std::vector<gcCell> reveal;
        std::vector<gcCell> undo;
        const char* recompute;  // the picture computed anew at the end, or null
        const char* rows;
        const char* columns;
        const char* why;
    } cases[] = {
        {{{0, 0}, {1, 0}}, {}, nullptr, "P- -", "P P - - -", "the row's longest run, both columns solved"},
        {{{3, 0}}, {}, nullptr, "-P -", "- - - P -", "the row's last clue, pinned, and its column"},
        {{{0, 0}, {1, 0}}, {{0, 0}}, nullptr, "-- -", "- P - - -", "an undone cell stops its row's and column's"},
        {{{0, 0}, {1, 0}}, {}, "11100", "- -", "- - - - -", "clues computed anew start still"},
    };
    // Built fresh each case so no strike state carries over.
    QRV::TestKit::ParsedXml style(BoardTestKit::kStyle);
    for (const auto& c : cases) {
        ClueBoard board({"11010", "00000"});
        gcNumbersPanel left(1), up(0);
        ASSERT_TRUE(left.Load(style.Root().child("numbersLeft"), 100.0f, 100.0f, -4, 30, 2, 5));
        ASSERT_TRUE(up.Load(style.Root().child("numbersUp"), 100.0f, 100.0f, -4, 30, 5, 5));
        // The panels are watched before layout and before any reveal, so every crossing reaches
        // them.
        board.checker.Watch(&left, &up);
        left.Layout(&board.checker.RowClues());
        up.Layout(&board.checker.ColumnClues());
        for (const gcCell cell : c.reveal) board.Reveal(cell.column, cell.row);
        std::vector<gcElement*> undone;
        for (const gcCell cell : c.undo) {
            undone.push_back(board.At(cell.column, cell.row));
            undone.back()->opened = 0;
        }
        // OnCommandUndone is skipped when nothing was undone, so cases without undo test crossing
        // alone.
        if (!undone.empty()) board.checker.OnCommandUndone(&undone);
        if (c.recompute != nullptr) {
            for (int32_t col = 0; col < board.cols; ++col)
                board.At(col, 0)->type = c.recompute[col] == '1' ? gcElement::kPictureType : 101;
            // After the types change, Compute builds new clue lines; the expected strings show
            // them all still, including row 1's 0 clue.
            board.checker.Compute(&board.cells, board.cols, board.rows);
        }
        // Row 1's 0 clue was crossed at layout, so it reads '-' and not 'P'.
        EXPECT_EQ(Playing(left, board.checker.RowClues()), c.rows) << c.why;
        EXPECT_EQ(Playing(up, board.checker.ColumnClues()), c.columns) << c.why;
    }
}

// The board's own panels watch its checker: a column's crossing plays that column's strike.
TEST(BoardClueTest, TheBoardsPanelsPlayTheStrikesOfItsCrossings) {
    // The kit board is laid out with its own panels, which already watch its checker.
    BoardTestKit::Board board({"11"});
    ASSERT_TRUE(board.loaded);
    // Column 1 holds a single picture cell, so opening it solves that column.
    ASSERT_TRUE(board.process.OpenCell({1, 0}));
    const gcClue& column = board.process.Checker().ColumnClues()[1][0];
    // The strikes step before the cells answer in a frame: the one started stays at its start.
    for (int i = 0; i < 50 && !column.crossed; ++i) board.Tick();
    ASSERT_TRUE(column.crossed);
    // Column 0 was never opened and stays still.
    EXPECT_EQ(Playing(board.process.NumbersUp(), board.process.Checker().ColumnClues()), "- P");
    // The row "11" still has a closed cell, so its clue does not play.
    EXPECT_EQ(Playing(board.process.NumbersLeft(), board.process.Checker().RowClues()), "-");
}

}  // namespace
