/*
 * Checks JC_MESH, a four-vertex textured quad with either its own or a borrowed transform, against
 * a null renderer that records submitted vertices. The fixture creates a 64 by 32 blank texture
 * that most tests bind, either directly or through a JS_REGION. A JS_REGION gives a texture, a
 * pixel size, a UV rectangle and a rotated flag. Tests follow the quad through its setup steps:
 * region or whole texture, frames, UV fitting and hot spots. They then draw it whole or in part
 * and compare vertex positions and UVs. Copy and assignment are checked for what they duplicate
 * and what they share.
 */
#include "engine/graphics/mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/graphics/quad.h"
#include "engine/graphics/render.h"
#include "tests/test_kit/null_renderer.h"

namespace QRV {
namespace {

constexpr float kEps = 1e-4f;

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(renderer.created, 1);
        texture = render->CreateBlankTexture(64, 32);
        ASSERT_NE(texture, nullptr);
    }

    // Returns the vertices the null renderer received while draw ran; an empty result means
    // nothing was submitted.
    std::vector<JS_VERTEX> Drawn(const std::function<void()>& draw) { return renderer.DrawnVertices(draw); }

    // uv holds u, v pairs for corners 0 to 3, so corner i reads uv[2i] and uv[2i+1].
    static void ExpectUVs(const JC_MESH& mesh, const std::array<float, 8>& uv) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(mesh.vertices[i].u, uv[static_cast<size_t>(2 * i)], kEps) << "corner " << i;
            EXPECT_NEAR(mesh.vertices[i].v, uv[static_cast<size_t>(2 * i + 1)], kEps) << "corner " << i;
        }
    }

    TestKit::NullRenderer renderer{1000.0f};
    JC_RENDER* render = renderer.render.get();
    JS_TEXTURE* texture = nullptr;
};

TEST_F(MeshTest, FreshMeshOwnsATransformAndDrawsNothing) {
    JC_MESH mesh;
    ASSERT_NE(mesh.transform, nullptr);
    EXPECT_EQ(mesh.ownsTransform, 1);
    // Without a texture the mesh points at the renderer's noTexture sentinel and reports having no
    // texture.
    EXPECT_EQ(mesh.texture, &render->noTexture);
    EXPECT_FALSE(mesh.HasTexture());
    EXPECT_EQ(mesh.renderState, 0x2432u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.vertices[i].color, 0xFFFFFFFFu);
    // Placing it is safe without a texture, and the sentinel shows nothing.
    mesh.SetHotSpot(4);
    EXPECT_TRUE(Drawn([&] {
                    mesh.Draw();
                    mesh.DrawRegionAt(0, 0, 1, 1, 8, 8, 0, 0);
                }).empty());
}

TEST_F(MeshTest, RegionSizesTheQuadAndWritesUVsByRotation) {
    // The region spans u 0.25..0.75 and v 0.5..1.0. Upright, corners run clockwise from the upper
    // left: (0.25, 0.5), (0.75, 0.5), (0.75, 1), (0.25, 1). Turned, each corner takes the UV the
    // previous corner had upright, so corner 0 gets (0.25, 1) and corner 1 gets (0.25, 0.5).
    const struct {
        uint8_t rotated;
        std::array<float, 8> uv;  // c0 .. c3
    } cases[] = {
        {0, {0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 1.0f, 0.25f, 1.0f}},
        {1, {0.25f, 1.0f, 0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotated));
        JC_MESH mesh;
        // The colour is set before the region so the test shows SetRegion resets every vertex to
        // opaque white.
        SetMeshColor(&mesh, 0x80102030);
        // Fields in order are texture, width 20, height 10, then u0, v0, u1, v1 and the rotated
        // flag; the quad takes this pixel size, not the texture's.
        JS_REGION region{texture, 20, 10, 0.25f, 0.5f, 0.75f, 1.0f, c.rotated};
        ASSERT_EQ(mesh.SetRegion(&region), 1);
        EXPECT_EQ(mesh.texture, texture);
        EXPECT_EQ(mesh.rotated, c.rotated);
        EXPECT_FLOAT_EQ(mesh.Width(), 20.0f);
        EXPECT_FLOAT_EQ(mesh.Height(), 10.0f);
        EXPECT_FLOAT_EQ(mesh.vertices[2].x, 20.0f);
        EXPECT_FLOAT_EQ(mesh.vertices[2].y, 10.0f);
        ExpectUVs(mesh, c.uv);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.vertices[i].color, 0xFFFFFFFFu);
    }
}

