/*
 * A horizontal slider holding a value from 0 to 1, drawn as a track (the left half of the progress
 * texture), a fill (the right half, cropped to the value) and a runner placed along the track. The
 * quads and the rectangle hit shape are built on the first RestoreResources; later restores only
 * reload textures. A left press inside the track starts a drag, each move while the button is held
 * sets the value from the pointer's x, and the release reports a click. Before the build, input is
 * ignored, nothing draws, and SetValue stores the value; placement waits for the build.
 */
#include "engine/gui/gui_simple_slider.h"

#include <cmath>

#include "engine/graphics/mesh.h"
#include "engine/graphics/named_texture.h"
#include "engine/graphics/transform.h"
#include "engine/gui/gui_alpha.h"
#include "engine/gui/widget_quad.h"
#include "engine/platform/input.h"
#include "engine/resources/hot_spot.h"

namespace QRV {

namespace {

// The empty track is the left half of the progress texture, the filled one the right half.
constexpr int32_t kHalves = 2;
// Frame indices within the two halves of the progress texture.
constexpr int32_t kEmptyHalf = 0;
constexpr int32_t kFullHalf = 1;

}  // namespace

JC_GUI_SIMPLE_SLIDER::JC_GUI_SIMPLE_SLIDER(int32_t id, const std::string& progressName, const std::string& runnerName)
    : JC_GUI_OBJECT(id), progressTextureName(progressName), runnerTextureName(runnerName) {
    kind = GUI_KIND::Base;
}

JC_GUI_SIMPLE_SLIDER::~JC_GUI_SIMPLE_SLIDER() = default;

JS_GUI_EVENT* JC_GUI_SIMPLE_SLIDER::OnMouseDown() {
    // Reset first so a null answer never leaves an older code in the record.
    event.code = GUI_EVENT::None;
    // No shape means not built yet. Only a press made this frame counts.
    if (!shape || g_input == nullptr || !g_input->WasPressed(VK_LBUTTON)) return nullptr;
    // Uses the position stored by the last move walk.
    if (!shape->Contains(lastMouseX, lastMouseY)) return nullptr;
    pressed = 1;
    return Report(GUI_EVENT::Press);
}

JS_GUI_EVENT* JC_GUI_SIMPLE_SLIDER::OnMouseMove() {
    event.code = GUI_EVENT::None;
    if (pressed == 0) return nullptr;
    // A release that an earlier widget took never reached this one.
    if (g_input == nullptr || g_input->keys[VK_LBUTTON] == 0) {
        pressed = 0;
        return nullptr;
    }
    // Truncates toward zero to a whole pixel.
    SetValueFromX(static_cast<int32_t>(std::trunc(lastMouseX)));
    // Reported on every move while held, even when the value does not change.
    return Report(GUI_EVENT::Drag);
}

JS_GUI_EVENT* JC_GUI_SIMPLE_SLIDER::OnMouseUp() {
    event.code = GUI_EVENT::None;
    // A click needs a drag started here and a release made this frame.
    if (pressed == 0 || g_input == nullptr || !g_input->WasReleased(VK_LBUTTON)) return nullptr;
    pressed = 0;
    return Report(GUI_EVENT::Click);
}

void JC_GUI_SIMPLE_SLIDER::SetValueFromX(int32_t x) {
    // Before the build, or with a zero-width track, the value becomes 0.
    if (!progressQuad || !(trackWidth > 0.0f)) {
        SetValue(0.0f);
        return;
    }
    const JS_TRANSFORM3 placed = GetAbsolute(*progressQuad->transform);
    // The track is centred on its position. Example: x 200, width 100: left 150, right 250. A
    // pointer at 175 gives 0.25, at 300 it clamps to 1, at 120 to 0.
    const float left = std::trunc(placed.positionX - trackWidth * 0.5f);
    const float right = std::trunc(left + trackWidth);
    float at = static_cast<float>(x);
    if (at < left) at = left;
    if (at > right) at = right;
    SetValue((at - left) / trackWidth);
}

void JC_GUI_SIMPLE_SLIDER::SetValue(float v) {
    // NaN becomes 0, and everything else is clamped to [0, 1].
    value = std::isnan(v) ? 0.0f : v;
    if (value < 0.0f) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    PlaceRunner();
}

void JC_GUI_SIMPLE_SLIDER::PlaceRunner() {
    if (!progressQuad) return;
    // Relative to the track's centre: with width 100, value 0.25 puts the runner at -25.
    runnerQuad->transform->positionX = value * trackWidth - trackWidth * 0.5f;
    runnerQuad->transform->positionY = 0.0f;
    runnerQuad->transform->positionZ = 0.0f;
    // The filled half shown from its left edge up to the value.
    fillQuad->SetFrame(kHalves, kFullHalf);
    const float uLeft = fillQuad->vertices[0].u;
    const float uRight = fillQuad->vertices[1].u;
    // Vertices 1 and 2 hold the right edge's u. Example: a half spanning u 0.5 to 1.0 with value
    // 0.25 gives 0.625.
    fillQuad->vertices[1].u = fillQuad->vertices[2].u = uLeft + (uRight - uLeft) * value;
    fillQuad->SetSize(value * trackWidth, progressQuad->Height());
    fillQuad->SetHotSpot(HS_ML);
    // Anchored at its middle left on the track's left edge, the fill grows rightward with the
    // value.
    fillQuad->transform->positionX = -trackWidth * 0.5f;
}

void JC_GUI_SIMPLE_SLIDER::Draw() {
    if (visible == 0 || !progressQuad) return;
    progressQuad->Draw();
    // At 0 the fill has no width and is skipped.
    if (value > 0.0f) fillQuad->Draw();
    runnerQuad->Draw();
}

void JC_GUI_SIMPLE_SLIDER::RestoreResources() {
    if (progressQuad) {
        // The fill shares the track's texture and takes it only when the track's restore succeeds.
        if (RestoreQuadTexture(*progressQuad, progressTextureName)) fillQuad->texture = progressQuad->texture;
        RestoreQuadTexture(*runnerQuad, runnerTextureName);
        return;
    }
    JS_TEXTURE* progress = AcquireNamedTexture(progressTextureName);
    JS_TEXTURE* runner = AcquireNamedTexture(runnerTextureName);
    progressQuad = std::make_unique<JC_MESH>();
    // Only the track hangs from the widget; the fill, runner and hit shape follow the track's
    // transform.
    BuildStripQuad(*progressQuad, progress, kHalves, kEmptyHalf, transform);
    trackWidth = progressQuad->Width();
    fillQuad = std::make_unique<JC_MESH>();
    BuildStripQuad(*fillQuad, progress, kHalves, kFullHalf);
    fillQuad->transform->parent = progressQuad->transform;
    runnerQuad = std::make_unique<JC_MESH>();
    BuildStripQuad(*runnerQuad, runner, 1, 0);
    runnerQuad->transform->parent = progressQuad->transform;
    shape = std::make_unique<JS_HIT_SHAPE>();
    shape->kind = HIT_SHAPE::Rectangle;
    shape->a = trackWidth;
    shape->b = progressQuad->Height();
    shape->transform = progressQuad->transform;
    // Places the runner for any value set before the build, then applies the stored alpha, which
    // found no quads earlier.
    PlaceRunner();
    SetAlpha(alpha);
}

void JC_GUI_SIMPLE_SLIDER::ReleaseResources() {
    if (!progressQuad) return;
    // The fill shares the track's texture user.
    ReleaseQuadTexture(*progressQuad);
    // The fill's texture is only cleared, not released, because the track's release covers the
    // shared texture.
    fillQuad->texture = NoTexture();
    ReleaseQuadTexture(*runnerQuad);
}

void JC_GUI_SIMPLE_SLIDER::SetAlpha(float a) {
    const uint8_t byte = AlphaByte(a);
    for (JC_MESH* quad : {progressQuad.get(), fillQuad.get(), runnerQuad.get()}) {
        if (quad != nullptr) SetMeshAlpha(quad, byte);
    }
}

}  // namespace QRV
