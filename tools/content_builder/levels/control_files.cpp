/*
 * Writes the in-game controls' layout XML files and the gameplay settings, and paints and writes
 * the controls' textures. The layouts and ControlBoxes derive positions from the same helpers:
 * ToolIconOffset, IconButtonFrame and ResetLeft. Because of that, the boxes checked are the ones
 * the layouts place. BuildControlFiles runs that check first and throws before writing any file,
 * so a bad layout leaves nothing half-written. Every XML string starts with the same declaration,
 * and every attribute value is escaped.
 */
#include "tools/content_builder/levels/control_files.h"

#include <stdexcept>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_number.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/gui/gui_buttons.h"
#include "tools/content_builder/levels/board_files.h"
#include "tools/content_builder/levels/control_art.h"
#include "tools/content_builder/paint/widget_paint.h"
#include "tools/content_builder/rules/gameplay_rules.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

const Theme::ControlsTheme& T() { return Theme::kControls; }

constexpr std::string_view kXmlHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Gives each attribute its leading space, so attributes can be appended directly after a tag name
// or after each other.
std::string Attr(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + XmlEscape(value) + "\"";
}

std::string Control(std::string_view file) { return ResourceKey(Rules::kControlsFolder, file); }

// Position only: no pivot, rotation or scale.
std::string Transform(float x, float y) {
    return "  <TRANSFORM>" + XmlNumber(x) + " " + XmlNumber(y) + " 0 0 0 0 0 0 0 1 1 1</TRANSFORM>\n";
}

// One frame, held: the engine's animation keys ("reverese" true plays forward).
std::string StillAnimation() {
    return "<ANIMATION" + Attr("grid", "1 1") + Attr("frames", "1") + Attr("fps", "1") + Attr("loop", "true") +
           Attr("ping_pong", "false") + Attr("reverese", "true") + Attr("flip", "false") + "/>";
}

// "a r g b" in decimal, as the reset button reads its colours.
std::string DecimalColour(Theme::Rgb c) {
    // Alpha is always written as 255. Each channel is widened to int before XmlNumber formats it.
    return "255 " + XmlNumber(int{c.r}) + " " + XmlNumber(int{c.g}) + " " + XmlNumber(int{c.b});
}

// The distance from the switch's centre to each tool icon's centre: half the track, the gap, then
// half the icon. With track 60, gap 8 and icon 24, that is 30 + 8 + 12 = 50.
float ToolIconOffset() {
    return 0.5f * static_cast<float>(Theme::kSwitch.trackWidth) + static_cast<float>(T().toolGap) +
           0.5f * static_cast<float>(T().toolIcon);
}

// The push buttons' frames: the body plus room for its shadow and the gutter.
int IconButtonFrame() {
    // The body is grown on both sides by the gutter and the shadow's reach, including the shadow's
    // vertical offset.
    const Theme::ButtonTheme& b = Theme::kButton;
    return T().iconButton + 2 * (Theme::kGuiGutter + ShadowReach(b.shadow.offsetY, b.shadow.sigma));
}

// The reset tile, including its gutters, is centred on the column. Its layout uses the upper-left
// hot spot, so the transform takes this left edge rather than the centre.
float ResetLeft() { return T().columnX - 0.5f * static_cast<float>(T().resetTile + 2 * Theme::kGuiGutter); }

}  // namespace

std::string GameplaySettingsXml() {
    const Rules::GameplaySettings& s = Rules::kGameplaySettings;
    return std::string(kXmlHead) + "<settings" + Attr("sunime_one", XmlNumber(s.sunimeOne)) +
           Attr("sunime_bonus", XmlNumber(s.sunimeBonus)) + Attr("max_hints", XmlNumber(s.maxHints)) + "/>\n";
}

std::string CheckModeLayoutXml() {
    // The offset is truncated to whole pixels. The square icon is placed left and the cross icon
    // right of the switch, relative to the transform at columnX, toolY.
    const int offset = static_cast<int>(ToolIconOffset());
    const auto icon = [&](int id, std::string_view file, int x) {
        return "  <IMAGE" + Attr("ID", XmlNumber(id)) + Attr("TEXTURE", Control(file)) + "><POSITION>" + XmlNumber(x) +
               " 0</POSITION></IMAGE>\n";
    };
    return std::string(kXmlHead) + "<check_mode>\n" + Transform(T().columnX, T().toolY) + "  <CHECKBOX_IOS" +
           Attr("ID", "0") + Attr("TX_PANEL", ResourceKey(Rules::kGuiFolder, Theme::kSwitch.panelFile)) +
           Attr("TX_BTN", ResourceKey(Rules::kGuiFolder, Theme::kSwitch.knobFile)) + "/>\n" +
           icon(1, T().squareIconFile, -offset) + icon(2, T().crossIconFile, offset) + "</check_mode>\n";
}

// The digits atlas and the glow are both centred on the button's transform. The rows attribute
// carries the atlas's digitRows.
std::string HintButtonLayoutXml() {
    return std::string(kXmlHead) + "<hint_button" + Attr("speed", XmlNumber(T().hintSpeed)) +
           Attr("rows", XmlNumber(T().digitRows)) + ">\n" + Transform(T().columnX, T().hintY) +
           "  <button_sprite><FILE>" + XmlEscape(Control(T().digitsFile)) +
           "</FILE><HOT_SPOT>HS_MID</HOT_SPOT><POS>0 0</POS></button_sprite>\n" + "  <hint><FILE>" +
           XmlEscape(Control(T().glowFile)) + "</FILE><HOT_SPOT>HS_MID</HOT_SPOT><POS>0 0</POS>" + StillAnimation() +
           "</hint>\n</hint_button>\n";
}

