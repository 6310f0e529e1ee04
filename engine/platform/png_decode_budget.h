#pragma once
// What the image library holds at the peak of decoding a PNG, from the form its header names
// (bit depth, colour type, interlace) and its size. Each form takes its own amount: a 16-bit
// interlaced RGBA picture holds about 28 bytes a pixel while an 8-bit grey one holds 5, so one
// figure for every form either refuses the heavy ones or lets a bomb of a light one grow.

#include <cstddef>
#include <cstdint>

namespace QRV::Platform {

// The bytes a decode of these PNG bytes into RGBA8 may hold at once, the library's own state
// (slack) included; 0 when the bytes do not start with a PNG header whose form the library reads.
size_t PngDecodeMemoryLimit(const uint8_t* bytes, size_t size, uint32_t width, uint32_t height, size_t slack);

}  // namespace QRV::Platform