TEST_F(MeshTest, FailedRegionChangesNothing) {
    JC_MESH mesh(texture);
    JS_TRANSFORM3 other;
    JS_REGION noTexture;
    // Each failure returns -1 and leaves the texture, the transform and the 64-pixel width from
    // the constructor as they were, even when a different transform is offered.
    EXPECT_EQ(mesh.SetRegion(nullptr, &other), -1);
    EXPECT_EQ(mesh.SetRegion(&noTexture, &other), -1);
    EXPECT_EQ(mesh.SetWholeTexture(nullptr, &other), -1);
    EXPECT_EQ(mesh.texture, texture);
    EXPECT_NE(mesh.transform, &other);
    EXPECT_FLOAT_EQ(mesh.Width(), 64.0f);
}

TEST_F(MeshTest, RegionTransformHandling) {
    JC_MESH mesh(texture);
    // own is the transform the constructor allocated; the steps below track when it is kept,
    // replaced or dropped.
    JS_TRANSFORM3* own = mesh.transform;
    own->positionX = 42;
    // None given: the own transform stays with its placement.
    ASSERT_EQ(mesh.SetWholeTexture(texture), 1);
    EXPECT_EQ(mesh.transform, own);
    EXPECT_FLOAT_EQ(mesh.transform->positionX, 42.0f);
    // Its own given back: still the same, still owned (and alive, which the sanitizer checks).
    ASSERT_EQ(mesh.SetWholeTexture(texture, own), 1);
    EXPECT_EQ(mesh.transform, own);
    EXPECT_EQ(mesh.ownsTransform, 1);
    EXPECT_FLOAT_EQ(mesh.transform->positionX, 42.0f);
    // Another one: borrowed, the own one goes.
    JS_TRANSFORM3 widget;
    ASSERT_EQ(mesh.SetWholeTexture(texture, &widget), 1);
    EXPECT_EQ(mesh.transform, &widget);
    EXPECT_EQ(mesh.ownsTransform, 0);
    // None given while borrowing: a fresh own one, the borrowed one untouched.
    widget.positionX = 7;
    ASSERT_EQ(mesh.SetWholeTexture(texture), 1);
    EXPECT_NE(mesh.transform, &widget);
    EXPECT_EQ(mesh.ownsTransform, 1);
    EXPECT_FLOAT_EQ(mesh.transform->positionX, 0.0f);
    EXPECT_FLOAT_EQ(widget.positionX, 7.0f);
}

TEST_F(MeshTest, FramesOfAOneRowStrip) {
    JC_MESH mesh;
    JS_REGION plain{texture, 64, 32, 0.0f, 0.0f, 1.0f, 1.0f, 0};
    mesh.SetRegion(&plain);
    // Five frames across u 0..1 are each 0.2 wide, so frame 2 spans 0.4 to 0.6 while v keeps the
    // full region.
    mesh.SetFrame(5, 2);
    ExpectUVs(mesh, {0.4f, 0.0f, 0.6f, 0.0f, 0.6f, 1.0f, 0.4f, 1.0f});

    // Within a sub-rectangle of the atlas.
    JS_REGION sub{texture, 10, 10, 0.5f, 0.25f, 1.0f, 0.75f, 0};
    mesh.SetRegion(&sub);
    // The region's u range 0.5..1.0 splits into frames 0.1 wide; frame 4 starts at 0.5 + 4 × 0.1 =
    // 0.9.
    mesh.SetFrame(5, 4);
    ExpectUVs(mesh, {0.9f, 0.25f, 1.0f, 0.25f, 1.0f, 0.75f, 0.9f, 0.75f});

    // Turned in the atlas: the strip runs along v, from the far end.
    JS_REGION turned{texture, 10, 10, 0.0f, 0.0f, 0.5f, 1.0f, 1};
    mesh.SetRegion(&turned);
    mesh.SetFrame(5, 0);
    // u 0..0.5, v 0.8..1.0 in the turned corner order.
    ExpectUVs(mesh, {0.0f, 1.0f, 0.0f, 0.8f, 0.5f, 0.8f, 0.5f, 1.0f});
}

