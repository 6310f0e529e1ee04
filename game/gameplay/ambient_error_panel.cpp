/*
 * Shows one mark per wrong cell opening, up to an allowance, in a grid of slots, with a lock
 * picture on each slot beyond the allowance. A wrong opening is counted at once, but its mark is
 * placed only when a timer of "ping" length fires, so marksShown can run ahead of marks. An undo
 * first cancels the newest pending timer and otherwise removes the newest placed mark. An
 * "is_visible" message switches drawing on or off.
 */
#include "game/gameplay/ambient_error_panel.h"

#include "engine/bots/bot_timer.h"
#include "engine/core/conversions.h"
#include "game/data/game_events.h"

namespace {

// A fresh animation from a child description; false when the child or its "ANIMATION" is missing.
bool LoadAnimation(QRV::G_ANIMATION& animation, const pugi::xml_node& element, const char* child) {
    // The old textures are released before the animation is replaced with a default one, so a
    // failed load leaves an empty animation.
    animation.ReleaseResources();
    animation = QRV::G_ANIMATION();
    const pugi::xml_node node = element.child(child);
    return node && animation.Load(node);
}

}  // namespace

gcErrorPanel::gcErrorPanel(QRV::gEventDispatcher* dispatcher) : dispatcher(dispatcher) {
    // With no dispatcher the panel never hears wrong cells or undos, and the destructor skips the
    // removal.
    if (dispatcher == nullptr) return;
    Subscribe<&gcErrorPanel::OnCellWrong>(gcEvent::CellOpenedWrong, this);
    Subscribe<&gcErrorPanel::OnMoveUndone>(gcEvent::MoveUndone, this);
    dispatcher->AddListener(this);
}

gcErrorPanel::~gcErrorPanel() {
    if (dispatcher != nullptr) dispatcher->RemoveListener(this);
    ReleaseResources();
}

bool gcErrorPanel::Load(const pugi::xml_node& element) {
    // Reset drops the placed marks and pending timers of the previous level before anything is
    // checked.
    Reset();
    if (!element) return false;
    for (const char* name : {"pos", "grid", "interval", "ping"}) {
        if (!element.attribute(name)) return false;
    }
    posX = 0.0f;
    posY = 0.0f;
    QRV::ParseVector2(element.attribute("pos").as_string(), posX, posY);
    QRV::ParsePoint(element.attribute("grid").as_string(), columns, rows);
    QRV::ParsePoint(element.attribute("interval").as_string(), intervalX, intervalY);
    ping = QRV::AsciiToFloat(element.attribute("ping").as_string());
    // Slots are counted per row: a grid without a column has no slot to place.
    if (columns < 1 || rows < 1) {
        columns = 1;
        rows = 0;
        return false;
    }
    if (!LoadAnimation(mark, element, "sprite") || !LoadAnimation(lock, element, "sprite_lock") ||
        !LoadAnimation(background, element, "background")) {
        return false;
    }
    RestoreResources();
    return true;
}

void gcErrorPanel::RestoreResources() {
    mark.RestoreResources();
    lock.RestoreResources();
    background.RestoreResources();
    for (auto& placed : marks) placed->RestoreResources();
}

void gcErrorPanel::ReleaseResources() {
    mark.ReleaseResources();
    lock.ReleaseResources();
    background.ReleaseResources();
    for (auto& placed : marks) placed->ReleaseResources();
}

void gcErrorPanel::SetAllowance(int32_t value) { allowance = value; }

void gcErrorPanel::Reset() {
    for (auto& placed : marks) placed->ReleaseResources();
    marks.clear();
    pending.Clear();
    marksShown = 0;
}

bool gcErrorPanel::HandleMessage(const std::vector<std::string>& tokens) {
    if (tokens.empty() || tokens[0] != "is_visible") return false;
    visible = tokens.size() > 1 && QRV::IsTrueText(tokens[1].c_str()) ? 1 : 0;
    return true;
}

void gcErrorPanel::SlotPosition(int32_t n, float& x, float& y) const {
    // Slots fill row by row. With 3 columns, slot 4 is column 1 of row 1, at posX + 1 * (intervalX
    // + mark width).
    const int32_t column = n % columns;
    const int32_t row = n / columns;
    x = posX + static_cast<float>(column) * (static_cast<float>(intervalX) + mark.width);
    y = posY + static_cast<float>(row) * (static_cast<float>(intervalY) + mark.height);
}

gcBox gcErrorPanel::CaptionBand() const {
    float left = 0.0f, top = 0.0f;
    if (background.transform != nullptr) {
        left = background.transform->positionX - background.transform->pivotX;
        top = background.transform->positionY - background.transform->pivotY;
    }
    // The band runs from the background's top-left corner (position minus pivot) down to the
    // panel's pos y. Without a transform it starts at 0, 0.
    return {left, top, left + background.width, posY};
}

void gcErrorPanel::OnCellWrong(gcElement*) {
    // Once marksShown reaches the allowance, further wrong cells add nothing; with an allowance of
    // 0 no mark is ever counted.
    if (marksShown + 1 > allowance) return;
    ++marksShown;
    pending.Add(new QRV::JCTimer(ping, MakeClosure<&gcErrorPanel::PlaceMark>(this)));
}

void gcErrorPanel::PlaceMark() {
    // Each mark is a copy of the loaded template placed at the next free slot, since marks.size()
    // counts only placed marks.
    auto placed = std::make_unique<QRV::G_ANIMATION>(mark);
    float x = 0.0f, y = 0.0f;
    SlotPosition(static_cast<int32_t>(marks.size()), x, y);
    placed->transform->positionX = x;
    placed->transform->positionY = y;
    placed->RestoreResources();
    gcStartAnimation(*placed);
    marks.push_back(std::move(placed));
}

void gcErrorPanel::CancelPending() {
    // The newest timer goes; the list may hold slots emptied earlier in this pass.
    for (auto it = pending.objects.rbegin(); it != pending.objects.rend(); ++it) {
        if (*it == nullptr) continue;
        QRV::JC_BASE* timer = *it;
        pending.Remove(timer);
        delete timer;
        return;
    }
}

void gcErrorPanel::OnMoveUndone(const std::vector<gcElement*>* cells) {
    if (cells == nullptr) return;
    for (const gcElement* cell : *cells) {
        // Cells with a nonzero claimRight are skipped; every other undone cell gives back one
        // counted mark.
        if (cell->claimRight != 0) continue;
        if (marksShown <= 0) return;
        --marksShown;
        // A pending timer is cancelled before any placed mark is removed, so the latest wrong
        // opening is undone first.
        if (!pending.IsEmpty()) {
            CancelPending();
        } else if (!marks.empty()) {
            marks.back()->ReleaseResources();
            marks.pop_back();
        }
    }
}

void gcErrorPanel::Update() {
    pending.Update();
    background.Update();
    lock.Update();
    for (auto& placed : marks) placed->Update();
}

void gcErrorPanel::Draw() {
    if (!visible) return;
    background.Draw();
    for (auto& placed : marks) placed->Draw();
    const int32_t slots = columns * rows;
    // Locks cover the slots from index allowance to the end of the grid; a negative allowance
    // locks every slot. For example, a 5 by 2 grid with an allowance of 3 draws locks on slots 3
    // to 9.
    for (int32_t n = allowance < 0 ? 0 : allowance; n < slots; ++n) {
        float x = 0.0f, y = 0.0f;
        SlotPosition(n, x, y);
        // The one lock animation is moved and drawn once per locked slot.
        lock.transform->positionX = x;
        lock.transform->positionY = y;
        lock.Draw();
    }
}
