/*
 * A checkbox drawn from a five-frame strip. States 0 normal, 1 hovered and 2 pressed each show
 * their own frame. The checked state 3 keeps hover and press in separate flags and is drawn twice:
 * a background frame, then the mark frame over it. Moves use the position the walks stored, a
 * press needs a hover first, and a release toggles between checked and hovered. The quad and a
 * rectangular hit shape are built by the first RestoreResources; before that every handler does
 * nothing.
 */
#include "engine/gui/gui_checkbox5.h"

#include "engine/graphics/mesh.h"
#include "engine/graphics/named_texture.h"
#include "engine/gui/gui_alpha.h"
#include "engine/gui/widget_quad.h"
#include "engine/platform/input.h"
#include "engine/resources/hot_spot.h"

namespace QRV {

namespace {

constexpr int32_t kFrames = 5;
constexpr int32_t kChecked = 3;
// The frame drawn over a checked box's background. It has the same number as the checked state, so
// ShowFrame(state) on a checked box shows the mark.
constexpr int32_t kMark = 3;

}  // namespace

JC_GUI_CHECKBOX5::JC_GUI_CHECKBOX5(int32_t id, const std::string& name)
    : JC_GUI_CHECKBOX_INTERFACE(id), textureName(name) {
    kind = GUI_KIND::Checkbox5;
}

JC_GUI_CHECKBOX5::~JC_GUI_CHECKBOX5() = default;

// shownFrame mirrors the frame set on the quad, so every SetFrame has to go through here.
void JC_GUI_CHECKBOX5::ShowFrame(int32_t frame) {
    // Every move walk asks for a frame; most of the time it is the one shown already.
    if (built == 0 || frame == shownFrame) return;
    quad->SetFrame(kFrames, frame);
    shownFrame = frame;
}

JS_GUI_EVENT* JC_GUI_CHECKBOX5::OnMouseMove() {
    if (!built) return nullptr;
    event.code = GUI_EVENT::None;
    // Outside or covered, a pressed box (2) is left as it is, pressing included, so a later
    // release still checks it.
    if (covered != 0 || !shape->Contains(lastMouseX, lastMouseY)) {
        if (state == kChecked) {
            hovered = 0;
            pressing = 0;
        } else if (state == 1) {
            state = 0;
            pressing = 0;
            CallCallback(leaveCallback);
            event.code = GUI_EVENT::Leave;
            active = 0;
        }
    } else if (state == kChecked) {
        // Reported on every move while over a checked box.
        hovered = 1;
        active = 1;
        CallCallback(enterCallback);
        event.code = GUI_EVENT::Enter;
    } else if (state == 0) {
        state = 1;
        CallCallback(enterCallback);
        event.code = GUI_EVENT::Enter;
        active = 1;
    }
    ShowFrame(state);
    return event.code != GUI_EVENT::None ? &event : nullptr;
}

JS_GUI_EVENT* JC_GUI_CHECKBOX5::OnMouseDown() {
    if (!built) return nullptr;
    event.code = GUI_EVENT::None;
    if (g_input == nullptr || !g_input->WasPressed(VK_LBUTTON)) return nullptr;
    // An unchecked box needs the hover and active flag set by a move. A checked one needs its
    // hovered flag; it keeps state 3, and only pressing records the press.
    if (state == 1 && active != 0) {
        state = 2;
        ShowFrame(state);
    } else if (state != kChecked || hovered == 0) {
        return nullptr;
    }
    pressing = 1;
    CallCallback(pressCallback);
    return Report(GUI_EVENT::Press);
}

JS_GUI_EVENT* JC_GUI_CHECKBOX5::OnMouseUp() {
    if (!built) return nullptr;
    event.code = GUI_EVENT::None;
    // Only a press this box took counts. Leaving a checked box clears pressing, so a release
    // outside does nothing.
    if (pressing == 0 || g_input == nullptr || !g_input->WasReleased(VK_LBUTTON)) return nullptr;
    if (state == kChecked) {
        state = 1;
    } else if (state == 2) {
        state = kChecked;
    } else {
        return nullptr;
    }
    ShowFrame(state);
    pressing = 0;
    CallCallback(clickCallback);
    return Report(GUI_EVENT::Click);
}

void JC_GUI_CHECKBOX5::DropPointer() {
    // A checked box stays checked; only hover and press are cleared.
    if (state == 1 || state == 2) state = 0;
    hovered = 0;
    pressing = 0;
    active = 0;
    ShowFrame(state);
}

// The second argument is ignored and no callback runs; any hover or press on an unchecked box is
// dropped with it.
void JC_GUI_CHECKBOX5::SetChecked(bool checked, bool) {
    state = checked ? kChecked : 0;
    ShowFrame(state);
}

void JC_GUI_CHECKBOX5::SetSize(int32_t width, int32_t height) {
    storedWidth = width;
    storedHeight = height;
    // Before the build the size is only stored; RestoreResources applies it.
    if (built) ApplySize();
}

// The quad and the hit rectangle take the same size, centred on the position.
void JC_GUI_CHECKBOX5::ApplySize() {
    quad->SetSize(static_cast<float>(storedWidth), static_cast<float>(storedHeight));
    quad->SetHotSpot(HS_MID);
    shape->a = static_cast<float>(storedWidth);
    shape->b = static_cast<float>(storedHeight);
}

void JC_GUI_CHECKBOX5::Draw() {
    if (visible == 0 || !built) return;
    if (state == kChecked) {
        // The background frame is 2 when hovered and pressing, 1 when hovered, and 0 otherwise;
        // the mark follows. shownFrame ends at 3, so the next move's ShowFrame(state) sets
        // nothing.
        ShowFrame(hovered != 0 ? (pressing != 0 ? 2 : 1) : 0);
        quad->Draw();
        ShowFrame(kMark);
    }
    quad->Draw();
}

void JC_GUI_CHECKBOX5::RestoreResources() {
    if (built) {
        RestoreQuadTexture(*quad, textureName);
        return;
    }
    JS_TEXTURE* texture = AcquireNamedTexture(textureName);
    quad.emplace();
    BuildStripQuad(*quad, texture, kFrames, state, transform);
    // BuildStripQuad starts on the state's frame, so the cache matches without a SetFrame.
    shownFrame = state;
    shape.emplace();
    shape->kind = HIT_SHAPE::Rectangle;
    // A fifth of the texture's width (one frame of five) by its full height, until a stored size
    // replaces it.
    shape->a = TextureWidth(texture) * 0.2f;
    shape->b = TextureHeight(texture);
    shape->transform = transform;
    // Set only once both quad and shape exist, since ApplySize and every handler use both.
    built = 1;
    if (storedWidth != 0 || storedHeight != 0) ApplySize();
    SetAlpha(alpha);
}

void JC_GUI_CHECKBOX5::ReleaseResources() {
    if (quad) ReleaseQuadTexture(*quad);
}

void JC_GUI_CHECKBOX5::SetAlpha(float a) {
    if (quad) SetMeshAlpha(&*quad, AlphaByte(a));
}

}  // namespace QRV