TEST_F(MeshTest, FitUVsRepeatsTheTextureOverWholePixels) {
    JC_MESH mesh(texture);  // 64 x 32
    // The width 100.9 counts as 100 whole pixels, so u runs to 100 / 64 = 1.5625 and v to 40 / 32
    // = 1.25, repeating the texture past 1.
    mesh.SetSize(100.9f, 40.0f);
    mesh.FitUVsToQuad();
    ExpectUVs(mesh, {0, 0, 100.0f / 64, 0, 100.0f / 64, 40.0f / 32, 0, 40.0f / 32});

    JS_REGION turned{texture, 16, 16, 0.5f, 0.0f, 1.0f, 0.5f, 1};
    mesh.SetRegion(&turned);
    mesh.SetSize(32, 16);
    mesh.FitUVsToQuad();
    // u follows the quad's height (16 / 64 of the 0.5 extent), v its width (32 / 32 of 0.5).
    ExpectUVs(mesh, {0.5f, 0.5f, 0.5f, 0.0f, 0.625f, 0.0f, 0.625f, 0.5f});
}

TEST_F(MeshTest, HotSpotsPlaceThePivot) {
    JC_MESH mesh(texture);  // 64 x 32
    const float xs[3] = {0, 32, 64};
    const float ys[3] = {0, 16, 32};
    // Anchors 0 to 8 form a 3 by 3 grid. Column anchor % 3 picks x 0, 32 or 64, and row anchor / 3
    // picks y 0, 16 or 32, before the offsets are added. Anchor 5 gives (64 + 1.5, 16 - 2) =
    // (65.5, 14).
    for (int anchor = 0; anchor <= 8; ++anchor) {
        mesh.SetHotSpot(anchor, 1.5f, -2.0f);
        EXPECT_FLOAT_EQ(mesh.transform->pivotX, xs[anchor % 3] + 1.5f) << anchor;
        EXPECT_FLOAT_EQ(mesh.transform->pivotY, ys[anchor / 3] - 2.0f) << anchor;
    }
    // Anchors outside 0..8 leave the pivot alone, so it keeps anchor 8's 64 + 1.5.
    mesh.SetHotSpot(9, 100, 100);
    mesh.SetHotSpot(-1, 100, 100);
    EXPECT_FLOAT_EQ(mesh.transform->pivotX, 65.5f);
}

TEST_F(MeshTest, DrawRegionAtDrawsASubRectangleThroughTheChain) {
    JC_MESH mesh;
    JS_REGION region{texture, 64, 32, 0.0f, 0.0f, 0.5f, 1.0f, 0};
    mesh.SetRegion(&region);
    mesh.SetHotSpot(4);
    JS_TRANSFORM3 parent;
    parent.positionX = 100;
    parent.positionY = 10;
    mesh.transform->parent = &parent;

    // The arguments are the sub-rectangle as fractions of the quad (left, top, right, bottom), the
    // drawn size 8 by 6 and the position 20, 30 under the parent. Its left half maps u 0.5..1 of
    // the region's 0..0.5 to 0.25..0.5.
    const std::vector<JS_VERTEX> v = Drawn([&] { mesh.DrawRegionAt(0.5f, 0.25f, 1.0f, 0.75f, 8, 6, 20, 30); });
    ASSERT_EQ(v.size(), 4u);
    // Anchored at the upper left: the quad spans (120, 40) to (128, 46).
    EXPECT_NEAR(v[0].x, 120.0f, kEps);
    EXPECT_NEAR(v[0].y, 40.0f, kEps);
    EXPECT_NEAR(v[2].x, 128.0f, kEps);
    EXPECT_NEAR(v[2].y, 46.0f, kEps);
    EXPECT_NEAR(v[0].u, 0.25f, kEps);
    EXPECT_NEAR(v[0].v, 0.25f, kEps);
    EXPECT_NEAR(v[2].u, 0.5f, kEps);
    EXPECT_NEAR(v[2].v, 0.75f, kEps);
    // The pivot reads 0 after the draw, not the 32 that SetHotSpot(4) gave it.
    EXPECT_FLOAT_EQ(mesh.transform->pivotX, 0.0f);
}

