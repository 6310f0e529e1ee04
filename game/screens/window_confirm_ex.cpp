/*
 * Confirm dialog that draws one extra line of text in its own font over the base confirm window.
 * LoadSettings reads the font name from "font_extra_text", and OnLoadResources resolves it in the
 * context's font list, so the name must be loaded before resources are. Draw paints the base
 * window first and then the extra line at the offset from the window's position, faded with the
 * window's root alpha.
 */
#include "game/screens/window_confirm_ex.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/property_map.h"
#include "engine/graphics/bmfont_text.h"
#include "engine/graphics/font_catalogue.h"
#include "engine/gui/gui_root.h"
#include "engine/resources/hot_spot.h"
#include "game/app/context.h"
#include "game/screens/player_prompt.h"

using namespace QRV;

gcWindow_ConfirmEx::~gcWindow_ConfirmEx() = default;

JCWindow* gcWindow_ConfirmEx::Create() { return new gcWindow_ConfirmEx(); }

void gcWindow_ConfirmEx::LoadSettings(const pugi::xml_node& settings) {
    JCPropertyMap map;
    map.Load(settings);
    const JSProperty* name = map.Find("font_extra_text");
    fontName = name != nullptr ? name->text : std::string();
}

void gcWindow_ConfirmEx::OnLoadResources() {
    const gcContext* context = ProfileScreensContext();
    // An empty name, a missing context or an unknown font leaves the font null, and Draw then
    // paints only the base window.
    font = context != nullptr && !fontName.empty() ? context->fonts.Find(fontName) : nullptr;
}

// The offset is relative to the window, so an offset of (10, -5) on a window at (200, 300) gives
// (210, 295). Without a transform the offset is used as it is.
void gcWindow_ConfirmEx::ExtraTextPosition(float& x, float& y) const {
    x = offsetX;
    y = offsetY;
    if (windowTransform == nullptr) return;
    x += windowTransform->positionX;
    y += windowTransform->positionY;
}

void gcWindow_ConfirmEx::Draw() {
    JCWindow_Confirm::Draw();
    if (font == nullptr || extraText.empty()) return;
    float x = 0.0f, y = 0.0f;
    ExtraTextPosition(x, y);
    // The line fades with the window.
    const float alpha =
        gui != nullptr && gui->rootObject != nullptr ? std::clamp(gui->rootObject->alpha, 0.0f, 1.0f) : 1.0f;
    JCFontRef look;
    look.font = font;
    // Only the top byte of the colour is scaled and rounded. 0xFF336699 at alpha 0.5 gives 127.5,
    // rounded to 128, so the colour becomes 0x80336699.
    look.color = (static_cast<uint32_t>(std::lround(static_cast<float>(font->color >> 24) * alpha)) << 24) |
                 (font->color & 0x00FFFFFFu);
    look.anchor = QRV::HS_MID;
    look.DrawText(nullptr, x, y, extraText);
}
