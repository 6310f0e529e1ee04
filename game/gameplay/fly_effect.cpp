/*
 * Loads the bonus-fly template and launches independent copies of it. Load reads the speed,
 * deflection, endpos, font reference with its motion, text format and particles, and keeps a copy
 * of the coin animation; a missing required part leaves the template unloaded. Launch copies those
 * settings into a new fly, puts the coin at the cell's centre and queues three steps: a curve to
 * endpos that ends in Arrived, a text rise between points adjusted by KeepRiseClear, and a tick
 * that ends in Removed. Update runs the steps and keeps the particle emitter on the coin while it
 * flies. Draw picks the coin or the text according to the phase.
 */
#include "game/gameplay/fly_effect.h"

#include <cmath>

#include "engine/bots/actor_lerp.h"
#include "engine/bots/actor_tick.h"
#include "engine/bots/tween_bezier.h"
#include "engine/core/conversions.h"
#include "engine/core/format_wide_checked.h"
#include "engine/graphics/bmfont_text.h"

namespace {

// Pixels between the rising amount and a panel's text.
constexpr float kClearGap = 4.0f;

// The font reference: "font", or the first child that names a font.
pugi::xml_node FontNode(const pugi::xml_node& element) {
    // A child named "font" wins even without "fntName". Load then rejects it instead of falling
    // back to a later child.
    if (const pugi::xml_node named = element.child("font")) return named;
    for (const pugi::xml_node child : element.children()) {
        if (child.attribute("fntName")) return child;
    }
    return {};
}

}  // namespace

bool gcFlyEffect::Load(const pugi::xml_node& element, const QRV::G_ANIMATION* money,
                       const QRV::JCFontCatalogue* fonts) {
    // Cleared first, so a reload that fails leaves the template unloaded.
    loaded = 0;
    if (!element || !element.attribute("endpos")) return false;
    speed = QRV::AsciiToFloat(element.attribute("speed").as_string());
    deflection = QRV::AsciiToFloat(element.attribute("deflection").as_string());
    // Zeroed first, so any component ParseVector2 leaves unset reads as 0 rather than a value from
    // an earlier load.
    endX = endY = 0.0f;
    QRV::ParseVector2(element.attribute("endpos").as_string(), endX, endY);

    const pugi::xml_node fontNode = FontNode(element);
    const pugi::xml_node motion = fontNode.child("motion");
    if (!fontNode || !fontNode.attribute("fntName") || !motion) return false;
    // A font missing from the catalogue leaves the text undrawn, not the fly.
    font.Load(fontNode, fonts);
    motionTime = QRV::AsciiToFloat(motion.attribute("time").as_string());
    motionStartX = motionStartY = motionEndOffsetX = motionEndOffsetY = 0.0f;
    QRV::ParseVector2(motion.attribute("start").as_string(), motionStartX, motionStartY);
    QRV::ParseVector2(motion.attribute("endoffset").as_string(), motionEndOffsetX, motionEndOffsetY);

    const pugi::xml_attribute value = element.child("text").attribute("value");
    if (!value) return false;
    format = QRV::Utf8ToWide(value.as_string());

    if (!particles.Load(element.child("particles_follow"))) return false;
    particles.BindTexture();

    // The old coin's resources are released before it is replaced by a copy of money, or by an
    // empty animation when money is null.
    coin.ReleaseResources();
    coin = money != nullptr ? *money : QRV::G_ANIMATION();
    loaded = 1;
    return true;
}

