/*
 * Tests for JCSlideEffect that run with no window. A Pointer sends press, drag and release
 * messages straight to the effect, and TickFrames sends frame ticks. A ScriptedClock sets the time
 * of each press and release, and a Recorder delegate records slide starts and page changes. Every
 * test starts from three pages on a 1024 x 768 view. The tests check which page a release picks,
 * when a press starts a drag, how long a slide takes, how a new slide replaces a running one, what
 * happens with no pages or no strip, and where the page targets are placed.
 */
#include "engine/windows/slide_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/bots/bot_test_support.h"
#include "tests/engine/windows/pages_test_support.h"

namespace QRV {
namespace {

using PagesTest::Pointer;
using PagesTest::TickFrames;

// Three pages 1024 px apart; drags start anywhere on the screen; slow drags turn the page when
// released left of x 256 or right of x 768.
class SlideEffectTest : public ::testing::Test {
protected:
    // The strip, page count and view are set before LayoutPages and UpdateDragLimits run, so that
    // both work from this setup. The bare effect in the no-strip test builds no targets at all.
    void SetUp() override {
        effect.strip = &strip;
        effect.delegate = &recorder;
        effect.pageCount = 3;
        effect.viewX1 = effect.viewY1 = 0.0f;
        effect.viewX2 = 1024.0f;
        effect.viewY2 = 768.0f;
        effect.LayoutPages();
        effect.UpdateDragLimits();
    }
    // Puts the effect at rest on a page without sliding: the current and target page match and the
    // strip already sits on that page's place, for example -2048 for page 2. A tick therefore has
    // nothing to move and reports nothing.
    void RestOn(int32_t page) {
        effect.currentPage = effect.targetPage = page;
        strip.positionX = -1024.0f * static_cast<float>(page);
    }
    // 200 ticks of 0.02 s give 4 s of frame time. That is well past the longest slide here, two
    // pages at 1500 px/s, which takes about 1.365 s.
    void Settle() { TickFrames(effect, 200, 0.02f); }

