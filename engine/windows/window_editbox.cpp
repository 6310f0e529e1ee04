/*
 * A one-line text entry window. OnGuiLoaded binds the line box, OK button and the two labels by
 * id; OnShowBegin resets the entry; each press checks whether the typed character is refused; each
 * release checks the text again. Mark turns the result into the OK button's state and the error
 * label's visibility. Mark reads the shared ruleTimeLeft, so the error label stays hidden while
 * the rule label counts down in OnUpdate. OnButton passes the answer to cbAnswer and then hides
 * the window.
 */
#include "engine/windows/window_editbox.h"

#include <pugixml.hpp>

#include "engine/core/conversions.h"
#include "engine/gui/gui_button5.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_linebox.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"

using namespace QRV;

namespace {

// The OK button's state while disabled; Mark compares against it to tell whether OK is enabled
// now.
constexpr int32_t kDisabledState = 4;

// Gives null when the root is null, the id is missing, or the widget's kind differs; the
// dynamic_cast also checks the class, so a layout with another widget at that id leaves the member
// null.
template <class Widget>
Widget* Bind(JC_GUI_OBJECT* rootObject, int32_t id, int32_t kind) {
    JC_GUI_OBJECT* widget = rootObject != nullptr ? rootObject->FindChildById(id) : nullptr;
    return widget != nullptr && widget->kind == kind ? dynamic_cast<Widget*>(widget) : nullptr;
}

}  // namespace

const wchar_t* const JCWindow_Editbox::kForbiddenCharacters = L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:";

JCWindow_Editbox::~JCWindow_Editbox() = default;

void JCWindow_Editbox::OnGuiLoaded(JC_GUI_OBJECT* rootObject) {
    okButton = Bind<JC_GUI_BUTTON5>(rootObject, 3, GUI_KIND::Button5);
    lineBox = Bind<JC_GUI_LINEBOX>(rootObject, 2, GUI_KIND::LineBox);
    errorLabel = Bind<JC_GUI_WLABEL>(rootObject, 5, GUI_KIND::WLabel);
    ruleLabel = Bind<JC_GUI_WLABEL>(rootObject, 6, GUI_KIND::WLabel);
    if (lineBox != nullptr) {
        lineBox->keepsFocus = 1;
        lineBox->forbiddenCharacters = kForbiddenCharacters;
    }
}

void JCWindow_Editbox::LoadSettings(const pugi::xml_node& settings) {
    if (const pugi::xml_attribute a = settings.attribute("text_color")) textColor = ParseHex(a.as_string());
    if (const pugi::xml_attribute a = settings.attribute("text_color_error")) errorColor = ParseHex(a.as_string());
}

// The rule label is reset before the line box check, so a window without a line box still starts
// with no rule timer; Mark(false) starts OK disabled.
void JCWindow_Editbox::OnShowBegin() {
    ShowRule(false);
    if (lineBox == nullptr) return;
    lineBox->SetTextColor(textColor);
    lineBox->SetText(L"");
    Mark(false);
}

void JCWindow_Editbox::OnShown() {
    if (lineBox != nullptr) lineBox->SetActive(true);
}

std::wstring JCWindow_Editbox::Text() const { return lineBox != nullptr ? lineBox->GetText() : std::wstring(); }

JS_GUI_EVENT* JCWindow_Editbox::OnMouseDown(int32_t button) {
    JS_GUI_EVENT* record = JCWindow::OnMouseDown(button);
    // Nothing to check while a transition runs (the base has already returned the taken marker),
    // while the line box lacks focus, or when no key came with this press.
    if (lineBox == nullptr || animating != 0 || !lineBox->HasFocus() || g_input == nullptr || g_input->lastKey == 0)
        return record;
    // A character counts as refused only when it is non-zero, its key is not a control key, and it
    // is in the line box's forbidden set: typing '.' shows the rule label, a backspace does not.
    const wchar_t typed = g_input->text[0];
    const bool refused = typed != 0 && !JC_INPUT::IsControlKey(g_input->lastKey) &&
                         lineBox->forbiddenCharacters.find(typed) != std::wstring::npos;
    if (refused) {
        ShowRule(true);
        // The validity is unchanged, but Mark runs again so that the error label hides while
        // ruleTimeLeft is above zero.
        Mark(entryValid);
    }
    return record;
}

// With 2.5 seconds and 1/60 s frames, the label hides after about 150 frames; Mark then lets the
// error label return.
void JCWindow_Editbox::OnUpdate() {
    if (ruleTimeLeft <= 0.0f) return;
    ruleTimeLeft -= g_frameTime.load();
    if (ruleTimeLeft > 0.0f) return;
    ShowRule(false);
    Mark(entryValid);
}

void JCWindow_Editbox::ShowRule(bool show) {
    // Without a rule label the timer stays 0, so Mark never hides the error label for a rule that
    // cannot show.
    ruleTimeLeft = show && ruleLabel != nullptr ? kRuleSeconds : 0.0f;
    if (ruleLabel != nullptr) ruleLabel->SetVisible(show);
}

JS_GUI_EVENT* JCWindow_Editbox::OnMouseUp(int32_t button) {
    JS_GUI_EVENT* record = JCWindow::OnMouseUp(button);
    // An answered entry keeps its looks while it fades out (its own name may be taken by now).
    if (lineBox == nullptr || IsHiding()) return record;
    const std::wstring text = lineBox->GetText();
    // An empty text is invalid and keeps its colour; only a validator's verdict recolours the
    // text.
    bool valid = !text.empty();
    if (valid && validator) {
        valid = validator(text);
        lineBox->SetTextColor(valid ? textColor : errorColor);
    }
    Mark(valid);
    return record;
}

void JCWindow_Editbox::Mark(bool valid) {
    entryValid = valid;
    if (okButton == nullptr) return;
    if (errorLabel != nullptr) errorLabel->SetVisible(!valid && !Text().empty() && ruleTimeLeft <= 0.0f);
    // Enabled is state and frame 0; disabled is state and frame 4, and takes no clicks. Only a
    // change touches it, so a hovered OK keeps its look while keys are typed; enabled under the
    // pointer, it is hovered at once.
    if ((okButton->GetState() != kDisabledState) == valid) return;
    okButton->SetEnabled(valid);
    if (valid) okButton->OnMouseMove();
}

void JCWindow_Editbox::OnButton(int32_t id) {
    // Only OK (3) and cancel (4) answer; the text is read before Hide starts the fade.
    if (id != 3 && id != 4) return;
    if (cbAnswer) cbAnswer(id == 3 ? 1 : 0, Text());
    Hide(false);
}
