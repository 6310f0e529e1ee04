/*
 * Draws a greeting and, one big-font line below it, a link to the profile screens, both centred on
 * the absolute position of control 1 plus a configured shift. LoadSettings stores font names and
 * numbers, and OnLoadResources then resolves those fonts through the profile context and measures
 * the link. Refresh picks the greeting format and the player's name, and OnGuiLoaded caches
 * control 1. Draw, the pointer tracking and the click test all recompute positions from that
 * control on each call, so the drawn link and its hit rectangle stay in step when the control
 * moves.
 */
#include "game/screens/window_title_top.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/conversions.h"
#include "engine/core/format_wide_checked.h"
#include "engine/core/property_map.h"
#include "engine/graphics/bmfont_text.h"
#include "engine/graphics/font_catalogue.h"
#include "engine/graphics/transform.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/input.h"
#include "engine/resources/hot_spot.h"
#include "engine/resources/string_table.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/data/player_manager.h"
#include "game/screens/player_prompt.h"

using namespace QRV;

namespace {

// The colour with its alpha scaled by the window's fade.
uint32_t Faded(uint32_t argb, float alpha) {
    // The clamp keeps the scaled alpha within 0..255. For example, 0x80FF0000 at fade 0.5 gives a
    // = 128 × 0.5 = 64, so the result is 0x40FF0000 with the RGB bits untouched.
    const float a = static_cast<float>(argb >> 24) * std::clamp(alpha, 0.0f, 1.0f);
    return (static_cast<uint32_t>(std::lround(a)) << 24) | (argb & 0x00FFFFFFu);
}

// Draws a text centred at (x, y) in the colour, leaving the shared font as it was.
void DrawCentred(JC_BMFONT_TEXT* font, float x, float y, uint32_t argb, const std::wstring& text) {
    // A missing font or an empty text draws nothing.
    if (font == nullptr || text.empty()) return;
    // A separate font reference carries the colour and the middle hot spot, so (x, y) is the
    // text's centre, the same point LinkRect builds its rectangle around.
    JCFontRef look;
    look.font = font;
    look.color = argb;
    look.anchor = QRV::HS_MID;
    look.DrawText(nullptr, x, y, text);
}

}  // namespace

// Each edge is rounded on its own. For example, x = 100.3 with half width 40 gives left
// round(60.3) = 60 and right round(140.3) = 140. With both halves 0 the rectangle collapses to a
// point and Contains is false everywhere.
JSLinkRect JSLinkRect::Around(float x, float y, float halfWidth, float halfHeight) {
    return JSLinkRect{std::round(x - halfWidth), std::round(y - halfHeight), std::round(x + halfWidth),
                      std::round(y + halfHeight)};
}

gcWindow_TitleTop::~gcWindow_TitleTop() = default;

JCWindow* gcWindow_TitleTop::Create() { return new gcWindow_TitleTop(); }

// Each key is optional, and a missing key leaves that member's current value. "shift" sets both
// axes at once.
void gcWindow_TitleTop::LoadSettings(const pugi::xml_node& settings) {
    JCPropertyMap map;
    map.Load(settings);
    if (const JSProperty* p = map.Find("text_color_highlight")) highlightColor = ParseHex(p->text);
    if (const JSProperty* p = map.Find("shift")) shiftX = p->pairX, shiftY = p->pairY;
    if (const JSProperty* p = map.Find("font_med")) fontMedName = p->text;
    if (const JSProperty* p = map.Find("font_big")) fontBigName = p->text;
    if (const JSProperty* p = map.Find("greeting_room")) greetingRoom = p->floatValue;
}

// This needs LoadSettings to have run first, because it looks fonts up by the stored names. A name
// the catalogue lacks leaves that font null.
void gcWindow_TitleTop::OnLoadResources() {
    if (const gcContext* context = ProfileScreensContext()) {
        fontBig = context->fonts.Find(fontBigName);
        fontMed = context->fonts.Find(fontMedName);
    }
    // Without a medium font the normal colour falls back to opaque white, and both link halves
    // become 0, so the link can never be hit.
    normalColor = fontMed != nullptr ? fontMed->color : 0xFFFFFFFFu;
    // Keeps the current hover state across a resource reload.
    linkColor = highlighted ? highlightColor : normalColor;
    // Without a manager or string table, the raw key itself becomes the link text.
    const std::string key(Game::ui::kProfileChangeKey);
    linkText =
        manager != nullptr && manager->stringTable != nullptr ? manager->stringTable->GetWide(key) : Utf8ToWide(key);
    linkHalfWidth = fontMed != nullptr ? 0.5f * static_cast<float>(fontMed->GetLineWidth(linkText)) : 0.0f;
    linkHalfHeight = fontMed != nullptr ? 0.5f * static_cast<float>(fontMed->lineHeight) : 0.0f;
}

// The format is chosen again on each refresh, because a player may have been created or switched
// since the last one. With no current player, the name is empty.
void gcWindow_TitleTop::Refresh() {
    const gcContext* context = ProfileScreensContext();
    const JCPlayer* player = context != nullptr ? context->playerManager.GetCurrentPlayer() : nullptr;
    const std::string key(player != nullptr ? Game::ui::kHelloProfileKey : Game::ui::kHelloKey);
    greetingFormat =
        manager != nullptr && manager->stringTable != nullptr ? manager->stringTable->GetWide(key) : Utf8ToWide(key);
    playerName = player != nullptr ? player->GetName() : std::wstring();
}

