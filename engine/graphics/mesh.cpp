/*
 * Sets up a textured quad from a whole texture or an atlas region, and then lets callers choose a
 * strip frame, tile the texture, move the pivot, or draw a sub-rectangle at a point. SetRegion is
 * the main path. It stores the UV rectangle that SetFrame, FitUVsToQuad and DrawRegionAt later
 * divide, so those calls assume a SetRegion or SetWholeTexture came first. Each UV write checks
 * the rotated flag and calls SetQuadUVsRotated when it is set, so a quarter-turned region shows
 * upright.
 */
#include "engine/graphics/mesh.h"

#include <cassert>
#include <cmath>

#include "engine/graphics/named_texture.h"
#include "engine/graphics/quad.h"
#include "engine/graphics/render.h"
#include "engine/graphics/transform.h"
#include "engine/resources/hot_spot.h"

namespace QRV {

// The mesh starts on the record NoTexture returns and keeps it until SetRegion or SetWholeTexture
// replaces it.
JC_MESH::JC_MESH() { texture = NoTexture(); }

// A null texture makes SetWholeTexture return -1, so the mesh keeps its default state.
JC_MESH::JC_MESH(JS_TEXTURE* texture) : JC_MESH() { SetWholeTexture(texture); }

int JC_MESH::SetWholeTexture(JS_TEXTURE* newTexture, JS_TRANSFORM3* newTransform) {
    if (newTexture == nullptr) return -1;
    // The region keeps its default UVs 0..1 and is not rotated, so a 256 x 128 texture gives a 256
    // x 128 quad showing all of it.
    JS_REGION region;
    region.texture = newTexture;
    region.width = static_cast<float>(newTexture->width);
    region.height = static_cast<float>(newTexture->height);
    return SetRegion(&region, newTransform);
}

int JC_MESH::SetRegion(const JS_REGION* region, JS_TRANSFORM3* newTransform) {
    if (region == nullptr || region->texture == nullptr) return -1;
    texture = region->texture;
    rotated = region->rotated;
    uMin = region->uMin;
    vMin = region->vMin;
    uMax = region->uMax;
    vMax = region->vMax;
    // Given none, an owned transform stays (placement and parent kept); a borrowed one gives way
    // to a fresh own transform.
    if (newTransform != nullptr) {
        SetTransform(newTransform);
    } else if (ownsTransform == 0 || transform == nullptr) {
        SetTransform(nullptr);
    }
    // Only vertex 0 is read, so the quad keeps its corner and only its extent changes.
    SetQuadSize(vertices, region->width, region->height);
    if (rotated != 0) {
        SetQuadUVsRotated(vertices, uMin, vMin, uMax, vMax);
    } else {
        SetQuadUVs(vertices, uMin, vMin, uMax, vMax);
    }
    // Any colour set earlier through SetMeshColor is lost here and must be applied again.
    SetVertexColors(vertices, vertexCount, kWhite);
    return 1;
}

void JC_MESH::SetFrame(int32_t columns, int32_t index) {
    // Every strip in use is one row; a zero column count or an index past the row is the
    // caller's error.
    assert(columns > 0 && index >= 0 && index < columns);
    // This keeps the modulo and the division by a column count of zero from running when the
    // assert is compiled out.
    if (columns <= 0) return;
    // With columns 4 and index 2, col is 2 and row is 0, so u runs from uMin + du * 2/4 to uMin +
    // du * 3/4 and v spans the whole rectangle.
    const int32_t col = index % columns;
    const int32_t row = index / columns;
    const float du = uMax - uMin;
    const float dv = vMax - vMin;
    const float n = static_cast<float>(columns);
    // In a turned region the cells run along v from vMax downwards. With n 4, cell 0 spans vMin +
    // 0.75 dv to vMax.
    if (rotated != 0) {
        SetQuadUVsRotated(vertices, uMin + du * static_cast<float>(row),
                          vMin + dv * (1.0f - static_cast<float>(col + 1) / n), uMin + du * static_cast<float>(row + 1),
                          vMin + dv * (1.0f - static_cast<float>(col) / n));
    } else {
        SetQuadUVs(vertices, uMin + du * static_cast<float>(col) / n, vMin + dv * static_cast<float>(row),
                   uMin + du * static_cast<float>(col + 1) / n, vMin + dv * static_cast<float>(row + 1));
    }
}

void JC_MESH::FitUVsToQuad() {
    // A zero texture side would divide by zero, so the UVs are left as they are.
    if (texture == nullptr || texture->width == 0 || texture->height == 0) return;
    // Fractions of a pixel are dropped, so a quad 100.7 wide counts as 100.
    const float quadW = std::trunc(Width());
    const float quadH = std::trunc(Height());
    const float texW = static_cast<float>(texture->width);
    const float texH = static_cast<float>(texture->height);
    const float du = uMax - uMin;
    const float dv = vMax - vMin;
    if (rotated != 0) {
        // The quad's width runs along v and its height along u.
        SetQuadUVsRotated(vertices, uMin, vMin, uMin + du * quadH / texW, vMin + dv * quadW / texH);
    } else {
        // For a 200 x 100 quad on a 100 x 100 texture with UVs 0..1, u runs to 2 and v to 1, so
        // the texture repeats twice across.
        SetQuadUVs(vertices, uMin, vMin, uMin + du * quadW / texW, vMin + dv * quadH / texH);
    }
}

void JC_MESH::SetHotSpot(int32_t hotSpot, float offsetX, float offsetY) {
    float x = 0.0f, y = 0.0f;
    // An unknown hot-spot number leaves the pivot unchanged. Points are measured from vertex 0's
    // corner in quad units.
    if (!HotSpotPoint(hotSpot, Width(), Height(), x, y)) return;
    transform->pivotX = x + offsetX;
    transform->pivotY = y + offsetY;
}

// UVs and colours are untouched.
void JC_MESH::SetSize(float width, float height) { SetQuadSize(vertices, width, height); }

void JC_MESH::DrawRegionAt(float left, float top, float right, float bottom, int32_t width, int32_t height, float x,
                           float y) {
    const float du = uMax - uMin;
    const float dv = vMax - vMin;
    if (rotated != 0) {
        // Turned in the atlas: the quad's x runs from vMax down to vMin, its y from uMin to uMax.
        SetQuadUVsRotated(vertices, uMin + du * top, vMax - dv * right, uMin + du * bottom, vMax - dv * left);
    } else {
        SetQuadUVs(vertices, uMin + du * left, vMin + dv * top, uMin + du * right, vMin + dv * bottom);
    }
    // The fractions choose texels and the size is set on its own, so a sub-rectangle can be
    // stretched.
    SetQuadSize(vertices, static_cast<float>(width), static_cast<float>(height));
    // An upper-left pivot makes (x, y) the quad's top-left corner. The UVs, size and pivot stay
    // changed after the draw.
    SetHotSpot(HS_UL);
    transform->positionX = x;
    transform->positionY = y;
    Draw();
}

void SetMeshColor(JC_MESH* mesh, uint32_t argb) {
    // A null mesh is ignored.
    if (mesh == nullptr) return;
    SetVertexColors(mesh->vertices, mesh->vertexCount, argb);
}

}  // namespace QRV
