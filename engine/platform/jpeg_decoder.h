#pragma once
// JPEG pictures, read through the system's JPEG library (libjpeg-turbo) rather than the general
// image library, whose JPEG reader overruns its tables on crafted data. Any damage the library
// reports, even one it would paper over with grey, refuses the file; so does a stream of more scans
// than any real picture has. Safe to call from any thread.

#include <cstddef>
#include <cstdint>

#include "engine/platform/pixel_buffer.h"

namespace QRV::Platform {

// Bytes that begin with a JPEG's start of image marker (0xFF 0xD8).
bool IsJpeg(const uint8_t* bytes, size_t size);

// The most scans one picture may have: a progressive picture has about ten, one scan a component
// and a band of coefficients; many more only make the decoder redo the whole picture each time.
constexpr int kMaxJpegScans = 100;

// The size its frame header claims; false when the header cannot be read.
bool ReadJpegSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height);

// Decodes to RGBA8 (opaque), top row first, when the picture is exactly width x height and the
// library's buffers fit within memoryLimit bytes; false otherwise (pixels left empty).
bool DecodeJpeg(const uint8_t* bytes, size_t size, uint32_t width, uint32_t height, size_t memoryLimit,
                PixelBuffer& pixels);

}  // namespace QRV::Platform
