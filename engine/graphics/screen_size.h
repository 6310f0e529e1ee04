#pragma once
// The logical screen size that art is placed on, as floats: the renderer's, or 1024 x 768 without
// one.

#include "engine/graphics/render.h"
#include "engine/platform/logical_screen.h"

namespace QRV {

inline float LogicalScreenWidth() {
    return g_render != nullptr ? static_cast<float>(static_cast<int32_t>(g_render->width))
                               : static_cast<float>(kLogicalScreenWidth);
}
inline float LogicalScreenHeight() {
    return g_render != nullptr ? static_cast<float>(static_cast<int32_t>(g_render->height))
                               : static_cast<float>(kLogicalScreenHeight);
}

}  // namespace QRV
