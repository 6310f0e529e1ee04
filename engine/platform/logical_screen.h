#pragma once
// The logical screen the game is drawn on, in pixels, whatever the window's or the desktop's size:
// the size every window, the renderer and the input start with and return to.

#include <cstdint>

namespace QRV {

inline constexpr int32_t kLogicalScreenWidth = 1024;
inline constexpr int32_t kLogicalScreenHeight = 768;

}  // namespace QRV
