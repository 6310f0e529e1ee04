/*
 * Runs the store button. Load builds the "BUTTON5" child under the control's transform and records
 * its layout spot as the shown position. Activate measures the hidden spot, one button height
 * below it. SetHintCount and Activate choose a target from the hint count and start a single move
 * bot, which Update advances each frame. Input reaches the button only while the control is live,
 * and Deactivate snaps the button back to the shown spot and releases its tree.
 */
#include "game/gameplay/control_store.h"

#include "engine/bots/tween_move.h"
#include "engine/graphics/mesh.h"
#include "game/config/ui_names.h"
#include "game/gameplay/control_pause.h"

gcControl_ButtonStore::gcControl_ButtonStore(const gcControlServices& services)
    : gcControl_Base("store", "store_button", services) {}

gcControl_ButtonStore::~gcControl_ButtonStore() {
    bots.Clear();
    if (button && active) button->ReleaseTree();
}

bool gcControl_ButtonStore::LoadOwn(const pugi::xml_node& node) {
    speed = node.attribute("speed").as_float(1.0f);
    button = gcBuildControlButton(node.child("BUTTON5"));
    if (button) {
        button->transform->parent = &transform;
        // The hidden spot equals the shown one until Activate measures the button's height.
        shown = {button->transform->positionX, button->transform->positionY};
        hidden = shown;
    }
    return true;
}

void gcControl_ButtonStore::SlideTo(const gcPoint& target) {
    if (!button) return;
    // Clearing first keeps one move at a time, so a new target replaces a slide that is still
    // running.
    bots.Clear();
    bots.Add(
        new QRV::JC_BOT_MOVE(button->transform, target.x, target.y, button->transform->positionZ, 0.0f, speed, 0.0f));
}

void gcControl_ButtonStore::SetHintCount(int32_t count) {
    hintCount = count;
    if (active) SlideTo(hintCount <= 0 ? shown : hidden);
}

void gcControl_ButtonStore::Render() {
    // While hints remain the button is not drawn at all, wherever its slide has got to.
    if (!visible || hintCount > 0) return;
    gcControl_Base::Render();
    if (button) button->DrawTree();
}

int32_t gcControl_ButtonStore::Update() {
    bots.Update();
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseMove() {
    if (button && IsLive()) button->DispatchMouseMove();
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseDown(int32_t /*button*/) {
    // Only a press the button itself claims opens the shop. kTaken then stops the set's walk, and
    // the answer is 0 if the window could not be shown.
    if (!button || !IsLive() || button->DispatchMouseDown() == nullptr) return 0;
    return ShowWindow(Game::ui::kShop) != nullptr ? kTaken : 0;
}

int32_t gcControl_ButtonStore::OnMouseUp(int32_t /*button*/) {
    if (button && IsLive()) button->DispatchMouseUp();
    return 0;
}

void gcControl_ButtonStore::Activate() {
    if (active) return;
    gcControl_Base::Activate();
    if (!button) return;
    button->RestoreTree();
    // Without a quad the height is 0, so the hidden spot equals the shown one and the button never
    // moves out.
    const float height = button->Quad() != nullptr ? button->Quad()->Height() : 0.0f;
    hidden = {shown.x, shown.y + height};
    SlideTo(hintCount <= 0 ? shown : hidden);
}

void gcControl_ButtonStore::Deactivate() {
    gcControl_Base::Deactivate();
    bots.Clear();
    if (!button) return;
    // Putting the button back at the shown spot means the next activation's slide starts from the
    // layout position, not from wherever this one stopped.
    button->transform->positionX = shown.x;
    button->transform->positionY = shown.y;
    button->ReleaseTree();
}
