/*
 * Checks which screen points fall inside a hit shape or a quad. Each case builds a JS_TRANSFORM3
 * with Placed, points a JS_HIT_SHAPE at it and asks Contains about one point, so the transform
 * must still exist when Contains runs. The expectations pin the rules: a rectangle is an open a x
 * b box placed by pivot, position, rotation and parent chain but never scaled. A circle's radius a
 * is likewise unscaled. Other kinds, or a missing transform, never hit.
 */
#include "engine/gui/hit_shape.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/graphics/mesh.h"

namespace QRV {
namespace {

// Rotation is in radians about Z, and scale is set the same on both axes; the parent keeps
// whatever the type's default is.
JS_TRANSFORM3 Placed(float x, float y, float pivotX, float pivotY, float rotation = 0.0f, float scale = 1.0f) {
    JS_TRANSFORM3 t;
    t.positionX = x;
    t.positionY = y;
    t.pivotX = pivotX;
    t.pivotY = pivotY;
    t.rotationZ = rotation;
    t.scaleX = t.scaleY = scale;
    return t;
}

TEST(HitShapeTest, RectanglesAcceptTheOpenBoxOfTheirLocalSpace) {
    // Turned by this, the 100 x 20 box centred on (200, 100) spans (190, 210) x (50, 150), so
    // (200, 140) is inside and (240, 100) is not.
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    const struct {
        const char* what;
        JS_TRANSFORM3 transform;
        float x, y;
        bool inside;
    } cases[] = {
        // 100 x 20 centred on (200, 100): the open rectangle (150, 250) x (90, 110)
        {"centre", Placed(200, 100, 50, 10), 200, 100, true},
        {"near the left edge", Placed(200, 100, 50, 10), 150.5f, 100, true},
        {"on the left edge", Placed(200, 100, 50, 10), 150, 100, false},
        {"on the lower edge", Placed(200, 100, 50, 10), 200, 110, false},
        {"beyond the right edge", Placed(200, 100, 50, 10), 251, 100, false},
        // a pivot at the corner: the box lies right of and below the position
        {"corner pivot, inside", Placed(200, 100, 0, 0), 290, 115, true},
        {"corner pivot, mirrored point", Placed(200, 100, 0, 0), 110, 85, false},
        // scale is not undone and does not clip the box either
        {"half scale, far corner", Placed(200, 100, 50, 10, 0, 0.5f), 245, 105, true},
        // turned a quarter: the long side runs vertically
        {"quarter turn, along the long side", Placed(200, 100, 50, 10, kQuarter), 200, 140, true},
        {"quarter turn, across", Placed(200, 100, 50, 10, kQuarter), 240, 100, false},
    };
    for (const auto& c : cases) {
        // Copied per case so that shape.transform points at a local that lives through the
        // Contains call.
        JS_TRANSFORM3 transform = c.transform;
        JS_HIT_SHAPE shape;
        shape.kind = HIT_SHAPE::Rectangle;
        shape.a = 100;
        shape.b = 20;
        shape.transform = &transform;
        EXPECT_EQ(shape.Contains(c.x, c.y), c.inside) << c.what;
    }
}

TEST(HitShapeTest, ShapesFollowTheirParentChain) {
    JS_TRANSFORM3 window = Placed(512, 384, 0, 0);
    JS_TRANSFORM3 widget = Placed(10, 0, 5, 5);
    // The widget's pivot (5, 5) centres its 10 x 10 box on (10, 0) in window space, which is (522,
    // 384) on screen; the bare local point (10, 0) therefore misses.
    widget.parent = &window;
    JS_HIT_SHAPE shape;
    shape.kind = HIT_SHAPE::Rectangle;
    shape.a = shape.b = 10;
    shape.transform = &widget;
    EXPECT_TRUE(shape.Contains(522, 384));
    EXPECT_FALSE(shape.Contains(10, 0));
}

TEST(HitShapeTest, CirclesAcceptPointsCloserThanTheRadius) {
    // With radius 10, (107, 107) is about 9.9 from the centre and hits, while (108, 108) is about
    // 11.3 away and misses.
    JS_TRANSFORM3 transform = Placed(100, 100, 0, 0, 0, 3.0f);
    JS_HIT_SHAPE shape;
    shape.kind = HIT_SHAPE::Circle;
    shape.a = 10;
    shape.transform = &transform;
    EXPECT_TRUE(shape.Contains(100, 100));
    EXPECT_TRUE(shape.Contains(107, 107));
    EXPECT_FALSE(shape.Contains(110, 100));  // exactly the radius
    EXPECT_FALSE(shape.Contains(108, 108));
    EXPECT_FALSE(shape.Contains(125, 100));  // the radius is not scaled
}

TEST(HitShapeTest, OtherKindsAndMissingTransformsNeverHit) {
    JS_TRANSFORM3 transform;
    JS_HIT_SHAPE shape;
    shape.a = shape.b = 1000;
    shape.transform = &transform;
    // Kinds 0, 3 and -1 are all rejected, even with both sizes at 1000.
    for (int32_t kind : {0, 3, -1}) {
        shape.kind = kind;
        EXPECT_FALSE(shape.Contains(1, 1)) << kind;
    }
    shape.kind = HIT_SHAPE::Rectangle;
    shape.transform = nullptr;
    EXPECT_FALSE(shape.Contains(1, 1));
}

TEST(HitShapeTest, QuadContainmentUsesTheQuadSizeInItsOwnSpace) {
    JC_MESH quad;
    quad.SetSize(40, 20);
    // The right edge falls at x = 120, since 119 hits and 120 misses, so the 40-wide box starts at
    // x = 80 around position 100; with scale 2 applied, (130, 50) would hit.
    quad.SetHotSpot(4);
    quad.transform->positionX = 100;
    quad.transform->positionY = 50;
    quad.transform->scaleX = quad.transform->scaleY = 2;  // ignored
    EXPECT_TRUE(quad.transform != nullptr);
    EXPECT_TRUE(QuadContains(quad, 100, 50));
    EXPECT_TRUE(QuadContains(quad, 119, 59));
    EXPECT_FALSE(QuadContains(quad, 120, 50));
    EXPECT_FALSE(QuadContains(quad, 130, 50));
}

}  // namespace
}  // namespace QRV
