/*
 * Tests a slider drawn as a track, a fill and a runner, using a two-half track texture and a
 * runner texture. Input steps go through Do, which gives the code of the slider's answer or -1.
 * After each step the test checks GetValue and the runner's x relative to the slider, value × 100
 * - 50.
 */
#include "engine/gui/gui_simple_slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/gui/widget_test_support.h"

namespace QRV {
namespace {

// A 200 x 20 two-half texture: a 100 x 20 track centred on (200, 100), from x 150 to 250.
class SimpleSliderTest : public GuiTest::WidgetSceneTest {
protected:
    void SetUp() override {
        WidgetSceneTest::SetUp();
        LoadImages({{"track.png", {200, 20}}, {"runner.png", {16, 16}}});
    }
    // Adds the given slider, or a new one with id 9, at (200, 100), so a slider set up before it
    // is built can be tested too.
    JC_GUI_SIMPLE_SLIDER* Make(JC_GUI_SIMPLE_SLIDER* made = nullptr) {
        return Add(made != nullptr ? made : new JC_GUI_SIMPLE_SLIDER(9, "track.png", "runner.png"), 200, 100);
    }
    static float RunnerX(const JC_GUI_SIMPLE_SLIDER* s) { return s->RunnerQuad()->transform->positionX; }
};

TEST_F(SimpleSliderTest, PressDragAndRelease) {
    struct Step {
        Op op;
        int32_t x;
        int32_t code;  // -1: nothing reported
        float value;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"drag across and beyond the track",
         {{kMove, 175, -1, 0},
          {kDown, 0, 7, 0},
          {kDrag, 200, 9, 0.5f},
          {kDrag, 100, 9, 0},
          {kDrag, 235, 9, 0.85f},
          {kDrag, 400, 9, 1},
          {kUp, 0, 8, 1},
          {kDrag, 200, -1, 1}}},
        {"a press beside the track", {{kMove, 300, -1, 0}, {kDown, 0, -1, 0}, {kDrag, 200, -1, 0}}},
        {"right button and keys do not press it",
         {{kMove, 175, -1, 0},
          {kRightDown, 0, -1, 0},
          {kDrag, 200, -1, 0},
          {kKeyDown, 0, -1, 0},
          {kDrag, 210, -1, 0},
          {kUp, 0, -1, 0}}},
        {"a release another widget took ends the drag on the next move",
         {{kMove, 175, -1, 0},
          {kDown, 0, 7, 0},
          {kDrag, 200, 9, 0.5f},
          {kMove, 230, -1, 0.5f},
          {kDrag, 240, -1, 0.5f}}},
    };
    // Each press answers 7, each drag that follows answers 9 and the release answers 8. A drag
    // maps x linearly over 150..250 and clamps, so 235 gives 0.85 and 400 gives 1. In the last
    // case a plain move ends the following, and 240 leaves 0.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JC_GUI_SIMPLE_SLIDER* slider = Make();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            EXPECT_EQ(Do(s.op, s.x, 100), s.code) << "step " << i;
            EXPECT_FLOAT_EQ(slider->GetValue(), s.value) << "step " << i;
            EXPECT_FLOAT_EQ(RunnerX(slider), s.value * 100.0f - 50.0f) << "step " << i;
        }
        // Each case starts from a new slider.
        ClearRoot();
    }
}

TEST_F(SimpleSliderTest, ValuesSetBeforeTheBuildOrWithoutATrack) {
    auto* slider = new JC_GUI_SIMPLE_SLIDER(9, "track.png", "runner.png");
    slider->SetValueFromX(120);  // no track yet: no width to divide by
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    Make(slider);
    // The value set before the build places the runner once the slider is added: 0.25 × 100 - 50 =
    // -25.
    EXPECT_FLOAT_EQ(RunnerX(slider), -25.0f);
    // SetValue clamps to 0..1 and turns NaN into 0.
    const struct { float set, value; } cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.6f, 0.6f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value) << c.set;
    }
}

TEST_F(SimpleSliderTest, DrawsTheTrackTheFilledPartAndTheRunner) {
    JC_GUI_SIMPLE_SLIDER* slider = Make();
    slider->SetValue(0.5f);
    const std::vector<JS_VERTEX> v = DrawnVertices([&] { root.DrawTree(); });
    ASSERT_EQ(v.size(), 12u);
    // Track: the left half; fill: the right half's left half, from the track's left end.
    EXPECT_FLOAT_EQ(v[0].x, 150.0f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    // At 0.5 the fill covers half the track, x 150 to 200, and half of its quarter of the texture,
    // u 0.5 to 0.75.
    EXPECT_FLOAT_EQ(v[4].x, 150.0f);
    EXPECT_FLOAT_EQ(v[5].x, 200.0f);
    EXPECT_FLOAT_EQ(v[4].u, 0.5f);
    EXPECT_FLOAT_EQ(v[5].u, 0.75f);
    // The runner is 16 wide, so when centred on 150 + 0.5 × 100 = 200 its left edge is at 192.
    EXPECT_FLOAT_EQ(v[8].x, 192.0f);  // the runner, centred on the value
}

}  // namespace
}  // namespace QRV
