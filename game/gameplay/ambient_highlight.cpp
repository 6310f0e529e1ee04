/*
 * Places and shows the row and column bars. Load binds the two textures and reads the shift, Setup
 * records where the field is and how large a cell is, and Layout uses those to size each bar and
 * fix its position along the field's edge. Show then moves only the other coordinate of each bar
 * onto a cell's centre. The event handlers route dispatcher events into Show and Hide, and Draw
 * paints both bars only while visible.
 */
#include "game/gameplay/ambient_highlight.h"

#include "engine/core/conversions.h"
#include "game/data/game_events.h"

namespace {

// Hot-spot codes for the bars' anchors: the column bar hangs from its middle-top point and the row
// bar from its middle-left point.
constexpr int32_t kMiddleTop = 1;
constexpr int32_t kMiddleLeft = 3;

}  // namespace

gcAmbientHighlight::gcAmbientHighlight(QRV::gEventDispatcher* dispatcher) : dispatcher(dispatcher) {
    // With no dispatcher nothing is subscribed, and the destructor's null check then skips
    // RemoveListener.
    if (dispatcher == nullptr) return;
    Subscribe<&gcAmbientHighlight::OnHide>(gcEvent::CursorLeftBoard, this);
    Subscribe<&gcAmbientHighlight::OnSelectionChanged>(gcEvent::SelectionChanged, this);
    Subscribe<&gcAmbientHighlight::OnHide>(gcEvent::SelectionResetting, this);
    Subscribe<&gcAmbientHighlight::OnPointerCell>(gcEvent::PointerCellWhileHeld, this);
    dispatcher->AddListener(this);
}

gcAmbientHighlight::~gcAmbientHighlight() {
    if (dispatcher != nullptr) dispatcher->RemoveListener(this);
}

bool gcAmbientHighlight::Load(const pugi::xml_node& element) {
    // Hidden before any check, so a failed load also leaves the bars off.
    visible = 0;
    if (!element) return false;
    // All three attributes are checked before ReleaseResources, so a load that fails keeps the
    // textures bound before it.
    for (const char* name : {"vertical", "horisontal", "shift"}) {
        if (!element.attribute(name)) return false;
    }
    ReleaseResources();
    columnBar = QRV::G_SPRITE(element.attribute("vertical").as_string());
    rowBar = QRV::G_SPRITE(element.attribute("horisontal").as_string());
    QRV::ParsePoint(element.attribute("shift").as_string(), shiftX, shiftY);
    return true;
}

void gcAmbientHighlight::Setup(float newFieldX, float newFieldY, int32_t newFieldWidth, int32_t newFieldHeight,
                               int32_t newCellWidth, int32_t newCellHeight) {
    fieldX = newFieldX;
    fieldY = newFieldY;
    fieldWidth = newFieldWidth;
    fieldHeight = newFieldHeight;
    cellWidth = newCellWidth;
    cellHeight = newCellHeight;
    Layout();
}

void gcAmbientHighlight::Layout() {
    rowBar.hotSpot = kMiddleLeft;
    // The row bar's length and thickness come from Setup. For example, a field at x 100 that is
    // 400 wide with 40-high cells and shift (2, 0) gives a 400 by 40 bar anchored at x 102; its y
    // is left to Show.
    rowBar.SetSize(static_cast<float>(fieldWidth), static_cast<float>(cellHeight));
    rowBar.transform->positionX = fieldX + static_cast<float>(shiftX);
    columnBar.hotSpot = kMiddleTop;
    columnBar.SetSize(static_cast<float>(cellWidth), static_cast<float>(fieldHeight));
    columnBar.transform->positionY = fieldY + static_cast<float>(shiftY);
}

void gcAmbientHighlight::RestoreResources() {
    rowBar.RestoreResources();
    columnBar.RestoreResources();
    // Layout runs again after rebinding, because binding may resize the sprites and undo SetSize.
    Layout();
}

void gcAmbientHighlight::ReleaseResources() {
    rowBar.ReleaseResources();
    columnBar.ReleaseResources();
}

void gcAmbientHighlight::Show(const gcElement* cell) {
    // A null cell leaves both visibility and the bar positions as they were.
    if (cell == nullptr) return;
    visible = 1;
    // Because of the middle anchors, the row bar's centre line and the column bar's centre line
    // pass through the cell's centre, offset by the shift.
    rowBar.transform->positionY = cell->CentreY() + static_cast<float>(shiftY);
    columnBar.transform->positionX = cell->CentreX() + static_cast<float>(shiftX);
}

// The mark is not used; only the cell decides where the bars go.
void gcAmbientHighlight::OnSelectionChanged(gcElement* cell, int32_t) { Show(cell); }

void gcAmbientHighlight::OnPointerCell(gcElement* cell, int32_t) {
    if (cell != nullptr) {
        Show(cell);
    } else {
        Hide();
    }
}

void gcAmbientHighlight::OnHide() { Hide(); }

void gcAmbientHighlight::Draw() {
    if (!visible) return;
    rowBar.Draw();
    columnBar.Draw();
}
