/*
 * Checks that DrawRects queues exactly what DrawTriangles queues when it is given each rectangle's
 * four corners and the repeated quad index pattern, and that DrawRects turns away the same bad
 * input. Each check runs a draw callback through NullRenderer::RecordFrame. That returns the
 * frame's vertex lists, indices, and draw-call and batch counters, so the two paths are compared
 * on what reached the recorded device rather than on any intermediate state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/graphics/quad.h"
#include "engine/graphics/render.h"
#include "tests/test_kit/null_renderer.h"

namespace QRV {
namespace {

using Frame = TestKit::NullRenderer::Frame;

// A thin wrapper so each case reads as one call; the returned Frame holds only what draw queued.
Frame Record(TestKit::NullRenderer& renderer, const std::function<void()>& draw) { return renderer.RecordFrame(draw); }

// The rectangles as DrawTriangles takes them: four corners each, normal 0, one colour.
std::vector<JS_VERTEX> Corners(const std::vector<JS_RECT_QUAD>& rects, uint32_t argb) {
    std::vector<JS_VERTEX> out;
    for (const JS_RECT_QUAD& r : rects) {
        // The corners go top-left, top-right, bottom-right, bottom-left, pairing left/right with
        // u0/u1 and top/bottom with v0/v1. The comparison is byte for byte, so this order and
        // these fields are exactly what DrawRects has to produce.
        out.push_back({r.left, r.top, 0, 0, 0, 0, argb, r.u0, r.v0});
        out.push_back({r.right, r.top, 0, 0, 0, 0, argb, r.u1, r.v0});
        out.push_back({r.right, r.bottom, 0, 0, 0, 0, argb, r.u1, r.v1});
        out.push_back({r.left, r.bottom, 0, 0, 0, 0, argb, r.u0, r.v1});
    }
    return out;
}

// Quad q gets kQuadIndices shifted by 4q, so each rectangle's indices point at its own four
// corners in the Corners list.
std::vector<uint16_t> QuadIndices(size_t quads) {
    std::vector<uint16_t> out;
    for (size_t q = 0; q < quads; ++q)
        for (uint16_t i : kQuadIndices) out.push_back(static_cast<uint16_t>(q * 4 + i));
    return out;
}

// Uses the row-vector layout: row 0 is the x axis scaled by scaleX and turned by angle, row 1 is
// the y axis scaled by scaleY, and row 3 is the translation. An angle of 0 with both scales 1
// gives a plain translation.
Matrix4 Turned(float angle, float scaleX, float scaleY, float x, float y, float z) {
    Matrix4 m = Matrix4::Identity();
    m.m[0][0] = scaleX * std::cos(angle);
    m.m[0][1] = scaleX * std::sin(angle);
    m.m[1][0] = -scaleY * std::sin(angle);
    m.m[1][1] = scaleY * std::cos(angle);
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

TEST(RenderRects, DrawExactlyWhatDrawTrianglesDrawsOfTheirCorners) {
    Matrix4 skewedDepth = Turned(2.0f, 1.5f, 0.75f, -3.25f, 7.125f, 0.5f);
    // These two terms make the transformed z depend on x and y, so a path that handled depth
    // differently from DrawTriangles would show up in the bytes.
    skewedDepth.m[0][2] = 0.3f;
    skewedDepth.m[1][2] = -0.7f;
    skewedDepth.m[2][0] = 1.0e30f;  // the z column is multiplied by z 0 all the same
    const struct {
        const char* label;
        Matrix4 world;
    } cases[] = {
        {"identity", Matrix4::Identity()},
        {"whole-pixel place", Matrix4::Translation(120, 48, 0)},
        {"fractional place", Matrix4::Translation(0.1f, -33.3f, 0.25f)},
        {"turned and scaled", Turned(0.3f, 2.0f, 0.5f, 512.5f, 384.25f, 0)},
        {"depth terms", skewedDepth},
    };
    // Besides plain rectangles, one has negative and fractional edges, one sits near 1e6 where a
    // float step is 0.0625, and the last has every coordinate equal, so it covers no area.
    const std::vector<JS_RECT_QUAD> rects = {
        {1, 2, 9, 12, 0, 0, 0.0625f, 0.15625f},
        {-7, -0.5f, -1, 17.75f, 0.5f, 0.25f, 0.75f, 1},
        {1.0e6f, 3, 1.0e6f + 1, 4, 0.1f, 0.2f, 0.3f, 0.4f},
        {5, 5, 5, 5, 0, 0, 0, 0},
    };
    const uint32_t argb = 0x80FF4020;
    const std::vector<JS_VERTEX> corners = Corners(rects, argb);
    const std::vector<uint16_t> indices = QuadIndices(rects.size());
    const JS_VERTEX lead[4] = {{0, 0, 0, 0, 0, 0, kWhite, 0, 0},
                               {1, 0, 0, 0, 0, 0, kWhite, 1, 0},
                               {1, 1, 0, 0, 0, 0, kWhite, 1, 1},
                               {0, 1, 0, 0, 0, 0, kWhite, 0, 1}};

    TestKit::NullRenderer renderer;
    ASSERT_EQ(renderer.created, 1);
    // The lead quad and the rectangles use one texture, so with the same state word they can share
    // a batch.
    JS_TEXTURE* texture = renderer.render->CreateBlankTexture(8, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A quad first, so that the rectangles join a batch that does not start at vertex 0.
        const auto draw = [&](bool asRects) {
            return Record(renderer, [&] {
                // Reset before the lead quad so the previous case's world matrix does not carry
                // into it.
                renderer.render->worldMatrix = Matrix4::Identity();
                renderer.render->DrawTriangles(lead, texture, kQuadRenderState, 4, kQuadIndices, 6);
                renderer.render->worldMatrix = c.world;
                if (asRects) {
                    renderer.render->DrawRects(rects.data(), static_cast<uint32_t>(rects.size()), argb, texture,
                                               kQuadRenderState);
                } else {
                    renderer.render->DrawTriangles(corners.data(), texture, kQuadRenderState,
                                                   static_cast<uint32_t>(corners.size()), indices.data(),
                                                   static_cast<uint32_t>(indices.size()));
                }
            });
        };
        const Frame expected = draw(false);
        const Frame drawn = draw(true);
        // One vertex list per frame means the lead quad and the rectangles shared one batch, so
        // the rectangles' indices had to be offset past the lead's four vertices.
        ASSERT_EQ(drawn.vertices.size(), 1u);
        ASSERT_EQ(expected.vertices.size(), 1u);
        ASSERT_EQ(drawn.vertices[0].size(), expected.vertices[0].size());
        // memcmp demands identical bits, not closeness, so the transform must round exactly as
        // DrawTriangles does.
        EXPECT_EQ(std::memcmp(drawn.vertices[0].data(), expected.vertices[0].data(),
                              drawn.vertices[0].size() * sizeof(JS_VERTEX)),
                  0);
        EXPECT_EQ(drawn.indices, expected.indices);
        EXPECT_EQ(drawn.drawCalls, expected.drawCalls);
        EXPECT_EQ(drawn.batches, expected.batches);
    }
}

TEST(RenderRects, RefuseWhatDrawTrianglesRefuses) {
    TestKit::NullRenderer renderer;
    ASSERT_EQ(renderer.created, 1);
    JC_RENDER& render = *renderer.render;
    JS_TEXTURE* texture = render.CreateBlankTexture(8, 8);
    // One rectangle more than vertexCapacity can hold at four vertices each.
    const std::vector<JS_RECT_QUAD> many(render.vertexCapacity / 4 + 1, JS_RECT_QUAD{0, 0, 1, 1, 0, 0, 1, 1});
    const struct {
        const char* label;
        const JS_RECT_QUAD* rects;
        uint32_t count;
        JS_TEXTURE* texture;
        uint32_t state;
        // The expected counter is 0 where the call is refused before it is counted, and 1 where it
        // is counted but queues nothing.
        uint32_t drawCalls;
    } cases[] = {
        {"no state word", many.data(), 1, texture, 0, 0},
        {"the no-texture record", many.data(), 1, &render.noTexture, kQuadRenderState, 0},
        {"nothing to draw", many.data(), 0, texture, kQuadRenderState, 1},
        {"no rectangles", nullptr, 3, texture, kQuadRenderState, 1},
        {"more than the buffers hold", many.data(), static_cast<uint32_t>(many.size()), texture, kQuadRenderState, 1},
        // 4 and 6 times this wrap round to 4 vertices and 6 indices.
        {"a count whose products wrap", many.data(), (1u << 31) + 1, texture, kQuadRenderState, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Frame frame = Record(renderer, [&] { render.DrawRects(c.rects, c.count, kWhite, c.texture, c.state); });
        EXPECT_TRUE(frame.vertices.empty());
        EXPECT_EQ(frame.drawCalls, c.drawCalls);
    }
    // The most the buffers hold goes in one piece.
    const Frame full = Record(
        renderer, [&] { render.DrawRects(many.data(), render.vertexCapacity / 4, kWhite, texture, kQuadRenderState); });
    ASSERT_EQ(full.vertices.size(), 1u);
    // Exactly vertexCapacity / 4 rectangles fill the vertex buffer and still go as one list, so
    // the limit is inclusive.
    EXPECT_EQ(full.vertices[0].size(), size_t{render.vertexCapacity});
}

}  // namespace
}  // namespace QRV
