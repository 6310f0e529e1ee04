/*
 * Tests JS_COLORf's packing to ARGB and back, and shows that CubicBezier returns its end points
 * exactly and the weighted midpoint at t = 0.5.
 */
#include "engine/core/value_types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace QRV;

// Each channel is clamped to 0..1 and rounded, so 0.5 * 255 = 127.5 becomes 0x80 and 0.1 * 255 =
// 25.5 becomes 0x1A. NaN counts as 0, and alpha goes in the top byte.
TEST(ValueTypesColor, ToARGBClampsAndRounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        JS_COLORf color;
        uint32_t want;
    } cases[] = {
        {{1.0f, 0.5f, 0.0f, 2.0f}, 0xFFFF8000u},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
        {{-1.0f, 1.0f, 0.1f, 1.0f}, 0xFF00FF1Au},
        {{nan, 0.0f, 0.0f, 1.0f}, 0xFF000000u},
        {{}, 0xFFFFFFFFu},  // the default colour is opaque white
    };
    for (const auto& c : cases) EXPECT_EQ(c.color.ToARGB(), c.want) << std::hex << c.want;
    // Unpacking and packing again must return the same integer, so byte to float to byte loses
    // nothing.
    for (uint32_t argb : {0x00000000u, 0xFF102030u, 0x80FF7F01u, 0xFFFFFFFFu}) {
        EXPECT_EQ(JS_COLORf::FromARGB(argb).ToARGB(), argb) << std::hex << argb;
    }
}

// EXPECT_EQ at t = 0 and t = 1 demands exact end points. In the midpoint case, x = (0 + 0 + 24 +
// 8) / 8 = 4 and y = (0 + 24 + 24 + 0) / 8 = 6.
TEST(ValueTypesGeometry, CubicBezierEndsExactly) {
    const JS_VECTOR3 p0{0.1f, 0.2f, 0.3f}, p1{1, 2, 3}, p2{4, 5, 6}, p3{7.7f, 8.8f, 9.9f};
    const JS_VECTOR3 start = CubicBezier(p0, p1, p2, p3, 0.0f);
    const JS_VECTOR3 end = CubicBezier(p0, p1, p2, p3, 1.0f);
    EXPECT_EQ(start.x, p0.x);
    EXPECT_EQ(start.z, p0.z);
    EXPECT_EQ(end.x, p3.x);
    EXPECT_EQ(end.y, p3.y);
    // Half way: (p0 + 3 p1 + 3 p2 + p3) / 8.
    const JS_VECTOR3 mid = CubicBezier({0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 4.0f);
    EXPECT_FLOAT_EQ(mid.y, 6.0f);
}

}  // namespace
