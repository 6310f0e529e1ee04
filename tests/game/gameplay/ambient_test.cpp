/*
 * Tests the board decoration: a nine-part border around the field, left and upper ears with
 * background and separators, highlight bars that cross a cell, an error panel that counts wrong
 * openings, and a sunime part. Helpers build the decoration's XML. Decorated loads it over the
 * effects test kit's Board, whose layout and dispatcher the decoration shares. Tests check that
 * removing any part fails the load, and check the geometry against the field's size and origin.
 * They also drive the panel and highlight through dispatcher events, and count drawn vertices with
 * four per sprite.
 */
#include "game/gameplay/ambient.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "game/data/game_events.h"
#include "tests/game/gameplay/effects_test_kit.h"

namespace {

using EffectsTestKit::AnimationXml;
using EffectsTestKit::Board;

// Every sprite uses the same 6 by 6 size and texture; only the element name and position differ.
std::string SpriteXml(const std::string& element, const std::string& pos = "0 0") {
    return "<" + element + " TEXTURE='d.png'><POS>" + pos + "</POS><SIZE>6 6</SIZE></" + element + ">";
}

// Each ear needs a background, a stick and a stickBlock sprite; the load tests cut out the stick
// to prove it is required.
std::string EarXml(const std::string& element) {
    return "<" + element + ">" + SpriteXml("background") + SpriteXml("stick") + SpriteXml("stickBlock") + "</" +
           element + ">";
}

// The error panel: 24 px marks on a 5 x 1 grid, 8 px apart, pinging after 0.5 s.
std::string PanelXml(const std::string& grid = "5 1") {
    // The grid can be changed so that tests can build an empty "0 1" panel or a six-slot "3 2"
    // panel.
    return "<error_panel pos='900 80' grid='" + grid + "' interval='8 6' ping='0.5'>" +
           AnimationXml("sprite", 4, 8.0f) + AnimationXml("sprite_lock", 1, 1.0f) +
           AnimationXml("background", 1, 1.0f) + "</error_panel>";
}

// Each text the load cases cut out occurs first in this string at the part that test names.
std::string AmbientXml() {
    return "<ambient size='120'>"
           "<border ul='c.png' up='e.png' ur='c.png' lt='e.png' mid='c.png' rt='e.png' dl='c.png' dn='e.png' "
           "dr='m.png'/>" +
           EarXml("left_ear") + EarXml("up_ear") + "<highlight vertical='v.png' horisontal='h.png' shift='2 3'/>" +
           PanelXml() + "<sunime fntName='none' fntColor='FFFFD040' pos='949 36'/></ambient>";
}

// A decoration over a board, loaded from AmbientXml.
struct Decorated : Board {
    explicit Decorated(const std::vector<std::string>& picture, const std::string& extraSettings = "")
        : Board(picture, extraSettings) {
        QRV::TestKit::ParsedXml xml(AmbientXml());
        // The result is kept, not asserted, so each test checks it with its own assertion.
        ambientLoaded = ambient.Load(xml.Root(), nullptr);
    }
    // Built after the Board base, so the layout and dispatcher it points to already exist.
    gcAmbient ambient{&layout, &dispatcher};
    bool ambientLoaded = false;
};

// ---- loading: every part is required ----

struct MissingCase {
    std::string name;
    std::string remove;  // text cut out of the description
};

class AmbientLoadCases : public ::testing::TestWithParam<MissingCase> {};

TEST_P(AmbientLoadCases, MissingPartFailsTheLoad) {
    Board board({"11", "11"});
    std::string text = AmbientXml();
    const std::string& cut = GetParam().remove;
    // Only the first occurrence is cut. The assertion makes a case whose text is absent fail with
    // that text instead of proving nothing.
    const size_t at = text.find(cut);
    ASSERT_NE(at, std::string::npos) << cut;
    text.erase(at, cut.size());
    QRV::TestKit::ParsedXml xml(text);
    gcAmbient ambient(&board.layout, &board.dispatcher);
    EXPECT_FALSE(ambient.Load(xml.Root(), nullptr));
    // A failed load also leaves the decoration reporting itself unloaded.
    EXPECT_FALSE(ambient.IsLoaded());
}

// The lambda names each instance after its case, so a failure reads as, for example,
// Ambient/AmbientLoadCases.Sunime.
INSTANTIATE_TEST_SUITE_P(
    Ambient, AmbientLoadCases,
    ::testing::Values(MissingCase{"Border", "<border "}, MissingCase{"Size", " size='120'"},
                      MissingCase{"LeftEar", EarXml("left_ear")}, MissingCase{"Stick", SpriteXml("stick")},
                      MissingCase{"Highlight", "<highlight "}, MissingCase{"HighlightShift", " shift='2 3'"},
                      MissingCase{"Horisontal", " horisontal='h.png'"}, MissingCase{"Ping", " ping='0.5'"},
                      MissingCase{"Grid", " grid='5 1'"},
                      MissingCase{"LockSprite", AnimationXml("sprite_lock", 1, 1.0f)},
                      MissingCase{"SunimeFont", " fntName='none'"}, MissingCase{"SunimePos", " pos='949 36'"},
                      MissingCase{"Sunime", "<sunime "}),
    [](const auto& info) { return info.param.name; });

TEST(AmbientLoad, WholeDescriptionLoadsAndPlacesTheBorder) {
    Decorated board({"1111111", "1111111"});
    ASSERT_TRUE(board.loaded);
    ASSERT_TRUE(board.ambientLoaded);
    // 7 x 2 cells in 5 x 5 blocks: 2 x 1 blocks, a field of 2 x 154 + 4 by 154 + 4 pixels.
    ASSERT_EQ(board.layout.FieldWidth(), 312);
    ASSERT_EQ(board.layout.FieldHeight(), 158);
    QRV::G_FRAME9& border = board.ambient.Border();
    EXPECT_GT(border.minWidth, 0.0f);
    // The border is wider than the field by its minimum size: 312 plus minWidth.
    EXPECT_FLOAT_EQ(border.width, 312.0f + border.minWidth);
    EXPECT_FLOAT_EQ(border.height, 158.0f + border.minHeight);
    // Centred on the field: origin plus half of 312 is +156, and half of 158 is +79.
    EXPECT_FLOAT_EQ(border.transform.positionX, board.layout.FieldOriginX() + 156.0f);
    EXPECT_FLOAT_EQ(border.transform.positionY, board.layout.FieldOriginY() + 79.0f);
    // A grid without slots would divide by zero: refused.
    gcErrorPanel panel(nullptr);
    QRV::TestKit::ParsedXml empty(PanelXml("0 1"));
    EXPECT_FALSE(panel.Load(empty.Root()));
}

// ---- the error panel ----

struct PanelCase {
    std::string name;
    // The number of wrong cells the panel may mark.
    int32_t allowance;
    // 'w' a wrong cell, 'r' a move undone with one right cell, 'u' a move undone with one wrong
    // cell, 'U' a move undone with four wrong cells, 'p' waiting out the ping.
    std::string script;
    // Expected counts after the script: all marks, those placed, and those still waiting for the
    // ping.
    int32_t shown, placed, pending;
};

class AmbientErrorPanelCases : public ::testing::TestWithParam<PanelCase> {};

TEST_P(AmbientErrorPanelCases, MarksFollowErrorsAndUndo) {
    const PanelCase& c = GetParam();
    Board board({"1111"});
    gcErrorPanel panel(&board.dispatcher);
    QRV::TestKit::ParsedXml xml(PanelXml());
    ASSERT_TRUE(panel.Load(xml.Root()));
    panel.SetAllowance(c.allowance);
    gcElement* right = board.At(0, 0);
    // Only column 0 is marked right; columns 1 to 3 are the wrong cells used by the script.
    right->claimRight = 1;
    std::vector<gcElement*> wrongCells;
    for (int32_t column = 1; column < 4; ++column) wrongCells.push_back(board.At(column, 0));
    for (gcElement* cell : wrongCells) cell->claimRight = 0;
    for (char step : c.script) {
        std::vector<gcElement*> move;
        switch (step) {
            case 'w': board.dispatcher.Send<gcElement*>(gcEvent::CellOpenedWrong, wrongCells[0]); break;
            case 'r': move = {right}; break;
            case 'u': move = {wrongCells[0]}; break;
            // Counts four wrong entries, because wrongCells[1] appears twice, and one right cell.
            case 'U': move = {wrongCells[0], wrongCells[1], right, wrongCells[2], wrongCells[1]}; break;
            case 'p':
                // Three frames of 0.25 s add up to 0.75 s, which passes the 0.5 s ping.
                QRV::g_frameTime.store(0.25f);
                for (int i = 0; i < 3; ++i) panel.Update();
                break;
        }
        // Only the undo steps fill a move, so 'w' and 'p' send no MoveUndone.
        if (!move.empty()) board.dispatcher.Send<const std::vector<gcElement*>*>(gcEvent::MoveUndone, &move);
    }
    EXPECT_EQ(panel.MarksShown(), c.shown);
    EXPECT_EQ(panel.MarksPlaced(), c.placed);
    EXPECT_EQ(panel.MarksPending(), c.pending);
}

// In UndoTakesPendingBeforePlaced, "wp" places one mark and "w" adds a pending one; "u" then takes
// the pending mark, leaving 1, 1, 0. In UnderflowStopsAtZero, the allowance caps the marks at 2,
// so undoing five wrong cells ends at zero.
INSTANTIATE_TEST_SUITE_P(Ambient, AmbientErrorPanelCases,
                         ::testing::Values(PanelCase{"WaitsForThePing", 3, "w", 1, 0, 1},
                                           PanelCase{"PlacedAfterThePing", 3, "wp", 1, 1, 0},
                                           PanelCase{"NoMoreThanTheAllowance", 3, "wwwwp", 3, 3, 0},
                                           PanelCase{"UndoBeforeThePingCancelsIt", 3, "wup", 0, 0, 0},
                                           PanelCase{"UndoAfterThePingTakesTheMark", 3, "wpu", 0, 0, 0},
                                           PanelCase{"UndoTakesPendingBeforePlaced", 3, "wpwu", 1, 1, 0},
                                           PanelCase{"RightCellsTakeNothing", 3, "wpr", 1, 1, 0},
                                           PanelCase{"UnderflowStopsAtZero", 2, "wwwwpUu", 0, 0, 0},
                                           PanelCase{"UndoOnAnEmptyPanel", 3, "uUp", 0, 0, 0},
                                           PanelCase{"NothingAllowed", 0, "wp", 0, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(AmbientErrorPanel, SlotsLocksVisibilityAndReset) {
    Board board({"1"});
    gcErrorPanel panel(&board.dispatcher);
    QRV::TestKit::ParsedXml xml(PanelXml("3 2"));
    ASSERT_TRUE(panel.Load(xml.Root()));
    float x = 0.0f, y = 0.0f;
    // On a 3 by 2 grid slot 4 is 4 % 3 = 1 and 4 / 3 = 1, so x = 900 + 1 * (24 + 8) = 932 and y =
    // 80 + 1 * (24 + 6) = 110.
    panel.SlotPosition(4, x, y);  // column 1, row 1
    EXPECT_FLOAT_EQ(x, 900.0f + 8.0f + 24.0f);
    EXPECT_FLOAT_EQ(y, 80.0f + 6.0f + 24.0f);

    panel.SetAllowance(4);
    for (int i = 0; i < 2; ++i) board.dispatcher.Send<gcElement*>(gcEvent::CellOpenedWrong, board.At(0, 0));
    // A single one-second frame passes the 0.5 s ping, placing both pending marks.
    QRV::g_frameTime.store(1.0f);
    panel.Update();
    ASSERT_EQ(panel.MarksPlaced(), 2);
    // The second mark sits one step of 24 + 8 pixels right of the panel's x.
    EXPECT_FLOAT_EQ(panel.Mark(1).transform->positionX, 900.0f + 32.0f);

    // Background, two marks, two locked slots; nothing while hidden, counting goes on.
    EXPECT_EQ(board.renderer.DrawnVertices([&] { panel.Draw(); }).size(), 5u * 4u);
    EXPECT_TRUE(panel.HandleMessage({"is_visible", "false"}));
    EXPECT_TRUE(board.renderer.DrawnVertices([&] { panel.Draw(); }).empty());
    // A hidden panel still counts errors: the third wrong cell is added to the two before.
    board.dispatcher.Send<gcElement*>(gcEvent::CellOpenedWrong, board.At(0, 0));
    EXPECT_EQ(panel.MarksShown(), 3);
    EXPECT_TRUE(panel.HandleMessage({"is_visible", "yes"}));
    EXPECT_TRUE(panel.IsVisible());
    // HandleMessage returns false for a message the panel does not handle.
    EXPECT_FALSE(panel.HandleMessage({"blink"}));

    panel.Reset();
    EXPECT_EQ(panel.MarksShown(), 0);
    EXPECT_EQ(panel.MarksPlaced(), 0);
    EXPECT_EQ(panel.MarksPending(), 0);
}

// "ambient::errors::is_visible::false" reaches the panel through the decoration.
TEST(AmbientErrorPanel, MessagesThroughTheDecoration) {
    Decorated board({"11"});
    ASSERT_TRUE(board.ambientLoaded);
    // The first word routes the rest of the message to the error panel.
    EXPECT_TRUE(board.ambient.HandleMessage({"errors", "is_visible", "false"}));
    EXPECT_FALSE(board.ambient.ErrorPanel().IsVisible());
    EXPECT_FALSE(board.ambient.HandleMessage({"border"}));
    // Neither an unknown part name nor an empty message is handled.
    EXPECT_FALSE(board.ambient.HandleMessage({}));
}

// ---- ears, highlight, sunime ----

TEST(AmbientEar, SeparatorsOnEveryLineWithBlockOnesInTheGaps) {
    gcAmbientEar ear(gcAmbientEar::Vertical);
    // With these settings the ten lines form two blocks. Block separators fall at 2, 156 and 310;
    // the others are 30 apart, except for the 32-pixel steps next to the block separator at 156.
    ear.Setup(-2, 30, 10, 5, 0.0f, 0.0f, 312, 120);
    std::vector<std::pair<int32_t, bool>> seen;
    ear.ForEachSeparator([&](int32_t f, bool block) { seen.emplace_back(f, block); });
    const std::vector<std::pair<int32_t, bool>> expected{{2, true},    {34, false},  {64, false},  {94, false},
                                                         {124, false}, {156, true},  {188, false}, {218, false},
                                                         {248, false}, {278, false}, {310, true}};
    EXPECT_EQ(seen, expected);
    // The last block separator sits in the middle of the outer gap: field size - half the gap.
    gcAmbientEar plain(gcAmbientEar::Horizontal);
    // With these settings only the first separator, at 0, is a block one; 30, 60 and 90 are plain.
    plain.Setup(0, 30, 3, 0, 0.0f, 0.0f, 90, 120);
    seen.clear();
    plain.ForEachSeparator([&](int32_t f, bool block) { seen.emplace_back(f, block); });
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, bool>>{{0, true}, {30, false}, {60, false}, {90, false}}));
}

// The ears span the field along their axis and fill "size" pixels beside it, or as deep as the
// level's "ears" ask (a level sizes its bands for its own clues).
TEST(AmbientEar, BackgroundsBesideTheField) {
    const struct {
        const char* why;
        std::string settings;
        float left, up;
    } cases[] = {{"the decoration's size", "", 120.0f, 120.0f},
                 {"the level's ears", " ears='70 44'", 70.0f, 44.0f},
                 {"a zero keeps the decoration's", " ears='0 44'", 120.0f, 44.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Decorated board({"1111111111", "1111111111"}, c.settings);
        ASSERT_TRUE(board.loaded && board.ambientLoaded);
        const float fx = board.layout.FieldOriginX(), fy = board.layout.FieldOriginY();
        const QRV::G_SPRITE& left = board.ambient.LeftEar().background;
        // The left ear ends at the field's left edge, so it starts its own width before the origin
        // and runs the field's full height.
        EXPECT_FLOAT_EQ(left.transform->positionX, fx - c.left);
        EXPECT_FLOAT_EQ(left.transform->positionY, fy);
        EXPECT_FLOAT_EQ(left.width, c.left);
        EXPECT_FLOAT_EQ(left.height, static_cast<float>(board.layout.FieldHeight()));
        const QRV::G_SPRITE& up = board.ambient.UpEar().background;
        // The upper ear lies above the field in the same way and runs its full width.
        EXPECT_FLOAT_EQ(up.transform->positionX, fx);
        EXPECT_FLOAT_EQ(up.transform->positionY, fy - c.up);
        EXPECT_FLOAT_EQ(up.width, static_cast<float>(board.layout.FieldWidth()));
        EXPECT_FLOAT_EQ(up.height, c.up);
    }
}

TEST(AmbientHighlight, FollowsTheSelectionAndHides) {
    Decorated board({"11111", "11111"});
    ASSERT_TRUE(board.ambientLoaded);
    gcAmbientHighlight& highlight = board.ambient.Highlight();
    EXPECT_FALSE(highlight.IsVisible());
    gcElement* cell = board.At(3, 1);
    struct Step {
        int32_t event;
        bool visible;
    };
    // Event 15, carrying a cell and a number, shows the bars; events 16 and 10 each hide them.
    for (const Step step : {Step{15, true}, Step{16, false}, Step{15, true}, Step{10, false}}) {
        if (step.event == 15) {
            board.dispatcher.Send<gcElement*, int32_t>(step.event, cell, 100);
        } else {
            board.dispatcher.Send<>(step.event);
        }
        EXPECT_EQ(highlight.IsVisible(), step.visible) << step.event;
    }
    board.dispatcher.Send<gcElement*, int32_t>(15, cell, 101);
    // "shift" (2, 3) is added to both bars.
    EXPECT_FLOAT_EQ(highlight.rowBar.transform->positionY, cell->CentreY() + 3.0f);
    EXPECT_FLOAT_EQ(highlight.rowBar.transform->positionX, board.layout.FieldOriginX() + 2.0f);
    EXPECT_FLOAT_EQ(highlight.columnBar.transform->positionX, cell->CentreX() + 2.0f);
    EXPECT_FLOAT_EQ(highlight.columnBar.transform->positionY, board.layout.FieldOriginY() + 3.0f);
    EXPECT_FLOAT_EQ(highlight.rowBar.width, static_cast<float>(board.layout.FieldWidth()));
    EXPECT_FLOAT_EQ(highlight.columnBar.height, static_cast<float>(board.layout.FieldHeight()));
    // Deactivating the decoration hides the bars as well.
    board.ambient.Deactivate();
    EXPECT_FALSE(highlight.IsVisible());
}

// A script's line that runs no more gives the bars back to the pointer: on its cell, or none when
// it is off the cells; the script's last cell is never left lit.
TEST(AmbientHighlight, FollowsThePointerOnceAScriptsLineEnds) {
    Decorated board({"11111", "11111"});
    ASSERT_TRUE(board.ambientLoaded);
    gcAmbientHighlight& highlight = board.ambient.Highlight();
    gcProcess& process = board.process;
    // The global pointer is pointed at this local pair and starts at -500, -500, off every cell.
    int32_t pointer[2] = {-500, -500};
    int32_t* const oldPointer = QRV::g_mousePos;
    QRV::g_mousePos = pointer;
    const auto pointAt = [&](const gcElement* cell) {
        pointer[0] = cell != nullptr ? static_cast<int32_t>(cell->CentreX()) : -500;
        pointer[1] = cell != nullptr ? static_cast<int32_t>(cell->CentreY()) : -500;
    };
    // Selects from cell (0, 0) to (1, 0), then commits it or ends it as a scripted selection.
    const auto script = [&](bool commit) {
        process.BeginSelection(100, {0, 0}, true);
        process.DragSelectionTo(100, {1, 0}, true);
        if (commit) {
            process.CommitSelection(100, true);
        } else {
            process.EndScriptedSelection();
        }
    };
    const struct {
        const char* step;
        std::function<void()> act;
        const gcElement* lit;  // the cell the bars cross, or null for none
    } steps[] = {
        {"while the script's line runs, a move leaves the bars on it",
         [&] {
             pointAt(board.At(3, 1));
             process.BeginSelection(100, {0, 0}, true);
             process.DragSelectionTo(100, {1, 0}, true);
             process.DragSelectionToCursor(100);
         },
         board.At(1, 0)},
        {"the line ends with the pointer off the cells",
         [&] {
             pointAt(nullptr);
             script(false);
         },
         nullptr},
        // The line stays drawn: the pointer does not take it, yet the bars follow the pointer.
        {"the pointer comes onto a cell by the line",
         [&] {
             pointAt(board.At(3, 1));
             process.DragSelectionToCursor(100);
         },
         board.At(3, 1)},
        {"the pointer leaves the cells",
         [&] {
             pointAt(nullptr);
             process.DragSelectionToCursor(100);
         },
         nullptr},
        {"a fill commits, the pointer on a cell",
         [&] {
             pointAt(board.At(4, 1));
             script(true);
         },
         board.At(4, 1)},
        {"a fill commits, the pointer off the cells",
         [&] {
             pointAt(nullptr);
             script(true);
         },
         nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        // The bars show exactly when a lit cell is expected, and then cross that cell with the (2,
        // 3) shift added.
        EXPECT_EQ(highlight.IsVisible(), s.lit != nullptr);
        if (s.lit != nullptr) {
            EXPECT_FLOAT_EQ(highlight.columnBar.transform->positionX, s.lit->CentreX() + 2.0f);
            EXPECT_FLOAT_EQ(highlight.rowBar.transform->positionY, s.lit->CentreY() + 3.0f);
        }
    }
    // Only non-fatal checks follow the swap, so the global pointer is always restored before the
    // test ends.
    QRV::g_mousePos = oldPointer;
    board.ambient.Deactivate();
}

// Under the board: one block sprite per block, both ears with a separator per line boundary, the
// highlight when shown.
TEST(AmbientDraw, LayersUnderTheBoard) {
    Decorated board({"1111111", "1111111"});
    ASSERT_TRUE(board.ambientLoaded);
    // Activated first, then its lower layers are drawn.
    board.ambient.Activate();
    const size_t blocks = 2 * 1;
    // Seven columns need eight separators and two rows need three, each ear also drawing its
    // background: (2 + 4 + 9) * 4 = 60 vertices.
    const size_t ears = (1 + 3) + (1 + 8);  // background + separators for 2 rows and 7 columns
    EXPECT_EQ(board.renderer.DrawnVertices([&] { board.ambient.DrawUnder(); }).size(), (blocks + ears) * 4);
    board.dispatcher.Send<gcElement*, int32_t>(15, board.At(0, 0), 100);
    // Showing the highlight adds the two bars, giving 68 vertices.
    EXPECT_EQ(board.renderer.DrawnVertices([&] { board.ambient.DrawUnder(); }).size(), (blocks + ears + 2) * 4);
}

}  // namespace
