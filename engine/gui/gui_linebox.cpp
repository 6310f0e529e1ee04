/*
 * Builds the one-line entry on the first RestoreResources and then runs it each frame. The build
 * sizes the input area from the background and the margins, then places the text origin.
 * OnMouseDown takes or drops focus and feeds keys to ApplyKey, Update blinks the caret, and Draw
 * lays the glyphs along a pen. areaTransform and textOrigin hang from the widget's transform.
 * PlaceInputArea ends in SetAlignment, so the text origin follows every change of margins. Draw
 * borrows the font's glyph quad and alignment and puts both back when done.
 */
#include "engine/gui/gui_linebox.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/mesh.h"
#include "engine/graphics/transform.h"
#include "engine/gui/gui_alpha.h"
#include "engine/gui/gui_pointer.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"

namespace QRV {

// The parents are set here, before any build, so the background, the input area and the text
// origin move with the widget from the start.
JC_GUI_LINEBOX::JC_GUI_LINEBOX(int32_t id, const std::string& backgroundTexture, const std::string& fontTexture,
                               const std::string& fontXml)
    : JC_GUI_OBJECT(id), background(backgroundTexture), font(fontXml, fontTexture) {
    kind = GUI_KIND::LineBox;
    background.SetTransform(transform);
    areaTransform.parent = transform;
    textOrigin.parent = transform;
}

// With no font, every width is 0.
int32_t JC_GUI_LINEBOX::LineWidth(const std::wstring& line) const {
    return font.Get() != nullptr ? font.Get()->GetLineWidth(line.c_str()) : 0;
}

// The glyph's advance plus the font's letter spacing, the same step ApplyKey measures against.
int32_t JC_GUI_LINEBOX::Advance(wchar_t c) const {
    return font.Get() != nullptr ? font.Get()->GetAdvance(c) + font.Get()->letterSpacing : 0;
}

// Before the build the text is stored unchecked, and RestoreResources passes it back through here.
// After the build, a text that fails any limit leaves both text and caret as they were; for
// example, with maxLength 8 a text of 9 characters is ignored.
void JC_GUI_LINEBOX::SetText(const std::wstring& newText) {
    if (built == 0) {
        text = newText;
        caret = 0;
        return;
    }
    const int32_t width = LineWidth(newText);
    if (newText.size() > maxLength || static_cast<float>(width) > inputArea.a || width > maxWidth) return;
    text = newText;
    caret = 0;
}

void JC_GUI_LINEBOX::SetAlignment(int32_t code) {
    if (!IsHotSpot(code)) return;
    // Keeps only the column of the hot-spot code, so code 7 (column 1) gives the centre value, as
    // 1 and 4 do.
    alignment = HS_ML + HotSpotColumn(code);
    if (built == 0) return;
    // With no font, an inset of 20 is assumed, so the text sits 10 px inside the edge.
    const float halfInset = 0.5f * static_cast<float>(font.Get() != nullptr ? font.Get()->inset : 20);
    const float halfWidth = 0.5f * inputArea.a;
    float x = areaTransform.positionX;
    // For example, with an area 200 wide and an inset of 20, a left-aligned origin lies 100 - 10 =
    // 90 px left of the area's centre; a centred one stays on the centre.
    if (alignment == HS_ML) x += halfInset - halfWidth;
    // Mirrored for the right: the line ends half the inset inside the area, as a left-aligned one
    // starts half the inset inside it.
    if (alignment == HS_MR) x += halfWidth - halfInset;
    textOrigin.positionX = x;
    // The vertical place of the line is set by Draw's y, not here.
    textOrigin.positionY = 0.0f;
    textOrigin.positionZ = 0.0f;
}

void JC_GUI_LINEBOX::SetInputArea(float left, float top, float right, float bottom) {
    marginLeft = left;
    marginTop = top;
    marginRight = right;
    marginBottom = bottom;
    // Once built, the area and the text origin are placed again at once; before that, the build
    // places them.
    if (built != 0) PlaceInputArea();
}

void JC_GUI_LINEBOX::PlaceInputArea() {
    // Clamped at 0, so margins wider than the background give an empty area instead of a negative
    // one.
    const float width = std::max(0.0f, background.width - marginLeft - marginRight);
    const float height = std::max(0.0f, background.height - marginTop - marginBottom);
    // The area's centre moves by half the difference of opposite margins; for example, left 10 and
    // right 4 shift it +3 in x.
    areaTransform.positionX = 0.5f * (marginLeft - marginRight);
    areaTransform.positionY = 0.5f * (marginTop - marginBottom);
    areaTransform.pivotX = 0.5f * width;
    areaTransform.pivotY = 0.5f * height;
    inputArea.kind = HIT_SHAPE::Rectangle;
    inputArea.a = width;
    inputArea.b = height;
    inputArea.transform = &areaTransform;
    // Re-places the text origin against the new area width.
    SetAlignment(alignment);
}

void JC_GUI_LINEBOX::SetTextColor(uint32_t argb) {
    textColor = argb;
    ApplyTextColor();
}

// Uses the widget's stored alpha with the colour.
void JC_GUI_LINEBOX::ApplyTextColor() { font.SetColor(textColor, alpha); }

void JC_GUI_LINEBOX::SetBlinkTime(float seconds) {
    blinkTime = seconds;
    // The running phase restarts with the new length, so the change shows at once.
    blinkTimer = seconds;
}

void JC_GUI_LINEBOX::RestoreResources() {
    background.RestoreResources();
    font.Restore();
    if (built == 0) {
        // built is set before PlaceInputArea and SetText. SetAlignment returns early while built
        // is 0, and SetText only checks its limits once built is set.
        built = 1;
        // Still -1 when nothing could be bound (no renderer).
        if (background.width < 0.0f || background.height < 0.0f) background.SetSize(0.0f, 0.0f);
        if (JC_GUI_FONT* f = font.Get()) f->letterSpacing = letterSpacing;
        PlaceInputArea();
        // A text stored before the build must fit like any other.
        const std::wstring stored = text;
        text.clear();
        SetText(stored);
    }
    // Runs on every restore, so textures taken again after a release get the current alpha.
    SetAlpha(alpha);
}

void JC_GUI_LINEBOX::ReleaseResources() {
    background.ReleaseResources();
    font.Release();
}

void JC_GUI_LINEBOX::SetAlpha(float a) {
    // The background takes the alpha as a byte, while the font takes the float with the text
    // colour.
    SetSpriteAlpha(&background, AlphaByte(a));
    font.SetColor(textColor, a);
}

JS_GUI_EVENT* JC_GUI_LINEBOX::OnMouseMove() {
    // Cleared on every call, so a code from an earlier frame is never left in the event.
    event.code = GUI_EVENT::None;
    // The focus is taken back without answering: the walk goes on, so the widgets after the box
    // (a dialog's buttons) still see the pointer.
    if (keepsFocus != 0) active = 1;
    return nullptr;
}

JS_GUI_EVENT* JC_GUI_LINEBOX::OnMouseDown() {
    event.code = GUI_EVENT::None;
    if (g_input == nullptr) return nullptr;
    // A left press takes this branch, so no key is handled during that call. ignoresClicks keeps
    // presses from changing focus at all.
    if (g_input->WasPressed(VK_LBUTTON) && ignoresClicks == 0) {
        float x = 0.0f, y = 0.0f;
        PointerPosition(*this, x, y);
        const bool inside = inputArea.Contains(x, y);
        // A press outside drops the focus only when keepsFocus is 0.
        active = inside || keepsFocus != 0 ? 1 : 0;
        return inside ? Report(GUI_EVENT::Press) : nullptr;
    }
    if (!HasFocus()) return nullptr;
    // Every key press counts, auto-repeats of a held key included (they set the last key again).
    const int32_t key = g_input->lastKey;
    if (key == 0) return nullptr;
    // Any key while focused shows the caret and restarts its phase, so it stays visible while
    // typing.
    caretVisible = 1;
    blinkTimer = blinkTime;
    return ApplyKey(key, g_input->text[0]) ? Report(GUI_EVENT::Changed) : nullptr;
}

bool JC_GUI_LINEBOX::ApplyKey(int32_t key, wchar_t typed) {
    // The length is taken before any edit, and the cases below compare the caret against it.
    const auto length = static_cast<uint32_t>(text.size());
    switch (key) {
        // The editing keys change the text or the caret but return false, so only an inserted
        // character reports Changed.
        case VK_BACK:
            if (caret > 0) {
                text.erase(caret - 1, 1);
                --caret;
            }
            return false;
        case VK_LEFT:
            if (caret > 0) --caret;
            return false;
        case VK_RIGHT:
            if (caret < length) ++caret;
            return false;
        case VK_DELETE:
            if (caret < length) text.erase(caret, 1);
            return false;
        default: break;
    }
    if (typed == 0 || typed == L'\t' || JC_INPUT::IsControlKey(key)) return false;
    // A caret beyond the end is refused, so insert never gets a position past the text.
    if (length >= maxLength || caret > length) return false;
    if (forbiddenCharacters.find(typed) != std::wstring::npos) return false;
    const int32_t width = LineWidth(text);
    if (width >= maxWidth) return false;
    // There must be room for two more advances. For example, with an area 100 wide and a text 80
    // wide, an advance of 8 gives 96 and is inserted, while an advance of 10 gives 100 and is
    // refused.
    if (static_cast<float>(width + 2 * Advance(typed)) >= inputArea.a) return false;
    text.insert(caret, 1, typed);
    ++caret;
    return true;
}

JS_GUI_EVENT* JC_GUI_LINEBOX::Update() {
    event.code = GUI_EVENT::None;
    if (!HasFocus()) {
        caretVisible = 0;
        return nullptr;
    }
    // The timer counts down by the frame time; once it reaches 0 or less it is reset and the caret
    // flips. So with 0.5 s each phase lasts at least 0.5 s.
    if (blinkTimer > 0.0f) {
        blinkTimer -= g_frameTime.load();
    } else {
        blinkTimer = blinkTime;
        caretVisible = caretVisible != 0 ? 0 : 1;
    }
    return nullptr;
}

void JC_GUI_LINEBOX::Draw() {
    if (visible == 0 || built == 0) return;
    background.Draw();
    JC_GUI_FONT* f = font.Get();
    if (f == nullptr || f->glyphQuad == nullptr) return;

    JS_TRANSFORM3* glyphTransform = f->glyphQuad->transform;
    JS_TRANSFORM3* const savedParent = glyphTransform->parent;
    const int32_t savedAlignment = f->alignment;
    // The glyph quad is placed from the text origin, and the font's alignment is switched to the
    // box's before the offset below is computed.
    glyphTransform->parent = &textOrigin;
    f->alignment = alignment;

    const float scale = glyphTransform->scaleX;
    const auto x0 = static_cast<float>(f->HorizontalOffset(LineWidth(text)));
    // The line's y is the bottom margin taken as a negative whole pixel.
    const auto y = static_cast<int32_t>(-marginBottom);
    // The caret only with a glyph of its own: a '?' in its place would read as text.
    const bool showCaret = caretVisible != 0 && f->glyphs.count(L'|') != 0;
    float pen = 0.0f;
    const auto penX = [&] { return static_cast<int32_t>(std::trunc(x0 + pen)); };
    for (size_t i = 0; i < text.size(); ++i) {
        // The caret is drawn 2 px left of the pen, before the character at its index. After the
        // loop it is drawn once more if it stands at or past the end.
        if (showCaret && i == caret) f->DrawGlyph(L'|', penX() - 2, y);
        const int32_t advance = f->DrawGlyph(text[i], penX(), y);
        // Steps are scaled by the quad's x scale. A zero advance leaves the pen where it was,
        // letter spacing included.
        if (advance != 0) pen += static_cast<float>(f->letterSpacing + advance) * scale;
    }
    if (showCaret && caret >= text.size()) f->DrawGlyph(L'|', penX() - 2, y);

    // Put back in reverse order, so the font's quad and alignment are as Draw found them.
    f->alignment = savedAlignment;
    glyphTransform->parent = savedParent;
}

}  // namespace QRV
