/*
 * Shows a list of rows on a panel, with a quad drawn behind the selected row, a slider track and
 * knob beside the panel, and a font; all of them hang from the widget's transform. Arrange derives
 * the row height from the panel height and places the slider and the hit area. It runs at the
 * first RestoreResources and again on SetSize or SetVisibleCount once built. Pointer moves set the
 * active flag, which gates a left press choosing a row by its height and releases of Up and Down
 * stepping the selection. Draw writes the rows from the panel's top, each clipped to the panel
 * width.
 */
#include "engine/gui/gui_listbox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/conversions.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/transform.h"
#include "engine/gui/gui_alpha.h"
#include "engine/gui/gui_pointer.h"
#include "engine/platform/input.h"

namespace QRV {

JC_GUI_LISTBOX::JC_GUI_LISTBOX(int32_t id, const std::string& listTexture, const std::string& panelTexture,
                               const std::string& sliderTexture, const std::string& fontXml,
                               const std::string& fontTexture, float distance)
    : JC_GUI_OBJECT(id), listTextureName(listTexture), sliderTextureName(sliderTexture), sliderDistance(distance),
      panel(std::make_unique<JC_GUI_PANEL>(1, panelTexture)), rowQuad(listTexture), sliderTrack(sliderTexture),
      sliderKnob(sliderTexture), font(fontXml, fontTexture) {
    kind = GUI_KIND::ListBox;
    // The panel is a fixed part of the list: it is not movable and it is placed from the list's
    // transform.
    panel->movable = 0;
    panel->transform->parent = transform;
    for (G_SPRITE* quad : {&rowQuad, &sliderTrack, &sliderKnob}) quad->transform->parent = transform;
}

void JC_GUI_LISTBOX::AddItem(const std::string& utf8) {
    // Rows beyond maxRows are dropped without notice.
    if (rows.size() < maxRows) rows.push_back(Utf8ToWide(utf8));
}

void JC_GUI_LISTBOX::AddItem(const std::wstring& text) {
    if (rows.size() < maxRows) rows.push_back(text);
}

void JC_GUI_LISTBOX::Clear() {
    rows.clear();
    // The selection returns to 0, not to an empty value, so an empty list still holds index 0.
    selected = 0;
}

const wchar_t* JC_GUI_LISTBOX::GetSelectedText() const {
    // Null whenever the index is out of range, which covers 0 on an empty list and the -1 a press
    // can leave.
    if (selected < 0 || static_cast<size_t>(selected) >= rows.size()) return nullptr;
    return rows[static_cast<size_t>(selected)].c_str();
}

// An empty list gives an empty string rather than null.
const wchar_t* JC_GUI_LISTBOX::GetFirstItemText() const { return rows.empty() ? L"" : rows.front().c_str(); }

void JC_GUI_LISTBOX::SelectByText(const std::wstring& text) {
    // Searches from the end, so with duplicate texts the last match is selected. No match leaves
    // the selection as it was.
    for (size_t i = rows.size(); i-- > 0;) {
        if (rows[i] == text) {
            selected = static_cast<int32_t>(i);
            return;
        }
    }
}

void JC_GUI_LISTBOX::SetVisibleCount(int32_t n) {
    // A count of zero or less is ignored, so this setter never makes the row-height divisor 0.
    if (n <= 0) return;
    visibleCount = n;
    rowHeightDivisor = n;
    if (built != 0) Arrange();
}

void JC_GUI_LISTBOX::SetRowTexture(const std::string& name, int32_t drawCount) {
    rowTextureName = name;
    // A count of zero or less draws up to 99999 rows, in effect all of them. The row height still
    // comes from rowHeightDivisor, and an empty name falls back to the list texture.
    visibleCount = drawCount > 0 ? drawCount : 99999;
    rowQuad.SetTextureName(name.empty() ? listTextureName : name);
}

void JC_GUI_LISTBOX::SetColors(uint32_t argb) {
    // The normal and the selected rows get one colour, applied with the stored alpha.
    textColor = argb;
    selectedColor = argb;
    font.SetColor(argb, alpha);
}

void JC_GUI_LISTBOX::SetSize(int32_t w, int32_t h) {
    panel->SetSize(w, h);
    if (built != 0) Arrange();
}

void JC_GUI_LISTBOX::Arrange() {
    const float width = std::max(0.0f, PanelWidth());
    const float height = std::max(0.0f, PanelHeight());
    // Truncated to whole pixels; for example, a panel 100 high with a divisor of 5 gives rows of
    // 20.
    rowHeight = static_cast<int32_t>(height / static_cast<float>(rowHeightDivisor));
    const auto rowPixels = static_cast<float>(rowHeight);
    rowQuad.SetSize(width, rowPixels);

    const float trackWidth = std::max(0.0f, sliderTrack.width);
    // The track's centre stands the distance plus half its own width beyond the panel's right
    // edge. For example, width 200, distance 4 and track 12 give 100 + 4 + 6 = 110.
    const float trackX = 0.5f * width + sliderDistance + 0.5f * trackWidth;
    sliderTrack.SetSize(trackWidth, height);
    sliderKnob.SetSize(trackWidth, rowPixels);
    sliderTrack.transform->positionX = trackX;
    sliderKnob.transform->positionX = trackX;
    // The knob is one row high and starts level with the first row: for a height of 100 and rows
    // of 20 it sits at -40.
    sliderKnob.transform->positionY = 0.5f * (rowPixels - height);

    listArea.kind = HIT_SHAPE::Rectangle;
    listArea.a = width;
    listArea.b = height;
    // The hit area follows the panel's transform and is as large as the panel.
    listArea.transform = panel->transform;
}

void JC_GUI_LISTBOX::RestoreResources() {
    panel->RestoreTree();
    font.Restore();
    for (G_SPRITE* quad : {&rowQuad, &sliderTrack, &sliderKnob}) quad->RestoreResources();
    // Arrange runs once at the build, after the textures are restored, so the track's width is
    // known. Later changes go through SetSize or SetVisibleCount.
    if (built == 0) {
        built = 1;
        Arrange();
    }
    SetAlpha(alpha);
}

void JC_GUI_LISTBOX::ReleaseResources() {
    panel->ReleaseTree();
    font.Release();
    for (G_SPRITE* quad : {&rowQuad, &sliderTrack, &sliderKnob}) quad->ReleaseResources();
}

void JC_GUI_LISTBOX::SetAlpha(float a) {
    // The panel and its tree take the float; the quads take it as a byte.
    panel->SetAlphaTree(a);
    const uint8_t byte = AlphaByte(a);
    for (G_SPRITE* quad : {&rowQuad, &sliderTrack, &sliderKnob}) SetSpriteAlpha(quad, byte);
    font.SetColor(textColor, a);
}

JS_GUI_EVENT* JC_GUI_LISTBOX::OnMouseMove() {
    event.code = GUI_EVENT::None;
    float x = 0.0f, y = 0.0f;
    PointerPosition(*this, x, y);
    // Active exactly while the pointer is over the list area, which gates both the press and the
    // arrow keys.
    active = listArea.Contains(x, y) ? 1 : 0;
    return nullptr;
}

JS_GUI_EVENT* JC_GUI_LISTBOX::OnMouseDown() {
    event.code = GUI_EVENT::None;
    if (active == 0 || g_input == nullptr || !g_input->WasPressed(VK_LBUTTON)) return nullptr;
    float x = 0.0f, y = 0.0f;
    PointerPosition(*this, x, y);
    if (!listArea.Contains(x, y)) return nullptr;
    // Rows less than a pixel high cannot be told apart.
    if (rowHeight < 1) return nullptr;
    // The panel's top in the same coordinates as the pointer, with rows counted downward from it.
    const float top = GetAbsolute(*panel->transform).positionY - 0.5f * PanelHeight();
    // For example, a panel at absolute y 300 and 100 high gives a top of 250, so y 293 with rows
    // of 20 picks row 2. A row past the end selects the last one, which is -1 for an empty list.
    const auto row = std::max(0, static_cast<int32_t>((y - top) / static_cast<float>(rowHeight)));
    const auto count = static_cast<int32_t>(rows.size());
    selected = row >= count ? count - 1 : row;
    return Report(GUI_EVENT::Press);
}

JS_GUI_EVENT* JC_GUI_LISTBOX::OnMouseUp() {
    event.code = GUI_EVENT::None;
    if (active == 0 || g_input == nullptr) return nullptr;
    // Down steps at most to the last row and Up at most to 0. One release is handled per call, and
    // Down is checked first.
    if (g_input->WasReleased(VK_DOWN)) {
        if (selected + 1 < static_cast<int32_t>(rows.size())) ++selected;
    } else if (g_input->WasReleased(VK_UP)) {
        if (selected > 0) --selected;
    }
    return nullptr;
}

void JC_GUI_LISTBOX::Draw() {
    if (visible == 0 || built == 0) return;
    panel->Draw();
    JC_GUI_FONT* f = font.Get();
    if (f == nullptr || f->glyphQuad == nullptr) return;

    const float width = PanelWidth();
    const float height = PanelHeight();
    const float top = -0.5f * height;
    const size_t drawn = std::min(static_cast<size_t>(visibleCount), rows.size());
    // An insetDivisor of 0 means no inset; otherwise the text starts that fraction of the width in
    // from the left edge, plus leftMargin.
    const float inset = insetDivisor != 0 ? width / static_cast<float>(insetDivisor) : 0.0f;
    const int32_t textX = static_cast<int32_t>(std::trunc(-0.5f * width + inset)) + leftMargin;

    JS_TRANSFORM3* glyphTransform = f->glyphQuad->transform;
    JS_TRANSFORM3* const savedParent = glyphTransform->parent;
    for (size_t i = 0; i < drawn; ++i) {
        const float rowTop = top + static_cast<float>(static_cast<int32_t>(i) * rowHeight);
        const bool isSelected = static_cast<int32_t>(i) == selected;
        if (isSelected) {
            rowQuad.transform->positionY = rowTop + 0.5f * static_cast<float>(rowHeight);
            rowQuad.Draw();
        }
        font.SetColor(isSelected ? selectedColor : textColor, alpha);
        // Centres the font's line in the row with integer halves, then adds upperMargin; for
        // example, rows of 20 and a line of 13 give 10 - 6 = 4.
        const int32_t textY =
            static_cast<int32_t>(std::trunc(rowTop + static_cast<float>(rowHeight / 2 - f->lineHeight / 2))) +
            upperMargin;
        // The glyph quad is placed from the list, and only while the list draws.
        glyphTransform->parent = transform;
        // A row's text stays within the row's width (rows past the panel's foot are drawn, as the
        // draw count asks).
        JS_GUI_CLIP box;
        box.left = static_cast<int32_t>(std::trunc(-0.5f * width));
        box.right = static_cast<int32_t>(std::trunc(0.5f * width));
        // The clip sets only the left and right edges of the box.
        f->DrawTextClipped(textX, textY, rows[i].c_str(), box);
        // The parent is put back after each row, so outside this loop the glyph quad is as the
        // font left it.
        glyphTransform->parent = savedParent;
    }
}

}  // namespace QRV