std::string PauseButtonLayoutXml() {
    return std::string(kXmlHead) + "<pause_button>\n" + Transform(T().columnX, T().pauseY) + "  <BUTTON5" +
           Attr("ID", "1") + Attr("TEXTURE", Control(T().pauseFile)) + "/>\n</pause_button>\n";
}

// Shares the hint button's position and speed, the two being placed in the same spot.
std::string StoreButtonLayoutXml() {
    return std::string(kXmlHead) + "<store_button" + Attr("speed", XmlNumber(T().hintSpeed)) + ">\n" +
           Transform(T().columnX, T().hintY) + "  <BUTTON5" + Attr("ID", "1") +
           Attr("TEXTURE", Control(T().storeFile)) + "/>\n</store_button>\n";
}

// The three colours are written as begin, mid and end in DecimalColour's form. The sprite is
// anchored at its upper left, at ResetLeft and resetY.
std::string ResetSelectionLayoutXml() {
    return std::string(kXmlHead) + "<reset_selection" + Attr("time", XmlNumber(T().resetTime)) +
           Attr("begin_color", DecimalColour(T().resetBegin)) + Attr("mid_color", DecimalColour(T().resetMid)) +
           Attr("end_color", DecimalColour(T().resetEnd)) + ">\n" + Transform(ResetLeft(), T().resetY) +
           "  <sprite><FILE>" + XmlEscape(Control(T().resetFile)) + "</FILE><HOT_SPOT>HS_UL</HOT_SPOT><POS>0 0</POS>" +
           StillAnimation() + "</sprite>\n</reset_selection>\n";
}

std::vector<ControlBox> ControlBoxes() {
    // Turns a centre and a size into edges. For example, centre 100 and width 20 give 90 to 110.
    const auto centred = [](std::string name, float cx, float cy, float w, float h) {
        return ControlBox{std::move(name), cx - 0.5f * w, cy - 0.5f * h, cx + 0.5f * w, cy + 0.5f * h};
    };
    // The switch and both icons: twice the icon offset plus one icon width (2·50 + 24 = 124 with
    // the numbers above). The height is the taller of the track and an icon.
    const float toolWidth = 2.0f * ToolIconOffset() + static_cast<float>(T().toolIcon);
    const float toolHeight = static_cast<float>(std::max(Theme::kSwitch.trackHeight, T().toolIcon));
    const float cell = static_cast<float>(T().digitCell);
    const float frame = static_cast<float>(IconButtonFrame());
    const float tile = static_cast<float>(T().resetTile + 2 * Theme::kGuiGutter);
    return {
        centred("check_mode", T().columnX, T().toolY, toolWidth, toolHeight),
        centred("hint_button", T().columnX, T().hintY, cell, cell),
        centred("hint_button hidden", T().columnX, T().hintY + cell, cell, cell),
        centred("pause_button", T().columnX, T().pauseY, frame, frame),
        ControlBox{"reset_selection", ResetLeft(), T().resetY, ResetLeft() + tile, T().resetY + tile},
    };
}

// Each box must lie within x from controlsLeft to the screen's width and y from 0 to its height.
// Each pair is compared once (j > i). Edges that only touch do not count as overlapping because
// the comparisons are strict.
std::vector<std::string> CheckControlBoxes(const std::vector<ControlBox>& boxes) {
    std::vector<std::string> faults;
    const Theme::BoardScreenTheme& screen = Theme::kBoardScreen;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ControlBox& b = boxes[i];
        if (b.left < static_cast<float>(screen.controlsLeft) || b.right > static_cast<float>(screen.width) ||
            b.top < 0.0f || b.bottom > static_cast<float>(screen.height))
            faults.push_back(b.name + " leaves the controls column");
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const ControlBox& o = boxes[j];
            // Two boxes count as the same button when one name begins with the other, so
            // "hint_button" and "hint_button hidden" are never compared. Different names that
            // merely share a prefix would be skipped the same way.
            const bool sameButton = b.name.rfind(o.name, 0) == 0 || o.name.rfind(b.name, 0) == 0;
            if (!sameButton && b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom)
                faults.push_back(b.name + " overlaps " + o.name);
        }
    }
    return faults;
}

void BuildControlFiles(OutputTree& out) {
    std::string faults;
    // Joins all faults with "; " into one message, so every fault is reported at once.
    for (const std::string& fault : CheckControlBoxes(ControlBoxes())) faults += (faults.empty() ? "" : "; ") + fault;
    if (!faults.empty()) throw std::runtime_error("controls: " + faults);

    const auto write = [&](std::string_view file, TextureImage image) {
        out.Write(RunPath(Rules::kControlsFolder, file), EncodeTexture(std::move(image)));
    };
    write(T().digitsFile, DrawHintDigits());
    write(T().glowFile, DrawHintGlow());
    write(T().squareIconFile, DrawToolIcon(true));
    write(T().crossIconFile, DrawToolIcon(false));
    write(T().storeFile, DrawIconButtonStrip(ControlIcon::kCoin));
    write(T().pauseFile, DrawIconButtonStrip(ControlIcon::kPause));
    write(T().resetFile, DrawResetTile());

    out.Write(GameplayFilePath("settings"), GameplaySettingsXml());
    out.Write(GameplayFilePath("check_mode"), CheckModeLayoutXml());
    out.Write(GameplayFilePath("hint_button"), HintButtonLayoutXml());
    out.Write(GameplayFilePath("pause_button"), PauseButtonLayoutXml());
    out.Write(GameplayFilePath("store_button"), StoreButtonLayoutXml());
    out.Write(GameplayFilePath("reset_selection"), ResetSelectionLayoutXml());
}

}  // namespace ContentBuilder
