/*
 * Owns the five controls in a map keyed by each control's kId and passes the board's calls on to
 * them. Loading, updating, presses and releases walk the map in id order and stop at the first
 * control that refuses or answers non-zero, so a lower id gets the first claim on an input. Moves,
 * cover, activation and delegates reach every control, and drawing follows its own fixed order.
 * The typed pointers point into the map, so they stay valid as long as the set exists.
 */
#include "game/gameplay/control_set.h"

#include "engine/core/conversions.h"

namespace {

// Stores the control under its own kId, replacing any control already there, and returns a raw
// pointer that stays valid while the map holds the unique_ptr.
template <class Control, class... Arguments>
Control* Adopt(std::map<int32_t, std::unique_ptr<gcControl_Base>>& controls, Arguments&&... arguments) {
    auto control = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
    Control* raw = control.get();
    controls[Control::kId] = std::move(control);
    return raw;
}

}  // namespace

gcControlSet::gcControlSet(const gcControlServices& services, uintptr_t useHintArgument, gcUseHintFunction useHint) {
    checkMode = Adopt<gcControl_CheckMode>(controls, services);
    hint = Adopt<gcControl_ButtonHint>(controls, services, useHintArgument, useHint);
    pause = Adopt<gcControl_ButtonPause>(controls, services);
    store = Adopt<gcControl_ButtonStore>(controls, services);
    resetSelection = Adopt<gcControl_ButtonResetSelection>(controls, services);
}

gcControlSet::~gcControlSet() = default;

bool gcControlSet::LoadAll() {
    for (auto& [id, control] : controls) {
        if (!control->Load()) return false;
    }
    return true;
}

int32_t gcControlSet::Update() {
    for (auto& [id, control] : controls) {
        // A non-zero answer ends the walk: if control 1 answers non-zero, controls 2 to 4 get no
        // Update this frame.
        if (const int32_t answer = control->Update()) return answer;
    }
    return 0;
}

int32_t gcControlSet::OnMouseDown(int32_t button) {
    for (auto& [id, control] : controls) {
        if (const int32_t answer = control->OnMouseDown(button)) return answer;
    }
    return 0;
}

int32_t gcControlSet::OnMouseUp(int32_t button) {
    for (auto& [id, control] : controls) {
        if (const int32_t answer = control->OnMouseUp(button)) return answer;
    }
    return 0;
}

void gcControlSet::OnMouseMove() {
    for (auto& [id, control] : controls) control->OnMouseMove();
}

void gcControlSet::SetCovered(bool covered) {
    for (auto& [id, control] : controls) control->SetCovered(covered);
}

void gcControlSet::ActivateAll() {
    for (auto& [id, control] : controls) control->Activate();
}

void gcControlSet::DeactivateAll() {
    for (auto& [id, control] : controls) control->Deactivate();
}

void gcControlSet::RenderAll() {
    // This order differs from the map's id order, and at() throws for any id the constructor did
    // not fill.
    for (const int32_t id : {gcControl_ButtonHint::kId, gcControl_ButtonStore::kId, gcControl_ButtonResetSelection::kId,
                             gcControl_CheckMode::kId, gcControl_ButtonPause::kId})
        controls.at(id)->Render();
}

void gcControlSet::HandleMessage(const std::vector<std::string>& tokens) {
    if (tokens.empty()) return;
    // A bare "is_block" is handled here for all controls at once and is not passed on. For
    // example, {"is_block","1"} blocks every control, and a missing value is ignored.
    if (tokens[0] == "is_block") {
        if (tokens.size() < 2) return;
        const bool blocked = QRV::StringToBool(tokens[1]);
        for (auto& [id, control] : controls) control->SetBlocked(blocked);
        return;
    }
    // Each control's OnMessageTokens decides whether the tokens concern it.
    for (auto& [id, control] : controls) control->OnMessageTokens(tokens);
}

bool gcControlSet::GetCheckModeState() const { return checkMode->GetState(); }

void gcControlSet::SetHintCount(int32_t count) {
    hint->SetCount(count);
    // The store needs the count too, because it goes live only when the count is 0 or less.
    store->SetHintCount(count);
}

void gcControlSet::SetDelegate(gcControl_Delegate* delegate) {
    if (delegate == nullptr) return;
    for (auto& [id, control] : controls) control->AddDelegate(delegate);
}

gcControl_Base* gcControlSet::Find(int32_t id) const {
    const auto found = controls.find(id);
    return found != controls.end() ? found->second.get() : nullptr;
}
