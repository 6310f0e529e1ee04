/*
 * Shared helpers for quads of four vertices. They place the corners from a size, assign UVs in
 * plain or quarter-turned order, fill colours, supply a six-index list for two triangles, and find
 * hot-spot points. Corner 1 lies at x plus the width, corner 2 at both extents and corner 3 at y
 * plus the height, all measured from vertex 0.
 */
#include "engine/graphics/quad.h"

#include "engine/resources/hot_spot.h"

namespace QRV {

// The two triangles (0, 1, 2) and (0, 2, 3) share the diagonal from 0 to 2.
const uint16_t kQuadIndices[kQuadIndexCount] = {0, 1, 2, 0, 2, 3};

bool HotSpotPoint(int32_t hotSpot, float width, float height, float& x, float& y) {
    // An invalid hot spot returns false and leaves x and y untouched.
    if (!IsHotSpot(hotSpot)) return false;
    const int32_t column = HotSpotColumn(hotSpot);
    const int32_t row = HotSpotRow(hotSpot);
    // Column 0 gives 0, column 1 the midpoint and any other value the full width: column 1 of a
    // quad 64 wide gives 32.
    x = column == 0 ? 0.0f : column == 1 ? width * 0.5f : width;
    y = row == 0 ? 0.0f : row == 1 ? height * 0.5f : height;
    return true;
}

void SetQuadSize(JS_VERTEX* quad, float width, float height) {
    // Only vertex 0 is read, and no z value is changed.
    const float x = quad[0].x;
    const float y = quad[0].y;
    quad[1].x = x + width;
    quad[1].y = y;
    quad[2].x = x + width;
    quad[2].y = y + height;
    quad[3].x = x;
    quad[3].y = y + height;
}

namespace {

// Corner i gets (u[i], v[i]).
void SetCornerUVs(JS_VERTEX* quad, const float (&u)[kQuadVertexCount], const float (&v)[kQuadVertexCount]) {
    for (uint32_t i = 0; i < kQuadVertexCount; ++i) {
        quad[i].u = u[i];
        quad[i].v = v[i];
    }
}

}  // namespace

void SetQuadUVs(JS_VERTEX* quad, float uMin, float vMin, float uMax, float vMax) {
    SetCornerUVs(quad, {uMin, uMax, uMax, uMin}, {vMin, vMin, vMax, vMax});
}

void SetQuadUVsRotated(JS_VERTEX* quad, float uMin, float vMin, float uMax, float vMax) {
    // Corners 0 to 3 get (uMin, vMax), (uMin, vMin), (uMax, vMin) and (uMax, vMax), so the quad's
    // x runs down v and its y along u.
    SetCornerUVs(quad, {uMin, uMin, uMax, uMax}, {vMax, vMin, vMin, vMax});
}

void SetVertexColors(JS_VERTEX* vertices, uint32_t count, uint32_t argb) {
    // A null array is ignored, and a count of 0 changes nothing.
    if (vertices == nullptr) return;
    for (uint32_t i = 0; i < count; ++i) vertices[i].color = argb;
}

}  // namespace QRV
