/*
 * Builds the pause control's push button from its layout and forwards drawing, updates and pointer
 * events to the widget tree; a completed click opens the game menu window. Resource restore and
 * release follow Activate and Deactivate, and the destructor releases only while the control is
 * still active.
 */
#include "game/gameplay/control_pause.h"

#include "engine/gui/gui_layout.h"
#include "game/config/ui_names.h"

std::unique_ptr<QRV::JC_GUI_BUTTON5> gcBuildControlButton(const pugi::xml_node& element) {
    if (!element) return nullptr;
    // The widget stays owned by the unique_ptr until the cast succeeds, so a widget of another
    // type is deleted and null is returned.
    std::unique_ptr<QRV::JC_GUI_OBJECT> widget(CreateGuiWidget(element));
    auto* button = dynamic_cast<QRV::JC_GUI_BUTTON5*>(widget.get());
    if (button == nullptr) return nullptr;
    widget.release();
    return std::unique_ptr<QRV::JC_GUI_BUTTON5>(button);
}

gcControl_ButtonPause::gcControl_ButtonPause(const gcControlServices& services)
    : gcControl_Base("pause", "pause_button", services) {}

gcControl_ButtonPause::~gcControl_ButtonPause() {
    if (button && active) button->ReleaseTree();
}

bool gcControl_ButtonPause::LoadOwn(const pugi::xml_node& node) {
    button = gcBuildControlButton(node.child("BUTTON5"));
    if (!button) return false;
    button->transform->parent = &transform;
    return true;
}

void gcControl_ButtonPause::Render() {
    if (button) button->DrawTree();
}

int32_t gcControl_ButtonPause::Update() {
    if (button) button->DispatchUpdate();
    return 0;
}

int32_t gcControl_ButtonPause::OnMouseMove() {
    if (button) button->DispatchMouseMove();
    return 0;
}

int32_t gcControl_ButtonPause::OnMouseDown(int32_t /*button*/) {
    if (!button) return 0;
    // Any widget that takes the press counts as taken; the click itself is decided on release.
    return button->DispatchMouseDown() != nullptr ? kTaken : 0;
}

int32_t gcControl_ButtonPause::OnMouseUp(int32_t /*button*/) {
    if (!button) return 0;
    const QRV::JS_GUI_EVENT* event = button->DispatchMouseUp();
    // Only a Click from the release opens the menu; the press counts as taken even when ShowWindow
    // finds no window.
    if (event == nullptr || event->code != QRV::GUI_EVENT::Click) return 0;
    ShowWindow(Game::ui::kGpMenu);
    return kTaken;
}

void gcControl_ButtonPause::Activate() {
    if (active) return;
    gcControl_Base::Activate();
    if (button) button->RestoreTree();
}

void gcControl_ButtonPause::Deactivate() {
    gcControl_Base::Deactivate();
    if (button) button->ReleaseTree();
}