    // The frame-time guard and clock are declared first, so they are built before the effect and
    // destroyed after it. The clock swaps the global clock only for as long as it exists. The
    // Pointer is declared last because it holds a reference to the effect.
    BotTest::FrameTimeGuard frameTime;
    PagesTest::ScriptedClock clock;
    JS_TRANSFORM3 strip;
    PagesTest::Recorder recorder;
    JCSlideEffect effect;
    Pointer pointer{effect};
};

// Time is endMs - startMs. A 150 px move in 200 ms turns the page, but only if a page lies that
// way. Over 800 ms it only turns the page if released past x 256 or 768. The wrap case is 0x300 -
// 0xFFFFFF00 = 0x400, or 1024 ms, in unsigned 32-bit: a slow drag that stays. A 4 px drag returns
// Stop, while 3 px returns 0.
TEST_F(SlideEffectTest, ReleaseChoosesThePageByDistanceTimeAndWhereItEnds) {
    const struct {
        const char* what;
        int32_t startPage, fromX, toX;
        uint32_t startMs, endMs;
        int32_t page, result;
    } cases[] = {
        {"flick left", 0, 600, 450, 1000, 1200, 1, RESULT::Stop},
        {"flick left on the last page", 2, 600, 450, 1000, 1200, 2, RESULT::Stop},
        {"flick right", 1, 400, 550, 1000, 1500, 0, RESULT::Stop},
        {"flick right on the first page", 0, 400, 550, 1000, 1500, 0, RESULT::Stop},
        {"slow drag released inside the limits", 0, 600, 450, 1000, 1800, 0, RESULT::Stop},
        {"slow drag released left of them", 0, 400, 250, 1000, 1800, 1, RESULT::Stop},
        {"slow drag released right of them", 1, 620, 770, 1000, 1800, 0, RESULT::Stop},
        {"slow drag across the clock's wrap", 0, 600, 450, 0xFFFFFF00u, 0x300u, 0, RESULT::Stop},
        {"quick drag short of a turn", 0, 600, 501, 1000, 1100, 0, RESULT::Stop},
        {"drag of 4 px", 1, 600, 604, 1000, 1100, 1, RESULT::Stop},
        {"drag of 3 px", 1, 600, 597, 1000, 1100, 1, 0},
    };
    // Each case rests on its start page again and clears the record, so exactly one page report is
    // expected, even when the page stays the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RestOn(c.startPage);
        recorder.pages.clear();
        EXPECT_EQ(pointer.Drag(clock, c.fromX, c.toX, 300, c.startMs, c.endMs), c.result);
        Settle();
        EXPECT_EQ(effect.currentPage, c.page);
        // Exact equality: once settled, the strip lands exactly on the page's place.
        EXPECT_EQ(strip.positionX, -1024.0f * static_cast<float>(c.page));
        EXPECT_EQ(recorder.pages, std::vector<int32_t>{c.page});
    }
}

// The view shrinks to (100,100)-(300,200). Presses on its edges, on a disabled effect or on a
// Momental one start no drag and no slide.
TEST_F(SlideEffectTest, OnlyAPressStrictlyInsideTheViewOfAnEnabledSlidingStripStartsADrag) {
    effect.viewX1 = 100.0f;
    effect.viewY1 = 100.0f;
    effect.viewX2 = 300.0f;
    effect.viewY2 = 200.0f;
    const struct {
        int32_t x, y;
        uint8_t enabled;
        int32_t type;
        bool drags;
    } cases[] = {{200, 150, 1, SLIDE_TYPE::Horizontal, true},  {100, 150, 1, SLIDE_TYPE::Horizontal, false},
                 {300, 150, 1, SLIDE_TYPE::Horizontal, false}, {200, 100, 1, SLIDE_TYPE::Horizontal, false},
                 {200, 200, 1, SLIDE_TYPE::Horizontal, false}, {200, 150, 0, SLIDE_TYPE::Horizontal, false},
                 {200, 150, 1, SLIDE_TYPE::Momental, false}};
    for (const auto& c : cases) {
        recorder.slideBegins = 0;
        effect.enabled = c.enabled;
        effect.type = c.type;
        pointer.Press(c.x, c.y);
        EXPECT_EQ(effect.IsDragging(), c.drags) << c.x << "," << c.y;
        EXPECT_EQ(recorder.slideBegins, c.drags ? 1 : 0) << c.x << "," << c.y;
        // The release ends any drag, so each case starts from rest.
        pointer.Release(c.x, c.y);
    }
}

// 136 ticks of 0.01 s make 1.36 s, just short of the 1.365 s Horizontal slide, and 2 more finish
// it. Momental gets no short ticks, so SlideToPage itself reports nothing.
TEST_F(SlideEffectTest, ASlideTakesItsDistanceOverTheSpeedAndAMomentalOneNoTime) {
    const struct {
        int32_t type, ticksShort;
    } cases[] = {{SLIDE_TYPE::Horizontal, 136}, {SLIDE_TYPE::Momental, 0}};  // 2048 / 1500 s = 1.365 s
    for (const auto& c : cases) {
        RestOn(0);
        recorder.pages.clear();
        effect.type = c.type;
        ASSERT_TRUE(effect.SlideToPage(2));
        TickFrames(effect, c.ticksShort, 0.01f);
        EXPECT_TRUE(recorder.pages.empty()) << c.type;
        TickFrames(effect, 2, 0.01f);
        EXPECT_EQ(recorder.pages, std::vector<int32_t>{2}) << c.type;
        EXPECT_EQ(strip.positionX, -2048.0f) << c.type;
    }
}

// Next, then back before the first slide has ended.
TEST_F(SlideEffectTest, ANewSlideReplacesTheRunningOne) {
    // After 0.2 s the slide to page 1 is about 300 px along. Only the replacing slide's page 0 is
    // ever reported.
    ASSERT_TRUE(effect.SlideToPage(1));
    TickFrames(effect, 10, 0.02f);
    ASSERT_TRUE(effect.SlideToPage(0));
    Settle();
    EXPECT_EQ(effect.currentPage, 0);
    EXPECT_EQ(strip.positionX, 0.0f);
    EXPECT_EQ(recorder.pages, std::vector<int32_t>{0});
}

// With zero pages a drag returns 0 and starts nothing. The bare effect has no strip and no
// delegate: it builds no targets, refuses SlideToPage and ignores a drag.
TEST_F(SlideEffectTest, ADragWithNoPagesOrNoStripDoesNothing) {
    effect.pageCount = 0;
    effect.LayoutPages();
    EXPECT_EQ(pointer.Drag(clock, 600, 300, 300, 0, 100), 0);
    Settle();
    EXPECT_EQ(strip.positionX, 0.0f);
    EXPECT_EQ(recorder.slideBegins, 0);
    EXPECT_TRUE(recorder.pages.empty());

    JCSlideEffect bare;
    Pointer barePointer{bare};
    bare.LayoutPages();
    EXPECT_TRUE(bare.pageTargets.empty());
    EXPECT_FALSE(bare.SlideToPage(0));
    EXPECT_EQ(barePointer.Drag(clock, 500, 300, 300, 0, 100), 0);
}

// The strip sits at -1054, yet page 3's target is -3072 = -1024 * 3. LayoutPagesFromStrip takes
// the strip's position as page zero's place: 100 - 1024 = -924 for page 1.
TEST_F(SlideEffectTest, TargetsKeepPageZerosPlaceWhileTheStripShowsAnotherPage) {
    RestOn(1);
    strip.positionX -= 30.0f;  // mid-drag
    effect.pageCount = 4;
    effect.LayoutPages();
    ASSERT_EQ(effect.pageTargets.size(), 4u);
    EXPECT_EQ(effect.pageTargets[3].positionX, -3072.0f);
    strip.positionX = 100.0f;
    effect.LayoutPagesFromStrip();
    EXPECT_EQ(effect.pageTargets[1].positionX, -924.0f);
}

}  // namespace
}  // namespace QRV
