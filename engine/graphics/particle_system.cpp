/*
 * Runs a particle emitter on the CPU. LoadDescription reads its settings from an XML element. Each
 * Advance ages, colours and moves the live particles and then lets Emit add at most one. Draw
 * hands the live list to the renderer as point sprites. Live particles form a doubly linked list.
 * Retire moves a dead particle onto a singly linked retired list, which Advance frees only after
 * its walk, so no node is deleted while the loop still holds it. The emission area is a disc when
 * areaRight is 0, with areaLeft and areaTop as its centre, and a rectangle otherwise.
 */
#include "engine/graphics/particle_system.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/random.h"
#include "engine/graphics/named_texture.h"
#include "engine/graphics/render.h"
#include "engine/graphics/screen_size.h"
#include "engine/graphics/transform.h"
#include "engine/platform/clock.h"

namespace QRV {

namespace {

// A float as an int, clamped to the int range (0 for NaN): area values come from data.
int32_t ToInt(float value) {
    // NaN fails every comparison, so it is caught before the range checks.
    if (std::isnan(value)) return 0;
    // A value such as 3e10 becomes INT32_MAX instead of an out-of-range cast.
    if (value <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// A position on one axis of the emission rectangle.
float DrawBetween(float from, float to) {
    // Both bounds truncate toward zero, so 10.9 becomes 10 and positions come out as whole
    // numbers.
    const int32_t lo = ToInt(from);
    const int32_t hi = ToInt(to);
    return static_cast<float>(JC_RANDOM::RandInt(lo, hi));
}

// Splits on spaces, tabs, CR and LF, and collapses runs of them, so "  40 30 " gives {"40", "30"}.
// Empty text gives no fields.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    if (!field.empty()) fields.push_back(field);
    return fields;
}

JS_COLORf ColorOf(const pugi::xml_node& node) { return JS_COLORf::FromARGB(ParseHex(node.child_value())); }

}  // namespace

// The template's size comes from the texture height and its colour and velocity from the member
// defaults at this point. Emit later overwrites the colour, x velocity and y velocity from the
// members.
JC_PARTICLE_SYSTEM::JC_PARTICLE_SYSTEM(JS_TEXTURE* texture) {
    SetTexture(texture);
    templateParticle.size = static_cast<float>(textureHeight);
    templateParticle.color = startColor.ToARGB();
    templateParticle.velocityX = velocityX;
    templateParticle.velocityY = velocityY;
    templateParticle.velocityZ = velocityZ;
}

JC_PARTICLE_SYSTEM::~JC_PARTICLE_SYSTEM() {
    DeleteList(live);
    DeleteList(retired);
}

bool JC_PARTICLE_SYSTEM::LoadDescription(const pugi::xml_node& element) {
    const pugi::xml_attribute textureAttribute = element.attribute("texture");
    if (!textureAttribute) return false;
    // Without a texture attribute nothing is read and false is returned. Its value is not used
    // here: the texture becomes NoTexture's record, and IsBound decides at draw time.
    SetTexture(NoTexture());

    // The bit changes only when the attribute is present.
    if (const auto a = element.attribute("multiply")) {
        if (a.as_bool()) {
            renderState |= 0x4u;
        } else {
            renderState &= ~0x4u;
        }
    }
    // Each setting is optional, and an absent one keeps its current value.
    if (const auto a = element.attribute("maxCount")) maxCount = AsciiToInt(a.value());
    if (const auto a = element.attribute("spreadAngle")) spreadAngle = AsciiToFloat(a.value());
    if (const auto a = element.attribute("frequency")) SetFrequency(AsciiToFloat(a.value()));
    if (const auto a = element.attribute("gravity")) {
        ParseVector2(a.value(), gravityX, gravityY);
        // Only two components are parsed, so the z part is cleared.
        gravityZ = 0.0f;
    }
    if (const auto a = element.attribute("area")) {
        const std::vector<std::string> fields = Fields(a.value());
        // The logical screen's centre.
        const auto width = static_cast<int32_t>(LogicalScreenWidth());
        const auto height = static_cast<int32_t>(LogicalScreenHeight());
        // Halving uses integers: a width of 801 gives a centre x of 400.
        const auto cx = static_cast<float>(width / 2);
        const auto cy = static_cast<float>(height / 2);
        // One field makes a disc of that radius at the screen centre. Two or more make a rectangle
        // of width w and height h centred there, and extra fields are ignored. No fields leave the
        // area as it was.
        if (fields.size() == 1) {
            areaLeft = cx;
            areaTop = cy;
            areaRight = 0.0f;
            areaBottom = 0.0f;
            areaRadius = AsciiToFloat(fields[0]);
        } else if (fields.size() >= 2) {
            const float w = AsciiToFloat(fields[0]);
            const float h = AsciiToFloat(fields[1]);
            areaLeft = cx - w / 2.0f;
            areaRight = cx + w / 2.0f;
            areaTop = cy - h / 2.0f;
            areaBottom = cy + h / 2.0f;
            areaRadius = 0.0f;
        }
    }

    // The lifetime is in the same unit as the dt that Advance is given.
    if (const auto c = element.child("lifetime")) templateParticle.lifetime = AsciiToFloat(c.child_value());
    if (const auto c = element.child("velocity")) {
        ParseVector2(c.child_value(), velocityX, velocityY);
        velocityZ = 0.0f;
    }
    if (const auto c = element.child("startColor")) startColor = ColorOf(c);
    if (const auto c = element.child("averColor")) middleColor = ColorOf(c);
    if (const auto c = element.child("endColor")) endColor = ColorOf(c);
    return true;
}

// The frame time is read atomically with no ordering.
void JC_PARTICLE_SYSTEM::Update() { Advance(g_frameTime.load(std::memory_order_relaxed)); }

// Empty hook, called once for each new particle before its lifetime check.
void JC_PARTICLE_SYSTEM::InitParticle(JS_PARTICLE*) {}

// Empty hook, called for each particle after it has moved.
void JC_PARTICLE_SYSTEM::UpdateParticle(JS_PARTICLE*, float) {}

void JC_PARTICLE_SYSTEM::Advance(float dt) {
    JS_PARTICLE* p = live;
    while (p != nullptr) {
        // The next node is taken before Retire relinks p.
        JS_PARTICLE* following = p->Next();
        // A lifetime of 0 or less would divide by zero: such a particle is over at once.
        if (p->life < 0.0f || p->lifetime <= 0.0f) {
            Retire(p);
            p = following;
            continue;
        }
        // Life falls as a fraction of the lifetime: with a lifetime of 2 and dt 0.5 it drops by
        // 0.25 per step. At life 0.75 the colour is halfway from start to middle, and at life 0.25
        // halfway from middle to end.
        p->life -= dt / p->lifetime;

        JS_COLORf color;
        if (p->life > 0.5f) {
            const float t = (1.0f - p->life) * 2.0f;
            color = JS_COLORf(
                startColor.r + (middleColor.r - startColor.r) * t, startColor.g + (middleColor.g - startColor.g) * t,
                startColor.b + (middleColor.b - startColor.b) * t, startColor.a + (middleColor.a - startColor.a) * t);
        } else {
            const float t = 1.0f - 2.0f * p->life;
            color = JS_COLORf(
                middleColor.r + (endColor.r - middleColor.r) * t, middleColor.g + (endColor.g - middleColor.g) * t,
                middleColor.b + (endColor.b - middleColor.b) * t, middleColor.a + (endColor.a - middleColor.a) * t);
        }
        p->color = color.ToARGB();

        // Velocity is updated first and the position uses the new velocity.
        p->velocityX += gravityX * dt;
        p->velocityY += gravityY * dt;
        p->velocityZ += gravityZ * dt;
        p->x += p->velocityX * dt;
        p->y += p->velocityY * dt;
        p->z += p->velocityZ * dt;

        UpdateParticle(p, dt);
        p = following;
    }

    // Emit resets the timer whenever it makes a particle, so any time beyond one interval is
    // dropped. At 100 per second and 60 steps per second this still gives one particle per step.
    emissionTimer += dt;
    Emit();
    // The retired list is freed here, after the walk, so Retire can run safely inside the loop.
    DeleteList(retired);

    // A time left of 0 means emission has no end.
    if (emissionTimeLeft != 0.0f) {
        emissionTimeLeft -= dt;
        if (emissionTimeLeft <= 0.0f) {
            emitting = 0;
            emissionTimeLeft = 0.0f;
        }
    }
}

void JC_PARTICLE_SYSTEM::Emit() {
    // While the frequency is 0 or less the interval is infinite and this test never passes. A NaN
    // timer also stops emission.
    if (emitting == 0 || particleCount >= maxCount || !(interval <= emissionTimer)) return;

    // The copy takes the template's lifetime and size. Its links are cleared, since the template
    // may hold stale ones.
    auto* p = new JS_PARTICLE(templateParticle);
    p->next = nullptr;
    p->previous = nullptr;
    p->color = startColor.ToARGB();

    if (areaRight == 0.0f) {
        // Disc mode: left and top hold the centre. Both draws are made, radius 0 or not.
        const float r = JC_RANDOM::Rand01() * areaRadius;
        const float a = JC_RANDOM::Rand01() * 2.0f * std::numbers::pi_v<float>;
        p->x = areaLeft + std::cos(a) * r;
        p->y = areaTop + std::sin(a) * r;
    } else {
        p->x = DrawBetween(areaLeft, areaRight);
        p->y = DrawBetween(areaTop, areaBottom);
    }

    // Turned by +spread/2, then back by a uniform part of the spread.
    const float angle = spreadAngle * 0.5f - JC_RANDOM::Rand01() * spreadAngle;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // This turns the base x and y velocity by that angle.
    p->velocityX = velocityX * c - velocityY * s;
    p->velocityY = velocityX * s + velocityY * c;
    p->velocityZ = templateParticle.velocityZ;

    InitParticle(p);
    // The timer is reset even when the particle is dropped just below.
    emissionTimer = 0.0f;
    if (p->lifetime <= 0.0f) {
        // Over before it is ever drawn.
        delete p;
        return;
    }
    // The new particle goes to the head of the live list.
    p->next = live;
    if (live != nullptr) live->previous = p;
    live = p;
    ++particleCount;
}

void JC_PARTICLE_SYSTEM::Retire(JS_PARTICLE* p) {
    JS_PARTICLE* following = p->Next();
    // A null previous means p is the head.
    if (p->previous != nullptr) {
        p->previous->next = following;
    } else {
        live = following;
    }
    if (following != nullptr) following->previous = p->previous;
    --particleCount;
    p->previous = nullptr;
    // Retired nodes link only through next.
    p->next = retired;
    retired = p;
}

// The head is taken by reference, so it ends as null.
void JC_PARTICLE_SYSTEM::DeleteList(JS_PARTICLE*& first) {
    while (first != nullptr) {
        JS_PARTICLE* following = first->Next();
        delete first;
        first = following;
    }
}

void JC_PARTICLE_SYSTEM::Draw() {
    // With no renderer or no real texture, nothing is drawn.
    if (g_render == nullptr || !IsBound()) return;
    // Particle positions are relative to the transform.
    LoadWorldMatrix(transform);
    if (live != nullptr) g_render->DrawPoints(live, texture, renderState);
}

void JC_PARTICLE_SYSTEM::Start(float seconds) {
    emitting = 1;
    // A value of 0 or less becomes 0, meaning emission never ends.
    emissionTimeLeft = seconds > 0.0f ? seconds : 0.0f;
}

void JC_PARTICLE_SYSTEM::Stop() {
    emitting = 0;
    emissionTimeLeft = 0.0f;
}

// Settings are kept and only the particles and timing are cleared.
void JC_PARTICLE_SYSTEM::Reset() {
    DeleteList(live);
    DeleteList(retired);
    particleCount = 0;
    emitting = 0;
    emissionTimer = 0.0f;
    emissionTimeLeft = 0.0f;
}

void JC_PARTICLE_SYSTEM::SetPosition(float x, float y) {
    if (areaRight == 0.0f) {
        areaLeft = x;
        areaTop = y;
        return;
    }
    // The rectangle keeps its size and is centred on (x, y). For example, left 100 and right 300
    // moved to x 500 become 400 and 600.
    const float halfWidth = (areaRight - areaLeft) * 0.5f;
    const float halfHeight = (areaBottom - areaTop) * 0.5f;
    areaLeft = x - halfWidth;
    areaRight = x + halfWidth;
    areaTop = y - halfHeight;
    areaBottom = y + halfHeight;
}

void JC_PARTICLE_SYSTEM::SetTexture(JS_TEXTURE* newTexture) {
    texture = newTexture;
    // A null texture gives a height of 0.
    textureHeight = newTexture != nullptr ? static_cast<int32_t>(newTexture->height) : 0;
}

void JC_PARTICLE_SYSTEM::SetFrequency(float perSecond) {
    frequency = perSecond;
    // A value of 0 or less gives an infinite interval, so Emit never fires.
    interval = perSecond > 0.0f ? 1.0f / perSecond : std::numeric_limits<float>::infinity();
}

void JC_PARTICLE_SYSTEM::CopySettings(const JC_PARTICLE_SYSTEM& other) {
    // Particles, the count and the texture are not copied.
    if (&other == this) return;
    maxCount = other.maxCount;
    gravityX = other.gravityX;
    gravityY = other.gravityY;
    gravityZ = other.gravityZ;
    velocityX = other.velocityX;
    velocityY = other.velocityY;
    velocityZ = other.velocityZ;
    spreadAngle = other.spreadAngle;
    startColor = other.startColor;
    middleColor = other.middleColor;
    endColor = other.endColor;
    renderState = other.renderState;
    templateParticle = other.templateParticle;
    // The links are cleared so the copy's template points at no list node.
    templateParticle.next = nullptr;
    templateParticle.previous = nullptr;
    transform = other.transform;
    emissionTimeLeft = other.emissionTimeLeft;
    emitting = other.emitting;
    frequency = other.frequency;
    interval = other.interval;
    emissionTimer = other.emissionTimer;
    areaLeft = other.areaLeft;
    areaTop = other.areaTop;
    areaRight = other.areaRight;
    areaBottom = other.areaBottom;
    areaRadius = other.areaRadius;
}

// Bound means IsRealTexture accepts the record.
bool JC_PARTICLE_SYSTEM::IsBound() const { return IsRealTexture(texture); }

}  // namespace QRV
