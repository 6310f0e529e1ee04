/*
 * Checks the page indicator built from a layout: a row of 16-pixel marks around its position,
 * drawn from a two-frame texture where the current page takes the left half, plus optional
 * previous and next buttons read from BUTTONS that step the page, announce each change through
 * pageChanged and sit at state 4 when they lead nowhere. Each test builds a fresh widget with
 * Make, which parses the XML, places it at (500, 300) and loads its resources. The test then
 * drives it with ScriptedInput and the dispatch calls, and reads back drawn vertices, button
 * states and resource counts.
 */
#include "engine/gui/gui_page_number.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/gui/gui_button5.h"
#include "engine/platform/clock.h"
#include "tests/engine/graphics/sprite_test_support.h"
#include "tests/engine/gui/gui_test_support.h"

namespace QRV {
namespace {

using GuiTest::ScriptedInput;

// Marks 16 x 16 (a 32 x 16 texture); buttons 20 x 20 (a 100 x 20 strip) 100 px either side.
constexpr const char* kLayout = R"(<PAGE_NUMBER ID="40" FILE="marks.png">
    <BUTTONS>
      <BUTTON ID="41" TEXTURE="strip.png"><TRANSFORM>-100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></BUTTON>
      <BUTTON ID="42" TEXTURE="strip.png"><TRANSFORM>100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></BUTTON>
    </BUTTONS>
  </PAGE_NUMBER>)";

class PageNumberTest : public TestSupport::SpriteSceneTest {
protected:
    // Both images are registered before LoadMain so that every widget built later in a test finds
    // its textures.
    void SetUp() override {
        SpriteSceneTest::SetUp();
        PutImage("marks.png", 32, 16);
        PutImage("strip.png", 100, 20);
        ASSERT_EQ(manager.LoadMain(), 1);
    }

    // The document lives only for this call, so the widget must take everything it needs from the
    // element while it is constructed.
    std::unique_ptr<JCGUI_PageNumber> Make(const char* xml = kLayout) {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(xml));
        auto page = std::make_unique<JCGUI_PageNumber>(document.document_element());
        page->SetPosition(500, 300, 0);
        page->RestoreResources();
        return page;
    }

    // A whole click at a point: move there, press, release (one frame each).
    JS_GUI_EVENT* ClickAt(JCGUI_PageNumber& page, int32_t x, int32_t y) {
        // Input is cleared before the move and again before the release, so the release frame
        // carries the release alone and not the press as well.
        input.Clear();
        input.MoveTo(x, y);
        page.DispatchMouseMove();
        input.Press();
        page.DispatchMouseDown();
        input.Clear();
        input.Release();
        return page.DispatchMouseUp();
    }

    // Target for pageChanged: the argument is the address of an int counter, so each announced
    // change adds one to it.
    static void Count(uintptr_t argument) { ++*reinterpret_cast<int*>(argument); }

    ScriptedInput input;
};

TEST_F(PageNumberTest, MarksAreCentredNearThePositionWithTheCurrentOneDistinct) {
    auto page = Make();
    // The buttons are hidden so that only the marks' quads are captured.
    page->record.previousButton->SetVisible(false);
    page->record.nextButton->SetVisible(false);
    const struct {
        int32_t count, current;
        size_t quads;
        float firstLeft;
    } cases[] = {
        {4, 2, 4, 468},  // two spacings left of the position
        {3, 0, 3, 484},  // an odd count is not centred
        {1, 0, 0, 0},
        {0, 0, 0, 0},
    };
    // The first mark's left is the position minus half the count, rounded down, in 16-pixel
    // spacings: 500 - 2 * 16 = 468 for four marks and 500 - 1 * 16 = 484 for three. One page or
    // none draws no mark.
    for (const auto& c : cases) {
        page->record.marks.pageCount = c.count;
        page->record.marks.currentPage = c.current;
        const std::vector<JS_VERTEX> drawn = DrawnVertices([&] { page->Draw(); });
        ASSERT_EQ(drawn.size(), c.quads * 4) << c.count;
        for (size_t q = 0; q < c.quads; ++q) {
            const JS_VERTEX* v = &drawn[q * 4];
            EXPECT_FLOAT_EQ(v[0].x, c.firstLeft + 16.0f * static_cast<float>(q)) << c.count;
            // Marks are 16 high and centred on y 300, so their top is 292.
            EXPECT_FLOAT_EQ(v[0].y, 292);
            EXPECT_FLOAT_EQ(v[2].x - v[0].x, 16);
            const bool current = static_cast<int32_t>(q) == c.current;
            // The current mark uses the left half of the 32-wide texture (u 0 to 0.5), and every
            // other mark uses the right half.
            EXPECT_FLOAT_EQ(v[0].u, current ? 0.0f : 0.5f) << c.count << " mark " << q;
            EXPECT_FLOAT_EQ(v[2].u, current ? 0.5f : 1.0f) << c.count << " mark " << q;
        }
    }
}

