/*
 * Implements the widget-tree base: the four input walks, drawing, flag propagation and resource
 * restore and release over a subtree. Every walk goes through Dispatch, which answers nothing for
 * a disabled node, sends a leaf straight to its own slot, and hands a node with children to
 * DispatchChildren. There the first child record wins, an activating code makes this node active
 * and clears the other children's subtrees, and the node's own slot runs only when no child
 * answered. DispatchMouseMove copies the global pointer into each node it visits before
 * dispatching, so the OnMouseMove, OnMouseDown and OnMouseUp overrides read lastMouseX and
 * lastMouseY from the latest move.
 */
#include "engine/gui/gui_object.h"

#include "engine/core/prefetch.h"
#include "engine/platform/input.h"

namespace QRV {

// Enter, Leave, Drag and Changed still end a walk, but they change no active flag.
bool IsActivatingCode(int32_t code) {
    return code == GUI_EVENT::Click || code == GUI_EVENT::Press || code == GUI_EVENT::Activate ||
           code == GUI_EVENT::KeepFocus;
}

JC_GUI_OBJECT::JC_GUI_OBJECT(int32_t id) { event.id = id; }

// Each child's own destructor frees its subtree in turn, so deleting a root frees the whole tree.
JC_GUI_OBJECT::~JC_GUI_OBJECT() {
    delete enterCallback;
    delete leaveCallback;
    delete pressCallback;
    delete clickCallback;
    for (JC_GUI_OBJECT* child : children) delete child;
}

void JC_GUI_OBJECT::SetPosition(float x, float y, float z) {
    transform->positionX = x;
    transform->positionY = y;
    transform->positionZ = z;
}

void JC_GUI_OBJECT::SetSize(int32_t, int32_t) {}

void JC_GUI_OBJECT::SetEnabled(bool on) {
    enabled = on ? 1 : 0;
    // Called through the virtual slot, so a child's override also runs when an ancestor is enabled
    // or disabled.
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetEnabled(on);
}

void JC_GUI_OBJECT::SetAlpha(float) {}

void JC_GUI_OBJECT::CallCallback(const JS_CALLBACK* record) {
    if (record != nullptr) JS_CALLBACK::Invoke(record, reinterpret_cast<uintptr_t>(this));
}

template <JC_GUI_OBJECT::Slot Walk, JC_GUI_OBJECT::Slot Own>
JS_GUI_EVENT* JC_GUI_OBJECT::DispatchChildren() {
    // A move that takes the pointer off one widget goes on to the others, so the widget it lands
    // on learns of it on the same move; the leave is the walk's answer only when nothing else
    // answers.
    JS_GUI_EVENT* left = nullptr;
    // By index with the bounds read afresh: callbacks run inside the children's walks.
    for (size_t i = 0; i < children.size(); ++i) {
        JC_GUI_OBJECT* winner = children[i];
        PrefetchAhead(children, i);
        JS_GUI_EVENT* record = (winner->*Walk)();
        // A null answer means this child did not react; the next child is tried.
        if (record == nullptr) continue;
        if constexpr (Walk == &JC_GUI_OBJECT::DispatchMouseMove) {
            if (record->code == GUI_EVENT::Leave) {
                // Only the first leave is kept. Example: a move leaves child A (code 4) and enters
                // child B (code 3); B's record is returned and A's is dropped. If nothing else
                // answers, A's leave is returned.
                if (left == nullptr) left = record;
                continue;
            }
        }
        if (IsActivatingCode(record->code)) {
            active = 1;
            for (size_t j = 0; j < children.size(); ++j) {
                // The winner's own flag is not set here. Only its siblings and their subtrees are
                // cleared.
                if (children[j] != winner) children[j]->SetActive(false);
            }
        }
        return record;
    }
    if (left != nullptr) return left;
    return (this->*Own)();
}

template <JC_GUI_OBJECT::Slot Walk, JC_GUI_OBJECT::Slot Own>
inline JS_GUI_EVENT* JC_GUI_OBJECT::Dispatch() {
    // Checked before the children, so a disabled node also hides its whole subtree from the walk.
    if (enabled == 0) return nullptr;
    // Most nodes are leaves: straight to the own slot.
    if (children.empty()) return (this->*Own)();
    return DispatchChildren<Walk, Own>();
}

JS_GUI_EVENT* JC_GUI_OBJECT::DispatchMouseUp() {
    return Dispatch<&JC_GUI_OBJECT::DispatchMouseUp, &JC_GUI_OBJECT::OnMouseUp>();
}

JS_GUI_EVENT* JC_GUI_OBJECT::DispatchMouseDown() {
    return Dispatch<&JC_GUI_OBJECT::DispatchMouseDown, &JC_GUI_OBJECT::OnMouseDown>();
}

JS_GUI_EVENT* JC_GUI_OBJECT::DispatchMouseMove() {
    // With no pointer source the previous position stays. A disabled node still records the
    // position, because this runs before Dispatch.
    if (g_mousePos != nullptr) {
        lastMouseX = static_cast<float>(g_mousePos[0]);
        lastMouseY = static_cast<float>(g_mousePos[1]);
    }
    return Dispatch<&JC_GUI_OBJECT::DispatchMouseMove, &JC_GUI_OBJECT::OnMouseMove>();
}

JS_GUI_EVENT* JC_GUI_OBJECT::DispatchUpdate() {
    return Dispatch<&JC_GUI_OBJECT::DispatchUpdate, &JC_GUI_OBJECT::Update>();
}

void JC_GUI_OBJECT::DrawTree() {
    // A hidden node skips its own Draw and the DrawTree of its whole subtree.
    if (visible == 0) return;
    Draw();
    for (size_t i = 0; i < children.size(); ++i) children[i]->DrawTree();
}

void JC_GUI_OBJECT::SetVisible(bool on) {
    visible = on ? 1 : 0;
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetVisible(on);
}

void JC_GUI_OBJECT::SetActive(bool on) {
    active = on ? 1 : 0;
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetActive(on);
}

void JC_GUI_OBJECT::SetCovered(bool on) {
    covered = on ? 1 : 0;
    // DropPointer runs only on covering; uncovering leaves every widget's state as it is.
    if (on) DropPointer();
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetCovered(on);
}

void JC_GUI_OBJECT::SetAlphaTree(float a) {
    // The alpha is stored before the node's own SetAlpha, so an override or a later build can read
    // it.
    alpha = a;
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetAlphaTree(a);
    SetAlpha(a);
}

JC_GUI_OBJECT* JC_GUI_OBJECT::FindChildById(int32_t id) const {
    for (JC_GUI_OBJECT* child : children) {
        if (child->event.id == id) return child;
        // A child is tested before its own descendants; with duplicate ids, the first in that
        // order wins.
        if (JC_GUI_OBJECT* found = child->FindChildById(id)) return found;
    }
    return nullptr;
}

void JC_GUI_OBJECT::RestoreTree() {
    RestoreResources();
    for (size_t i = 0; i < children.size(); ++i) children[i]->RestoreTree();
}

void JC_GUI_OBJECT::ReleaseTree() {
    ReleaseResources();
    for (size_t i = 0; i < children.size(); ++i) children[i]->ReleaseTree();
}

void JC_GUI_OBJECT::AddChild(JC_GUI_OBJECT* child) {
    if (child != nullptr) children.push_back(child);
}

}  // namespace QRV
