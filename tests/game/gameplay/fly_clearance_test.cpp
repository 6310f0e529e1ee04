#include "game/gameplay/fly_clearance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A counter at (949, 36) with a panel's caption band below it; the amount (half size 20 x 18)
// rises 22 px from 46 px under the counter, 4 px kept from every box.
const gcBox kCounter{929.0f, 18.0f, 969.0f, 54.0f};
const gcBox kCaption{877.0f, 51.0f, 1021.0f, 86.0f};

TEST(FlyClearance, TheRiseMovesOnlyAsFarAsTheBoxesItMeetsNeed) {
    const gcRise below{{949.0f, 82.0f}, {949.0f, 60.0f}};
    const struct {
        const char* name;
        gcRise rise;
        std::vector<gcBox> boxes;
        float fromX, fromY, toY;
    } cases[] = {
        {"no box", below, {}, 949.0f, 82.0f, 60.0f},
        {"a box it does not meet", below, {{0.0f, 0.0f, 100.0f, 100.0f}}, 949.0f, 82.0f, 60.0f},
        {"a box 4 px away",
         {{949.0f, 82.0f}, {949.0f, 60.0f}},
         {{800.0f, 104.0f, 1000.0f, 120.0f}},
         949.0f,
         82.0f,
         60.0f},
        // Lifted over the caption: the swept bottom 4 px above its top; then left of the counter.
        {"caption and counter", below, {kCaption, kCounter}, 905.0f, 29.0f, 18.0f},
        {"counter and caption", below, {kCounter, kCaption}, 905.0f, 29.0f, 18.0f},
        // Beside the counter only: a step left, the height kept.
        {"counter alone", {{949.0f, 70.0f}, {949.0f, 48.0f}}, {kCounter}, 905.0f, 70.0f, 48.0f},
        // Held on the screen: the end's box top at 0 at the highest.
        {"off the top", {{500.0f, 10.0f}, {500.0f, -12.0f}}, {}, 500.0f, 18.0f, 18.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const gcRise rise = KeepRiseClear(c.rise, 20.0f, 18.0f, 36.0f, c.boxes, 4.0f);
        EXPECT_FLOAT_EQ(rise.from.x, c.fromX);
        EXPECT_FLOAT_EQ(rise.to.x, c.fromX);
        EXPECT_FLOAT_EQ(rise.from.y, c.fromY);
        EXPECT_FLOAT_EQ(rise.to.y, c.toY);
        const gcBox swept = SweptBox(rise, 20.0f, 18.0f);
        for (const gcBox& box : c.boxes) EXPECT_FALSE(swept.Meets(box));
    }
}

TEST(FlyClearance, BoxesMeetOnlyWhenTheyOverlap) {
    const gcBox a{0.0f, 0.0f, 10.0f, 10.0f};
    const struct {
        gcBox b;
        bool meets;
    } cases[] = {
        {{5.0f, 5.0f, 15.0f, 15.0f}, true}, {{10.0f, 0.0f, 20.0f, 10.0f}, false}, {{0.0f, 10.0f, 10.0f, 20.0f}, false},
        {{2.0f, 2.0f, 3.0f, 3.0f}, true},   {{-5.0f, 4.0f, 0.5f, 6.0f}, true},    {{11.0f, 0.0f, 20.0f, 10.0f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.Meets(c.b), c.meets) << c.b.left << " " << c.b.top;
        EXPECT_EQ(c.b.Meets(a), c.meets) << c.b.left << " " << c.b.top;
    }
}

}  // namespace