// A sub-rectangle of the quad shows the same part of the atlas whether the region is stored
// upright or turned: each drawn corner takes the UV that SetRegion's mapping gives its place.
TEST_F(MeshTest, DrawRegionAtFollowsTheRegionsMappingWhenTurned) {
    const std::array<float, 4> rects[] = {{0, 0, 1, 1}, {0.5f, 0.25f, 1, 0.75f}, {0.25f, 0, 0.5f, 1}};
    for (const uint8_t rotated : {0, 1}) {
        JC_MESH mesh;
        JS_REGION region{texture, 16, 8, 0.25f, 0.5f, 0.75f, 1.0f, rotated};
        mesh.SetRegion(&region);
        // c0, c1 and c3 span the region's mapping: moving right adds c1 - c0 and moving down adds
        // c3 - c0, whichever corner order SetRegion used.
        const JS_VERTEX c0 = mesh.vertices[0], c1 = mesh.vertices[1], c3 = mesh.vertices[3];
        for (const auto& [left, top, right, bottom] : rects) {
            SCOPED_TRACE(testing::Message() << "rotated " << int{rotated} << ", rect " << left << " " << top << " "
                                            << right << " " << bottom);
            const std::vector<JS_VERTEX> v = Drawn([&] { mesh.DrawRegionAt(left, top, right, bottom, 8, 4, 0, 0); });
            ASSERT_EQ(v.size(), 4u);
            const float fx[4] = {left, right, right, left};
            const float fy[4] = {top, top, bottom, bottom};
            for (size_t k = 0; k < 4; ++k) {
                // Upright, fx = 0.5 and fy = 0.25 give u = 0.25 + 0.5 × 0.5 = 0.5 and v = 0.5 +
                // 0.25 × 0.5 = 0.625.
                EXPECT_NEAR(v[k].u, c0.u + fx[k] * (c1.u - c0.u) + fy[k] * (c3.u - c0.u), kEps) << "corner " << k;
                EXPECT_NEAR(v[k].v, c0.v + fx[k] * (c1.v - c0.v) + fy[k] * (c3.v - c0.v), kEps) << "corner " << k;
            }
        }
    }
}

TEST_F(MeshTest, CopiesKeepColoursAndUVs) {
    JC_MESH source;
    JS_REGION region{texture, 30, 20, 0.1f, 0.2f, 0.3f, 0.4f, 0};
    source.SetRegion(&region);
    SetMeshColor(&source, 0x7F00FF00);
    source.transform->positionX = 5;

    JC_MESH copy(source);
    // The copy points vertices at its own storage and allocates its own transform holding the
    // source's values, so the two quads move independently.
    EXPECT_EQ(copy.vertices, copy.ownVertices);
    EXPECT_NE(copy.transform, source.transform);
    EXPECT_EQ(copy.ownsTransform, 1);
    EXPECT_FLOAT_EQ(copy.transform->positionX, 5.0f);
    EXPECT_EQ(copy.texture, texture);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copy.vertices[i].color, 0x7F00FF00u);
        EXPECT_FLOAT_EQ(copy.vertices[i].u, source.vertices[i].u);
        EXPECT_FLOAT_EQ(copy.vertices[i].v, source.vertices[i].v);
        EXPECT_FLOAT_EQ(copy.vertices[i].x, source.vertices[i].x);
    }

    // A borrowed transform is shared; assigning to itself changes nothing.
    JS_TRANSFORM3 widget;
    // Once a borrowed transform is set, assignment shares that pointer and the target stays
    // non-owning.
    source.SetTransform(&widget);
    JC_MESH assigned;
    assigned = source;
    EXPECT_EQ(assigned.transform, &widget);
    EXPECT_EQ(assigned.ownsTransform, 0);
    JC_MESH& alias = assigned;
    assigned = alias;
    EXPECT_EQ(assigned.transform, &widget);
    EXPECT_EQ(assigned.vertices[3].color, 0x7F00FF00u);
}

}  // namespace
}  // namespace QRV
