/*
 * Drives the hint button. SetCount picks the digit cell and slides the button in or out with
 * tweens. A press slides it out with a callback attached, and that callback, UseHintNow, runs the
 * board's use-hint function and unblocks. usePending links the press to the callback; while it is
 * set, SetCount only changes the digit. Deactivate clears the tweens, drops a pending use and puts
 * the button back at its shown position.
 */
#include "game/gameplay/control_hint.h"

#include <algorithm>

#include "engine/bots/tween_color.h"
#include "engine/bots/tween_move.h"
#include "engine/graphics/texture.h"
#include "engine/resources/hot_spot.h"

gcControl_ButtonHint::gcControl_ButtonHint(const gcControlServices& services, uintptr_t useHintArgument,
                                           gcUseHintFunction useHint)
    : gcControl_Base("hint", "hint_button", services), useHintArgument(useHintArgument), useHint(useHint) {
    hiddenCallback.argument = reinterpret_cast<uintptr_t>(this);
    hiddenCallback.name = "hint_button_hidden";
    hiddenCallback.fn = &gcControl_ButtonHint::UseHintNow;
}

gcControl_ButtonHint::~gcControl_ButtonHint() {
    // The tweens point at the sprites: they go first.
    bots.Clear();
    button.ReleaseResources();
    glow.ReleaseResources();
}

bool gcControl_ButtonHint::LoadOwn(const pugi::xml_node& node) {
    speed = node.attribute("speed").as_float(1.0f);
    // rows is at least 1, so the divisions in ApplyCell and Activate never divide by zero;
    // rows="0" becomes 1.
    rows = std::max(1, node.attribute("rows").as_int(1));
    if (!button.Load(node.child("button_sprite"))) return false;
    button.transform->parent = &transform;
    // The layout's button position becomes the shown position; hidden is lowered in Activate, once
    // the cell height is known.
    shown = {button.transform->positionX, button.transform->positionY};
    hidden = shown;
    hasGlow = glow.Load(node.child("hint"));
    glow.transform->parent = &transform;
    return true;
}

void gcControl_ButtonHint::CellOf(int32_t count, int32_t rows, int32_t& column, int32_t& row) {
    // Example with 2 rows: last is 9, count 7 gives column 2 and row 1, count 12 clamps to 9 for
    // column 4 and row 1, and a negative count shows cell 0.
    const int32_t last = kColumns * std::max(1, rows) - 1;
    const int32_t index = std::clamp(count, 0, last);
    column = index % kColumns;
    row = index / kColumns;
}

void gcControl_ButtonHint::ApplyCell() {
    int32_t column = 0, row = 0;
    CellOf(count, rows, column, row);
    // Each cell spans 1/5 across and 1/rows down; column 2, row 1 of 2 rows gives u 0.4 to 0.6 and
    // v 0.5 to 1.0.
    const float u = static_cast<float>(column) / static_cast<float>(kColumns);
    const float v = static_cast<float>(row) / static_cast<float>(rows);
    button.SetUVs(u, v, u + 1.0f / static_cast<float>(kColumns), v + 1.0f / static_cast<float>(rows));
}

void gcControl_ButtonHint::SetCount(int32_t newCount) {
    count = newCount;
    ApplyCell();
    // While inactive or waiting on the use-hint function, only the digit changes; the next
    // Activate or the use-hint function's own count decides visibility.
    if (!active || usePending) return;
    if (count != 0) {
        Show();
    } else {
        Hide(false);
    }
}

void gcControl_ButtonHint::Show() {
    bots.Clear();
    if (hasGlow) bots.Add(new QRV::JC_BOT_COLOR(&glow, kGlowShown, 0.0f, speed));
    bots.Add(new QRV::JC_BOT_MOVE(button.transform, shown.x, shown.y, button.transform->positionZ, 0.0f, speed, 0.0f));
}

void gcControl_ButtonHint::Hide(bool withCallback) {
    // Only the press blocks: a count of 0 keeps presses out by itself, and a block here would
    // outlast the level start's unblock and leave the next earned hint unusable.
    if (withCallback) SetBlocked(true);
    bots.Clear();
    auto* move =
        new QRV::JC_BOT_MOVE(button.transform, hidden.x, hidden.y, button.transform->positionZ, 0.0f, speed, 0.0f);
    if (withCallback) {
        usePending = true;
        // The callback rides on the move, so the use-hint function waits until the slide ends.
        move->Message(38, 0.0f, 0.0f, 0.0f, &hiddenCallback);
    }
    bots.Add(move);
    if (hasGlow) bots.Add(new QRV::JC_BOT_COLOR(&glow, kGlowHidden, 0.0f, speed));
}

int gcControl_ButtonHint::UseHintNow(uintptr_t self) {
    auto* control = reinterpret_cast<gcControl_ButtonHint*>(self);
    // usePending is cleared before useHint runs, so a SetCount made from inside the use-hint
    // function shows or hides the button.
    control->usePending = false;
    if (control->useHint != nullptr) control->useHint(control->useHintArgument);
    control->SetBlocked(false);
    return 0;
}

void gcControl_ButtonHint::Render() {
    if (!visible || count == 0) return;
    gcControl_Base::Render();
    if (hasGlow) glow.Draw();
    button.Draw();
}

int32_t gcControl_ButtonHint::Update() {
    bots.Update();
    return 0;
}

int32_t gcControl_ButtonHint::OnMouseDown(int32_t mouseButton) {
    // A blocked button, a count of 0, any button but 1, or a press off the sprite is not taken.
    if (blocked || count == 0 || mouseButton != 1 || !button.IsMouseOver()) return 0;
    PlaySound("hint");
    Hide(true);
    return kTaken;
}

void gcControl_ButtonHint::Activate() {
    if (active) return;
    gcControl_Base::Activate();
    button.RestoreResources();
    // One cell of the atlas, centred on the position.
    if (button.texture != nullptr && button.texture->width > 0 && button.texture->height > 0) {
        // Example: a 320 x 128 atlas with 2 rows gives a 64 x 64 button; a texture with a zero
        // side keeps its size.
        button.SetSize(static_cast<float>(button.texture->width) / static_cast<float>(kColumns),
                       static_cast<float>(button.texture->height) / static_cast<float>(rows));
    }
    button.hotSpot = QRV::HS_MID;
    button.SetPivotFromHotSpot(QRV::HS_MID);
    ApplyCell();
    // This uses the height after sizing, so the button hides by exactly one cell.
    hidden = {shown.x, shown.y + button.height};
    if (hasGlow) glow.RestoreResources();
    if (count != 0) {
        Show();
    } else {
        Hide(false);
    }
}

void gcControl_ButtonHint::Deactivate() {
    gcControl_Base::Deactivate();
    bots.Clear();
    usePending = false;
    button.transform->positionX = shown.x;
    button.transform->positionY = shown.y;
    button.ReleaseResources();
    if (hasGlow) {
        glow.playing = 0;
        glow.ReleaseResources();
    }
}
