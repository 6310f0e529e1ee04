/*
 * A text label owning a bitmap-font text object whose transform is parented to the widget's.
 * RestoreResources acquires the font texture and description by name and loads the object once;
 * ReleaseResources gives the texture back, and later restores only take it again. Draw grows the
 * object's capacity to fit the text, sets its clip from the label's box or the screen, reports new
 * texts to a trace hook and then draws. The text setters only grow the capacity.
 */
#include "engine/gui/gui_label.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/core/conversions.h"
#include "engine/core/trace_hook.h"
#include "engine/core/value_types.h"
#include "engine/graphics/named_texture.h"
#include "engine/graphics/render.h"
#include "engine/platform/logical_screen.h"
#include "engine/resources/hot_spot.h"
#include "engine/resources/resource_loaders.h"

namespace QRV {

JC_GUI_WLABEL::JC_GUI_WLABEL(int32_t id, const std::string& fontName, const std::string& fontTextureName,
                             const std::wstring& text)
    : JC_GUI_OBJECT(id), text(text), fontName(fontName), fontTextureName(fontTextureName) {
    kind = GUI_KIND::WLabel;
    textObject.anchor = HS_MID;
    textObject.texture = NoTexture();
    textObject.transform.parent = transform;
}

JC_GUI_WLABEL::~JC_GUI_WLABEL() { ReleaseResources(); }

void JC_GUI_WLABEL::Reserve(size_t characters) {
    // Capacity only ever grows here.
    if (characters > textObject.Capacity()) textObject.Reserve(static_cast<uint32_t>(characters));
}

void JC_GUI_WLABEL::SetText(const std::string& utf8) {
    text = Utf8ToWide(utf8);
    // A character takes at least one byte.
    Reserve(utf8.size());
}

void JC_GUI_WLABEL::SetText(const std::wstring& wide) {
    text = wide;
    Reserve(wide.size());
}

void JC_GUI_WLABEL::SetSize(int32_t width, int32_t height) {
    boxWidth = width;
    boxHeight = height;
}

void JC_GUI_WLABEL::PlaceClip() {
    // Uses the render target's larger side when a renderer exists (at least 1), else the logical
    // screen's. Example: a 1920 x 1080 target gives 1920, so an unsized label clips at 3840 on
    // either side of its position.
    float screen = static_cast<float>(std::max(kLogicalScreenWidth, kLogicalScreenHeight));
    if (g_render != nullptr) screen = static_cast<float>(std::max({g_render->width, g_render->height, 1u}));
    const float halfWidth = boxWidth > 0 ? 0.5f * static_cast<float>(boxWidth) : 2.0f * screen;
    const float halfHeight = boxHeight > 0 ? 0.5f * static_cast<float>(boxHeight) : 2.0f * screen;
    textObject.clip = JS_TEXT_CLIP{-halfWidth, -halfHeight, halfWidth, halfHeight};
}

void JC_GUI_WLABEL::Draw() {
    if (visible == 0 || loaded == 0) return;
    Reserve(text.size());
    PlaceClip();
    // A text is reported only when it differs from the last one reported; an empty text never is.
    if (GetTraceHook() != nullptr && !text.empty() && (!traced || tracedText != text)) {
        traced = true;
        tracedText = text;
        ReportTrace(TraceReport::DrawnText, WideToUtf8(text));
    }
    textObject.DrawText(0.0f, 0.0f, text);
}

void JC_GUI_WLABEL::RestoreResources() {
    if (loaded != 0) {
        // Once loaded, only a missing texture is taken again, so repeated restores do not acquire
        // it twice. A failed acquire leaves the no-texture record for the next try.
        if (!IsRealTexture(textObject.texture)) {
            JS_TEXTURE* texture = AcquireNamedTexture(fontTextureName);
            if (texture != nullptr) textObject.texture = texture;
        }
        return;
    }
    JS_TEXTURE* texture = AcquireNamedTexture(fontTextureName);
    const pugi::xml_document* description = AcquireXmlResource(fontName);
    // Loading starts afresh; what the layout set on the text object stays.
    const uint32_t color = textObject.color;
    const int32_t anchor = textObject.anchor;
    // Room for the text plus one character.
    if (description != nullptr && textObject.Load(description, texture, static_cast<uint32_t>(text.size() + 1))) {
        loaded = 1;
        textObject.sourceName = fontName;
        // A lineHeight of 0 keeps the font's own.
        if (lineHeight != 0) textObject.lineHeight = lineHeight;
    } else {
        // Unloaded, the label holds no texture.
        ReleaseNamedTexture(texture);
        textObject.texture = NoTexture();
    }
    textObject.color = color;
    textObject.anchor = anchor;
    // The description is needed only while loading and is given back either way.
    if (description != nullptr) ReleaseXml(description);
}

void JC_GUI_WLABEL::ReleaseResources() {
    ReleaseNamedTexture(textObject.texture);
    textObject.texture = NoTexture();
}

void JC_GUI_WLABEL::SetAlpha(float a) {
    JS_COLORf color = JS_COLORf::FromARGB(textObject.color);
    color.a = a;
    textObject.color = color.ToARGB();
}

}  // namespace QRV
