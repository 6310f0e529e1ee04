/*
 * Converts colours between float channels and packed 32-bit ARGB, and evaluates a cubic Bezier
 * curve through four 3D points.
 */
#include "engine/core/value_types.h"

namespace QRV {

namespace {

uint32_t ChannelByte(float v) {
    // NaN counts as 0 so the conversion below stays defined.
    if (!(v > 0.0f)) return 0;
    if (v > 1.0f) v = 1.0f;
    // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
}

}  // namespace

uint32_t JS_COLORf::ToARGB() const {
    return (ChannelByte(a) << 24) | (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b);
}

JS_COLORf JS_COLORf::FromARGB(uint32_t argb) {
    // Takes the byte at shift and scales 0..255 to 0..1.
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    return JS_COLORf(channel(16), channel(8), channel(0), channel(24));
}

JS_VECTOR3 CubicBezier(const JS_VECTOR3& p0, const JS_VECTOR3& p1, const JS_VECTOR3& p2, const JS_VECTOR3& p3,
                       float t) {
    // Returns the end points as given, because the weighted sum could round away from them.
    if (t == 0.0f) return p0;
    if (t == 1.0f) return p3;
    const float u = 1.0f - t;
    // Bernstein weights summing to 1; t = 0.5 gives 1/8, 3/8, 3/8, 1/8.
    const float w0 = u * u * u;
    const float w1 = 3.0f * t * u * u;
    const float w2 = 3.0f * t * t * u;
    const float w3 = t * t * t;
    return JS_VECTOR3{w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y,
                      w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z};
}

}  // namespace QRV