void gcWindow_TitleTop::OnGuiLoaded(JC_GUI_OBJECT* rootObject) {
    // Caches control 1, or null when the tree lacks it. While it is null, nothing of the greeting
    // or link is drawn or hit.
    anchor = rootObject != nullptr ? rootObject->FindChildById(1) : nullptr;
}

bool gcWindow_TitleTop::GreetingPosition(float& x, float& y) const {
    if (anchor == nullptr || anchor->transform == nullptr) return false;
    // The absolute transform includes every parent's offset, so the text follows the window as it
    // moves.
    const JS_TRANSFORM3 absolute = GetAbsolute(*anchor->transform);
    x = absolute.positionX + shiftX;
    y = absolute.positionY + shiftY;
    return true;
}

bool gcWindow_TitleTop::LinkPosition(float& x, float& y) const {
    if (!GreetingPosition(x, y)) return false;
    // Without a big font the link is drawn at the greeting's own point.
    if (fontBig != nullptr) y += static_cast<float>(fontBig->lineHeight);
    return true;
}

JSLinkRect gcWindow_TitleTop::LinkRect() const {
    float x = 0.0f, y = 0.0f;
    // Without control 1 this returns an all-zero rectangle, which contains no point because the
    // test is strict.
    if (!LinkPosition(x, y)) return JSLinkRect{};
    return JSLinkRect::Around(x, y, linkHalfWidth, linkHalfHeight);
}

std::wstring gcWindow_TitleTop::GreetingText() const {
    // The format comes from the string table: the name fills it by type and the result is drawn
    // as it stands, unless it is wider than its room: then the name loses characters from its
    // end, followed by "...", until the greeting fits.
    const std::wstring whole = FormatWideChecked(greetingFormat, {FormatArg(playerName)});
    // No big font, or a room of 0 or less, counts as unlimited.
    const auto fits = [this](const std::wstring& text) {
        return fontBig == nullptr || greetingRoom <= 0.0f ||
               static_cast<float>(fontBig->GetLineWidth(text)) <= greetingRoom;
    };
    if (fits(whole)) return whole;
    // The first pass keeps size − 1 characters. For the name "Alexander", the attempts are
    // "Alexande...", "Alexand..." and so on, and at kept = 0 the bare "..." is returned even if it
    // is still too wide.
    for (size_t kept = playerName.size(); kept-- > 0;) {
        const std::wstring cut = FormatWideChecked(greetingFormat, {FormatArg(playerName.substr(0, kept) + L"...")});
        if (kept == 0 || fits(cut)) return cut;
    }
    // Reached only when the name is empty, so there was nothing to cut.
    return whole;
}

void gcWindow_TitleTop::Draw() {
    JCWindow::Draw();
    float x = 0.0f, y = 0.0f;
    if (!GreetingPosition(x, y)) return;
    // The fade comes from the root object's alpha and is 1 when there is no GUI tree.
    const float alpha = gui != nullptr && gui->rootObject != nullptr ? gui->rootObject->alpha : 1.0f;
    if (fontBig != nullptr) DrawCentred(fontBig, x, y, Faded(fontBig->color, alpha), GreetingText());
    // The link is drawn whenever control 1 exists; DrawCentred skips it when the medium font is
    // null.
    if (LinkPosition(x, y)) DrawCentred(fontMed, x, y, Faded(linkColor, alpha), linkText);
}

void gcWindow_TitleTop::TrackPointer() {
    if (g_mousePos == nullptr) return;
    // The hover test uses the global mouse position, index 0 as x and index 1 as y.
    highlighted = LinkRect().Contains(static_cast<float>(g_mousePos[0]), static_cast<float>(g_mousePos[1]));
    linkColor = highlighted ? highlightColor : normalColor;
}

JS_GUI_EVENT* gcWindow_TitleTop::OnMouseMove() {
    JS_GUI_EVENT* record = JCWindow::OnMouseMove();
    TrackPointer();
    return record;
}

JS_GUI_EVENT* gcWindow_TitleTop::OnMouseUp(int32_t button) {
    JS_GUI_EVENT* record = JCWindow::OnMouseUp(button);
    // A release counts only on the link and only while the window is not animating. Id 2 is what
    // OnButton takes as the link.
    if (button == VK_LBUTTON && highlighted && animating == 0) OnButton(2);
    return record;
}

// Clears the hover, so the link is not still lit when the window comes back.
void gcWindow_TitleTop::OnDeactivate() {
    highlighted = false;
    linkColor = normalColor;
}

void gcWindow_TitleTop::OnButton(int32_t id) {
    // The highlight check is repeated here, so a call with id 2 while the pointer is off the link
    // does nothing.
    if (id != 2 || !highlighted || manager == nullptr) return;
    gcContext* context = ProfileScreensContext();
    if (context == nullptr) return;
    // An existing player goes straight to the player list. Otherwise the name prompt opens first,
    // and its answer comes back through OnPlayersName.
    if (context->playerManager.GetCurrentPlayer() != nullptr) manager->ShowWindow(Game::ui::kPlayers, false);
    else AskPlayerName(*manager, context->playerManager, MakeClosure<&gcWindow_TitleTop::OnPlayersName>(this));
}

// The player list opens only if CreateCurrentPlayer returns a player for this answer and name.
void gcWindow_TitleTop::OnPlayersName(int32_t answer, std::wstring name) {
    gcContext* context = ProfileScreensContext();
    if (context == nullptr || !context->game || manager == nullptr) return;
    if (CreateCurrentPlayer(*context->game, context->playerManager, answer, name) != nullptr)
        manager->ShowWindow(Game::ui::kPlayers, false);
}
