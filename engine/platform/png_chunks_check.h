#pragma once
// A check the image library's PNG reader needs before it sees the bytes: it copies each IDAT
// chunk into room it grows only for a chunk that does not fit, so an empty IDAT before any image
// data is copied into room never made (a null pointer, undefined behaviour however few bytes). In
// bytes that start as a PNG does, the chunks are walked the way the library walks them.

#include <cstddef>
#include <cstdint>

namespace QRV::Platform {

// False when an empty IDAT chunk comes before the first IDAT chunk that holds data.
bool PngDataChunksFit(const uint8_t* bytes, size_t size);

}  // namespace QRV::Platform