TEST_F(PageNumberTest, ButtonsStepThePageAndStopAtTheEnds) {
    auto page = Make();
    int calls = 0;
    page->record.pageChanged = &Count;
    page->record.pageChangedArgument = reinterpret_cast<uintptr_t>(&calls);
    page->record.marks.pageCount = 3;
    page->record.marks.currentPage = 1;
    // UpdateButtons derives the button states from pageCount and currentPage; on page 1 of 3 both
    // can step, so both rest at state 0.
    page->UpdateButtons();
    JC_GUI_BUTTON5* previous = page->record.previousButton;
    JC_GUI_BUTTON5* next = page->record.nextButton;
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(previous->GetId(), 41);
    EXPECT_EQ(next->GetId(), 42);
    EXPECT_EQ(previous->GetState(), 0);
    EXPECT_EQ(next->GetState(), 0);

    // Clicks land at y 300 and an x of 400 or 600, because the buttons sit 100 px either side of x
    // 500. From page 1 of 3, previous reaches page 0 once and then answers nothing, and next
    // climbs to page 2 and stops. A click at 500 falls between the buttons and nothing answers.
    const struct {
        int32_t x;  // 400: previous, 600: next
        bool answered;
        int32_t page, calls, previousState, nextState;
    } steps[] = {
        {400, true, 0, 1, 4, 0},                             // to the first page: previous leads nowhere now
        {400, false, 0, 1, 4, 0},                            // a click on it does nothing
        {600, true, 1, 2, 0, 1},                             // the pointer still rests on next: hovered
        {600, true, 2, 3, 0, 4},                             // the last page
        {600, false, 2, 3, 0, 4}, {500, false, 2, 3, 0, 4},  // between the buttons
    };
    for (const auto& s : steps) {
        JS_GUI_EVENT* record = ClickAt(*page, s.x, 300);
        EXPECT_EQ(record != nullptr, s.answered) << s.x << " to " << s.page;
        if (record != nullptr) {
            // An answering click is reported through the indicator's own event, not the button's.
            EXPECT_EQ(record, &page->event);
        }
        EXPECT_EQ(page->record.marks.currentPage, s.page);
        EXPECT_EQ(calls, s.calls);
        EXPECT_EQ(previous->GetState(), s.previousState) << s.page;
        EXPECT_EQ(next->GetState(), s.nextState) << s.page;
    }
}

// The buttons are no children of the widget, yet they are covered with it: under a modal window
// the one the pointer rests on goes back to rest and no re-test lights it until uncovered.
TEST_F(PageNumberTest, CoveringReachesBothButtons) {
    auto page = Make();
    page->record.marks.pageCount = 3;
    page->record.marks.currentPage = 1;
    page->UpdateButtons();
    JC_GUI_BUTTON5* previous = page->record.previousButton;
    // Resting the pointer on previous lights it (state 1), so covering has something to send back
    // to rest.
    input.MoveTo(400, 300);
    page->DispatchMouseMove();
    ASSERT_EQ(previous->GetState(), 1);
    const struct {
        bool covered;
        int32_t state;
    } steps[] = {{true, 0}, {false, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.covered);
        // SetCovered reaches the buttons although they are not children of the widget, so
        // nextButton must report it too.
        page->SetCovered(s.covered);
        EXPECT_EQ(page->record.nextButton->IsCovered(), s.covered);
        // The update dispatch reads the shared frame time; 0.1 s is stored for it and the old
        // value is put back afterwards.
        const float frameTime = g_frameTime.load();
        g_frameTime.store(0.1f);
        page->DispatchUpdate();
        g_frameTime.store(frameTime);
        EXPECT_EQ(previous->GetState(), s.state);
    }
}

