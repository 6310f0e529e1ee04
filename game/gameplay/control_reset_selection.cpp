/*
 * Runs the reset-selection button, a sprite whose colour is tweened among three layout colours. It
 * starts unlit at the begin colour and lights to the mid colour on FirstCellSelected. While lit,
 * it takes the end colour as the pointer enters and the mid colour as it leaves. A release while
 * focused tells the delegates and returns to the begin colour. A release over the sprite while
 * unlit shows a feedback notice that hides itself once shown.
 */
#include "game/gameplay/control_reset_selection.h"

#include "engine/bots/tween_color.h"
#include "engine/core/conversions.h"
#include "engine/windows/window.h"
#include "game/config/ui_names.h"
#include "game/data/game_events.h"

namespace {

uint32_t ReadColor(const pugi::xml_node& node, const char* name) {
    QRV::JS_COLOR_BYTES color;
    for (uint8_t& b : color.b) b = 0xFF;
    if (const pugi::xml_attribute attribute = node.attribute(name)) QRV::ParseColor(attribute.as_string(), color);
    return QRV::PackARGB(color);
}

// The notice goes again as soon as it has shown (its own description keeps it up long enough to
// read), and forgets this callback.
void HideNotice(void* window) {
    auto* notice = static_cast<JCWindow*>(window);
    notice->cbShown = Closure<void()>();
    notice->Hide(false);
}

}  // namespace

gcControl_ButtonResetSelection::gcControl_ButtonResetSelection(const gcControlServices& services)
    : gcControl_Base("reset_selection", "reset_selection", services) {
    if (services.dispatcher != nullptr) {
        // Joined already by the base; this adds the callback.
        Subscribe<&gcControl_ButtonResetSelection::OnFirstCellSelected>(gcEvent::FirstCellSelected, this);
    }
}

gcControl_ButtonResetSelection::~gcControl_ButtonResetSelection() {
    bots.Clear();
    sprite.ReleaseResources();
}

bool gcControl_ButtonResetSelection::LoadOwn(const pugi::xml_node& node) {
    // A missing sprite still loads, but then the input, drawing, tint and activation methods
    // return at once.
    usable = sprite.Load(node.child("sprite"));
    sprite.transform->parent = &transform;
    time = node.attribute("time").as_float(0.0f);
    beginColor = ReadColor(node, "begin_color");
    midColor = ReadColor(node, "mid_color");
    endColor = ReadColor(node, "end_color");
    return true;
}

void gcControl_ButtonResetSelection::TintTo(uint32_t argb) {
    if (!usable) return;
    bots.Clear();
    bots.Add(new QRV::JC_BOT_COLOR(&sprite, argb, 0.0f, time));
}

void gcControl_ButtonResetSelection::OnFirstCellSelected(gcElement* /*cell*/, int32_t /*mark*/) {
    TintTo(midColor);
    lit = true;
}

void gcControl_ButtonResetSelection::Reset() {
    // Delegates hear kId before the tint, for both the press and the "reset" message.
    NotifyDelegates(kId);
    TintTo(beginColor);
    lit = false;
    focused = false;
}

void gcControl_ButtonResetSelection::SetFocus(bool focus) {
    focused = focus;
    TintTo(focus ? endColor : midColor);
}

int32_t gcControl_ButtonResetSelection::OnMouseMove() {
    // Focus changes only when the pointer crosses the sprite's edge, so a tween is not restarted
    // on every move.
    if (!usable || !lit || blocked) return 0;
    const bool inside = sprite.IsMouseOver();
    if (inside != focused) SetFocus(inside);
    return 0;
}

int32_t gcControl_ButtonResetSelection::OnMouseUp(int32_t /*button*/) {
    if (!usable || blocked) return 0;
    if (!lit) {
        if (!sprite.IsMouseOver()) return 0;
        // The notice gets itself as the callback's argument; the release is not taken.
        if (JCWindow* notice = ShowWindow(Game::ui::kGpFeedBackReset))
            notice->cbShown = Closure<void()>(notice, &HideNotice);
        return 0;
    }
    // Lit, but the pointer is not on the sprite: not taken.
    if (!focused) return 0;
    Reset();
    return kTaken;
}

void gcControl_ButtonResetSelection::OnLevelStarted() {
    lit = false;
    focused = false;
    bots.Clear();
    // The colour is set at once rather than tweened, and any running tween is dropped; the base
    // unblocks afterwards.
    if (usable) QRV::SetMeshColor(&sprite, beginColor);
}

void gcControl_ButtonResetSelection::Render() {
    if (!usable || !visible) return;
    gcControl_Base::Render();
    sprite.Draw();
}

int32_t gcControl_ButtonResetSelection::Update() {
    if (!usable) return 0;
    bots.Update();
    sprite.Update();
    return 0;
}

void gcControl_ButtonResetSelection::Activate() {
    if (!usable || active) return;
    gcControl_Base::Activate();
    sprite.RestoreResources();
    sprite.playing = 1;
    sprite.SetFrame(sprite.direction != 0 ? 0 : sprite.LastFrame());
    QRV::SetMeshColor(&sprite, beginColor);
}

void gcControl_ButtonResetSelection::Deactivate() {
    // An unusable control returns before the base, so active is not cleared; its Activate never
    // set it either.
    if (!usable) return;
    gcControl_Base::Deactivate();
    bots.Clear();
    sprite.playing = 0;
    sprite.ReleaseResources();
}

void gcControl_ButtonResetSelection::OnMessageTokens(const std::vector<std::string>& tokens) {
    // "reset" needs only two tokens and "focus" needs three; anything else, including a short
    // "focus", falls to the base for "is_block" and "visible".
    if (tokens.size() >= 2 && tokens[0] == name) {
        if (tokens[1] == "reset") {
            Reset();
            return;
        }
        if (tokens[1] == "focus" && tokens.size() >= 3) {
            SetFocus(QRV::StringToBool(tokens[2]));
            return;
        }
    }
    gcControl_Base::OnMessageTokens(tokens);
}
