// The colours the content is painted in and the shading a painted shape takes: the palette, a
// soft drop shadow and a raised body's gradient. The theme builds on them; the painting code
// needs only these.
#pragma once

#include <cstdint>

namespace ContentBuilder::Theme {

// ---------------------------------------------------------------------------------------------
// Palette (sRGB)
// ---------------------------------------------------------------------------------------------
struct Rgb {
    uint8_t r, g, b;
};

inline constexpr Rgb kPaper{0xF4, 0xEF, 0xE6};
inline constexpr Rgb kPaperLight{0xFB, 0xF8, 0xF2};
inline constexpr Rgb kPaperDark{0xE8, 0xE0, 0xD2};
inline constexpr Rgb kInk{0x2E, 0x3A, 0x59};
inline constexpr Rgb kGridThin{0xC9, 0xBF, 0xAF};
inline constexpr Rgb kGridHeavy{0x8F, 0x84, 0x73};
inline constexpr Rgb kCross{0xC8, 0x55, 0x3D};
// Solved clues fade to a warm grey that still reads on the darker band (contrast above 3:1).
inline constexpr Rgb kSolvedClue{0x81, 0x78, 0x69};
inline constexpr Rgb kAccent{0x3E, 0x8E, 0x7E};
inline constexpr Rgb kAccentHover{0x4F, 0xA5, 0x92};
inline constexpr Rgb kAccentPressed{0x2F, 0x6F, 0x62};
inline constexpr Rgb kAccentDisabled{0xB8, 0xB2, 0xA7};
inline constexpr Rgb kReward{0xF2, 0xC1, 0x4E};
inline constexpr Rgb kRewardOutline{0xC9, 0x96, 0x2B};
// The reward colour deep enough to read as text on paper, its dotted edge too (above 9:1, as the
// ink does).
inline constexpr Rgb kRewardText{0x46, 0x30, 0x08};
inline constexpr Rgb kError{0xD1, 0x49, 0x5B};
inline constexpr Rgb kTextOnAccent{0xFF, 0xFF, 0xFF};

// A soft drop shadow: the shape's silhouette moved by the offset, blurred (Gaussian) and painted
// in the colour at the given opacity under the shape.
struct SoftShadow {
    float offsetX, offsetY;
    float sigma;  // blur in pixels; the shadow reaches about 3 sigma beyond the shape
    float alpha;
    Rgb colour;
};

// A raised body: its colour runs from lighter at the top to darker at the bottom.
struct Gradient {
    float topLighten = 0.10f;    // the top mixes in this much white
    float bottomDarken = 0.08f;  // the bottom mixes in this much ink
};

}  // namespace ContentBuilder::Theme