std::unique_ptr<gcFlyEffect> gcFlyEffect::Launch(const gcElement& cell, int32_t value, ArrivalCallback arrival) const {
    if (!loaded) return nullptr;
    auto fly = std::make_unique<gcFlyEffect>();
    fly->speed = speed;
    fly->deflection = deflection;
    fly->endX = endX;
    fly->endY = endY;
    fly->font = font;
    fly->motionTime = motionTime;
    fly->motionStartX = motionStartX;
    fly->motionStartY = motionStartY;
    fly->motionEndOffsetX = motionEndOffsetX;
    fly->motionEndOffsetY = motionEndOffsetY;
    fly->format = format;
    // Only the particle settings are copied, not a running system, and the copy binds its texture
    // itself.
    fly->particles.system.CopySettings(particles.system);
    fly->particles.textureName = particles.textureName;
    fly->particles.BindTexture();
    fly->coin = coin;
    // The copy restores its own resources before it is drawn.
    fly->coin.RestoreResources();
    fly->amount = value;
    fly->onArrival = arrival;
    fly->loaded = 1;

    // The flight: a quadratic curve whose control point lies off the chord's middle by deflection.
    const float x0 = cell.CentreX(), y0 = cell.CentreY();
    // The curve bot moves the coin's transform, so the coin's position is the flight's current
    // point.
    QRV::JS_TRANSFORM3* target = fly->coin.transform;
    target->positionX = x0;
    target->positionY = y0;
    gcStartAnimation(fly->coin);
    const float dx = endX - x0, dy = endY - y0;
    const float chord = std::sqrt(dx * dx + dy * dy);
    QRV::JS_VECTOR3 control{x0 + dx * 0.5f, y0 + dy * 0.5f, 0.0f};
    // The control point is offset along the chord's perpendicular. From (0,0) to (100,0) with
    // deflection 20, the chord is 100 and the control point goes from (50,0) to (50,20). A
    // zero-length chord keeps the midpoint and skips the division.
    if (chord > 0.0f) {
        control.x += -dy / chord * deflection;
        control.y += dx / chord * deflection;
    }
    gcFlyEffect* self = fly.get();
    // Arrived runs when the flight step ends, with the new fly as its argument, just as Removed
    // does for the last step.
    fly->steps.Add(new QRV::JC_BOT_MOVE_QUADBEZIER(target, control, {endX, endY, 0.0f}, 0.0f, speed, 0.0f),
                   {self, &gcFlyEffect::Arrived}, self);

    // The arrival: the amount rises from endpos + start by endoffset, moved clear of the panels'
    // text.
    gcRise rise{{endX + motionStartX, endY + motionStartY}, {}};
    rise.to = {rise.from.x + motionEndOffsetX, rise.from.y + motionEndOffsetY};
    // With no boxes the rise is used as configured, and the text is not measured.
    if (!keepClear.empty()) {
        const QRV::FormatArg argument{value};
        const std::wstring shown = QRV::FormatWideChecked(format, &argument, 1);
        // A blank either side keeps it from reading as one number with the counter's digits.
        const float halfWidth =
            font.font != nullptr ? 0.5f * static_cast<float>(font.font->GetLineWidth(L" " + shown + L" ")) : 0.0f;
        // Without a font both half sizes are 0, so only the gap keeps the rise's point clear.
        const float halfHeight = font.font != nullptr ? 0.5f * static_cast<float>(font.font->lineHeight) : 0.0f;
        // endY, the counter's height, is the anchor that decides whether a box lifts the rise or
        // pushes it left.
        rise = KeepRiseClear(rise, halfWidth, halfHeight, endY, keepClear, kClearGap);
    }
    const QRV::JS_VECTOR2 textFrom = rise.from;
    const QRV::JS_VECTOR2 textTo = rise.to;
    // The text takes its starting point now, before the rise's first tick moves it.
    fly->textPosition = textFrom;
    fly->steps.Add(
        new QRV::JCBot_LerpTick<QRV::JS_VECTOR2>(textFrom, textTo, 0.0f, self, &gcFlyEffect::MoveText, motionTime), {},
        self);
    // The removal.
    fly->steps.Add(new QRV::JCBot_Tick(0.0f, 0.0f), {self, &gcFlyEffect::Removed}, self);

    // The emitter starts at the cell, and Update then keeps it on the coin while it flies.
    fly->particles.system.Reset();
    fly->particles.system.SetPosition(x0, y0);
    fly->particles.system.Start();
    return fly;
}

void gcFlyEffect::Arrived(void*, gcFlyEffect* fly) {
    fly->phase = kShowing;
    // After this the particles still update and draw, because Update and Draw call them in every
    // phase.
    fly->particles.system.Stop();
    const QRV::FormatArg argument{fly->amount};
    // Formatted the same way as in Launch, so the drawn text matches the width measured for the
    // clearance.
    fly->text = QRV::FormatWideChecked(fly->format, &argument, 1);
    const ArrivalCallback callback = fly->onArrival;
    if (callback) callback(fly->amount);
}

void gcFlyEffect::Removed(void*, gcFlyEffect* fly) { fly->phase = kDone; }

void gcFlyEffect::MoveText(void* self, const QRV::JS_VECTOR2& point) {
    static_cast<gcFlyEffect*>(self)->textPosition = point;
}

bool gcFlyEffect::Update() {
    // A finished fly does no more work and keeps answering false.
    if (phase == kDone) return false;
    const bool finished = steps.Update();
    // The particles follow the coin only while it flies. After the arrival the emitter stays where
    // the coin landed.
    if (phase == kFlying) particles.system.SetPosition(coin.transform->positionX, coin.transform->positionY);
    coin.Update();
    particles.Update();
    // Once every step has finished the fly is done, even if Removed has not set the phase.
    if (finished) phase = kDone;
    return phase != kDone;
}

void gcFlyEffect::Draw() {
    particles.Draw();
    if (phase == kFlying) {
        coin.Draw();
    } else if (phase == kShowing) {
        font.DrawText(nullptr, textPosition.x, textPosition.y, text);
    }
}
