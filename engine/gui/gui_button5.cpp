/*
 * A push button whose state is also the frame it shows from a five-frame strip. Enter and leave
 * come from one hover test, which runs on every move, before every press and every 0.1 s of frame
 * time from Update; press and release then work from the state it leaves. The quad is made by the
 * first RestoreResources, and until then every pointer handler and Draw does nothing.
 */
#include "engine/gui/gui_button5.h"

#include "engine/graphics/mesh.h"
#include "engine/graphics/named_texture.h"
#include "engine/gui/gui_alpha.h"
#include "engine/gui/hit_shape.h"
#include "engine/gui/widget_quad.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"

namespace QRV {

namespace {

constexpr int32_t kFrames = 5;
constexpr int32_t kDisabled = 4;
// Seconds of accumulated frame time between the hover re-tests that Update runs.
constexpr float kHoverRetest = 0.1f;

}  // namespace

JC_GUI_BUTTON5::JC_GUI_BUTTON5(int32_t id, const std::string& name) : JC_GUI_OBJECT(id), textureName(name) {
    kind = GUI_KIND::Button5;
}

JC_GUI_BUTTON5::~JC_GUI_BUTTON5() = default;

// The state is kept even before the quad exists; the build then starts on that frame.
void JC_GUI_BUTTON5::SetState(int32_t newState) {
    state = newState;
    if (HasQuad()) quad->SetFrame(kFrames, state);
}

// Reads the live pointer from the input, not the position the walks stored; a covered button is
// never inside.
bool JC_GUI_BUTTON5::PointerInside() const {
    if (!HasQuad() || g_input == nullptr || covered != 0) return false;
    return QuadContains(*quad, static_cast<float>(g_input->mouseX), static_cast<float>(g_input->mouseY));
}

// Only state 0 can enter and only 1 or 2 can leave, so a disabled button (4) never changes here.
// For example, pressed (2) with the pointer gone goes to 0 and calls the leave callback.
bool JC_GUI_BUTTON5::HoverTest() {
    if (!HasQuad()) return false;
    if (PointerInside()) {
        if (state == 0) {
            SetState(1);
            CallCallback(enterCallback);
            event.code = GUI_EVENT::Enter;
            active = 1;
            return true;
        }
        // Still over it: whatever a walk did to the flag, the button has the pointer.
        if (state == 1 || state == 2) active = 1;
        return false;
    }
    if (state == 1 || state == 2) {
        SetState(0);
        CallCallback(leaveCallback);
        event.code = GUI_EVENT::Leave;
        active = 0;
        return true;
    }
    return false;
}

JS_GUI_EVENT* JC_GUI_BUTTON5::Update() {
    hoverTimer += g_frameTime.load(std::memory_order_relaxed);
    if (hoverTimer >= kHoverRetest) {
        // Back to zero rather than reduced by the interval, so any overshoot past 0.1 s is
        // dropped.
        hoverTimer = 0.0f;
        // An enter or leave found here still calls its callback, but Update returns null, so no
        // event record goes out.
        HoverTest();
    }
    return nullptr;
}

JS_GUI_EVENT* JC_GUI_BUTTON5::OnMouseMove() {
    event.code = GUI_EVENT::None;
    return HoverTest() ? &event : nullptr;
}

JS_GUI_EVENT* JC_GUI_BUTTON5::OnMouseDown() {
    if (!HasQuad()) return nullptr;
    event.code = GUI_EVENT::None;
    if (g_input == nullptr || !g_input->WasPressed(VK_LBUTTON)) return nullptr;
    // The press goes by where the pointer is now, not by what the moves said: a pointer may
    // arrive with no move at all, or leave while the moves went to another window.
    HoverTest();
    if (state != 1 && state != 2) return nullptr;
    SetState(2);
    CallCallback(pressCallback);
    return Report(GUI_EVENT::Press);
}

JS_GUI_EVENT* JC_GUI_BUTTON5::OnMouseUp() {
    if (!HasQuad()) return nullptr;
    event.code = GUI_EVENT::None;
    if (state != 2 || g_input == nullptr || !g_input->WasReleased(VK_LBUTTON)) return nullptr;
    const bool inside = PointerInside();
    // A release outside still clicks while the active flag is set, which means the leave has not
    // been seen yet; the button then shows normal.
    if (active == 0 && !inside) return nullptr;
    SetState(inside ? 1 : 0);
    CallCallback(clickCallback);
    return Report(GUI_EVENT::Click);
}

void JC_GUI_BUTTON5::SetEnabled(bool on) {
    JC_GUI_OBJECT::SetEnabled(on);
    // This overrides any state, a pressed one included.
    SetState(on ? 0 : kDisabled);
}

void JC_GUI_BUTTON5::ResetState() { SetState(0); }

void JC_GUI_BUTTON5::Draw() {
    if (visible == 0 || !HasQuad()) return;
    quad->Draw();
}

void JC_GUI_BUTTON5::RestoreResources() {
    // Only the first call builds; later calls keep the quad and bind its texture again.
    if (!quad) {
        quad.emplace();
        built = 1;
        BuildStripQuad(*quad, AcquireNamedTexture(textureName), kFrames, state, transform);
    } else {
        RestoreQuadTexture(*quad, textureName);
    }
    SetAlpha(alpha);
}

void JC_GUI_BUTTON5::ReleaseResources() {
    if (quad) ReleaseQuadTexture(*quad);
}

void JC_GUI_BUTTON5::SetAlpha(float a) {
    if (quad) SetMeshAlpha(&*quad, AlphaByte(a));
}

}  // namespace QRV