// With no pages both buttons lead nowhere; hidden, the indicator takes no clicks at all.
TEST_F(PageNumberTest, AnEmptyOrHiddenIndicatorIsInert) {
    const struct {
        const char* what;
        int32_t pages, current;
        bool hidden;
    } cases[] = {{"no pages", 0, 0, false}, {"hidden, no pages", 0, 0, true}, {"hidden, three pages", 3, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = Make();
        int calls = 0;
        page->record.pageChanged = &Count;
        page->record.pageChangedArgument = reinterpret_cast<uintptr_t>(&calls);
        page->record.marks.pageCount = c.pages;
        page->record.marks.currentPage = c.current;
        page->UpdateButtons();
        // With no pages UpdateButtons leaves both buttons at state 4, while the hidden case with
        // three pages shows that hiding alone stops clicks that could otherwise step.
        if (c.hidden) page->SetVisible(false);
        if (c.pages == 0) {
            EXPECT_EQ(page->record.nextButton->GetState(), 4);
            EXPECT_EQ(page->record.previousButton->GetState(), 4);
        }
        for (const int32_t x : {400, 600}) EXPECT_EQ(ClickAt(*page, x, 300), nullptr) << x;
        EXPECT_EQ(page->record.marks.currentPage, c.current);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(PageNumberTest, AClickOutsideTheRangeAnnouncesNothing) {
    auto page = Make();
    int calls = 0;
    page->record.pageChanged = &Count;
    page->record.pageChangedArgument = reinterpret_cast<uintptr_t>(&calls);
    // Without UpdateButtons the previous button is not at state 4, so its click still answers.
    page->record.marks.pageCount = 2;
    page->record.marks.currentPage = 0;
    // The owner never called UpdateButtons: previous is still clickable on the first page.
    EXPECT_NE(ClickAt(*page, 400, 300), nullptr);
    // Stepping below page 0 is refused, so the page stays and pageChanged is never called.
    EXPECT_EQ(page->record.marks.currentPage, 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(PageNumberTest, MissingButtonsAreSkippedEverywhere) {
    // No layout yields a next button: FILE is given as a child element, BUTTONS is empty, or its
    // only child is named B rather than BUTTON.
    const char* layouts[] = {
        R"(<PAGE_NUMBER ID="1"><FILE>marks.png</FILE></PAGE_NUMBER>)",
        R"(<PAGE_NUMBER ID="1" FILE="marks.png"><BUTTONS/></PAGE_NUMBER>)",
        R"(<PAGE_NUMBER ID="1" FILE="marks.png"><BUTTONS><B ID="7" TEXTURE="strip.png"/></BUTTONS></PAGE_NUMBER>)",
    };
    for (const char* xml : layouts) {
        auto page = Make(xml);
        EXPECT_EQ(page->record.nextButton, nullptr) << xml;
        page->record.marks.pageCount = 2;
        page->UpdateButtons();
        // A lone previous button sits on the widget, leading nowhere from the first page.
        EXPECT_EQ(ClickAt(*page, 500, 300), nullptr) << xml;
        // Where a layout yields a previous button, it is at state 4 because page 0 of 2 has
        // nothing before it.
        if (page->record.previousButton != nullptr) {
            EXPECT_EQ(page->record.previousButton->GetState(), 4);
        }
        // Update and alpha must both run with the next button absent.
        page->DispatchUpdate();
        page->SetAlphaTree(0.5f);
        // The marks alone still show: the child "FILE" names their texture too.
        EXPECT_EQ(DrawnVertices([&] { page->Draw(); }).size() / 4,
                  2u + (page->record.previousButton != nullptr ? 1u : 0u))
            << xml;
        page->ReleaseResources();
    }
}

TEST_F(PageNumberTest, DrawPaginationIsReadOnlyWhenGiven) {
    const struct {
        const char* attribute;
        uint8_t drawMarks;
    } cases[] = {
        {"", 1}, {R"(DRAW_PAGINATION="false")", 0}, {R"(DRAW_PAGINATION="Yes")", 1}, {R"(DRAW_PAGINATION="0")", 0}};
    // Of the values tried, only "false" and "0" turn the marks off, and an absent attribute leaves
    // them on. Three pages then draw 12 vertices, which is three quads.
    for (const auto& c : cases) {
        const std::string xml = std::string("<PAGE_NUMBER FILE=\"marks.png\" ") + c.attribute + "/>";
        auto page = Make(xml.c_str());
        EXPECT_EQ(page->record.drawMarks, c.drawMarks) << c.attribute;
        page->record.marks.pageCount = 3;
        EXPECT_EQ(DrawnVertices([&] { page->Draw(); }).size(), c.drawMarks != 0 ? 12u : 0u) << c.attribute;
    }
}

TEST_F(PageNumberTest, ButtonsFollowTheWidgetAndShareItsAlphaAndResources) {
    auto page = Make();
    // Both buttons share strip.png, so it is held twice, while marks.png is held once.
    JS_RESOURCE* strip = Record("strip.png");
    JS_RESOURCE* marks = Record("marks.png");
    EXPECT_EQ(strip->refCount, 2);
    EXPECT_EQ(marks->refCount, 1);
    page->SetAlphaTree(0.5f);
    EXPECT_FLOAT_EQ(page->record.nextButton->alpha, 0.5f);
    page->SetPosition(100, 100, 0);
    page->record.marks.pageCount = 1;
    const std::vector<JS_VERTEX> drawn = DrawnVertices([&] { page->Draw(); });
    ASSERT_EQ(drawn.size(), 8u);
    // At (100, 100) the 20-wide buttons centre on x 0 and 200, so their left edges are -10 and
    // 190. With pageCount 1 no marks are drawn, which leaves exactly the two button quads.
    EXPECT_FLOAT_EQ(drawn[0].x, -10);  // previous: centred 100 px left of the widget
    EXPECT_FLOAT_EQ(drawn[4].x, 190);
    // Alpha 0.5 becomes the byte 0x80 in the top of each vertex colour.
    EXPECT_EQ(drawn[0].color >> 24, 0x80u);
    page->ReleaseResources();
    // ReleaseResources drops every reference that the widget and its buttons took.
    EXPECT_EQ(strip->refCount, 0);
    EXPECT_EQ(marks->refCount, 0);
}

}  // namespace
}  // namespace QRV
