#include "engine/platform/jpeg_decoder.h"

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace QRV::Platform {

namespace {

// The library leaves a failed call by longjmp: everything one reading holds is plain data, kept
// outside the function that sets the jump, and the pixels are handed to their owner only after it.
struct Reading {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    jpeg_progress_mgr progress{};
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t memoryLimit = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t* pixels = nullptr;
};

Reading& ReadingOf(j_common_ptr info) { return *static_cast<Reading*>(info->client_data); }

[[noreturn]] void Fail(j_common_ptr info) { std::longjmp(ReadingOf(info).failed, 1); }

// A warning is damage the library would paper over (grey blocks for missing data, a made-up end):
// it refuses the file like an error. Trace messages are dropped; nothing goes to stderr.
void Report(j_common_ptr info, int level) {
    if (level < 0) Fail(info);
}

void Quiet(j_common_ptr) {}

void CountScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) Fail(info);
}

// What the library calls CMYK in a JPEG is stored inverted (255: no ink), as the image tools that
// write it do; each colour is its channel times the black one.
uint8_t Ink(uint8_t colour, uint8_t black) {
    const unsigned t = unsigned{colour} * black + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

void CmykToRgba(uint8_t* pixels, size_t count) {
    for (uint8_t* p = pixels; p != pixels + count * 4; p += 4) {
        p[0] = Ink(p[0], p[3]);
        p[1] = Ink(p[1], p[3]);
        p[2] = Ink(p[2], p[3]);
        p[3] = 255;
    }
}

// Reads the header, and with whole the picture, which must be width x height.
bool Run(Reading& r, bool whole) {
    if (setjmp(r.failed) != 0) return false;
    r.info.err = jpeg_std_error(&r.errors);
    r.errors.error_exit = &Fail;
    r.errors.emit_message = &Report;
    r.errors.output_message = &Quiet;
    r.info.client_data = &r;
    jpeg_create_decompress(&r.info);
    r.progress.progress_monitor = &CountScans;
    r.info.progress = &r.progress;
    jpeg_mem_src(&r.info, r.bytes, static_cast<unsigned long>(r.size));
    jpeg_read_header(&r.info, TRUE);
    if (!whole) {
        r.width = r.info.image_width;
        r.height = r.info.image_height;
        return true;
    }
    // Whole-picture buffers (a progressive picture keeps every coefficient) beyond this fail, as the
    // library here has no backing store to spill them to; the header alone never makes one.
    r.info.mem->max_memory_to_use = static_cast<long>(r.memoryLimit < LONG_MAX ? r.memoryLimit : LONG_MAX);
    const bool cmyk = r.info.jpeg_color_space == JCS_CMYK || r.info.jpeg_color_space == JCS_YCCK;
    r.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&r.info);
    if (r.info.output_width != r.width || r.info.output_height != r.height || r.info.output_components != 4)
        return false;
    const size_t rowBytes = size_t{r.width} * 4;
    r.pixels = static_cast<uint8_t*>(std::malloc(rowBytes * r.height));
    if (r.pixels == nullptr) return false;
    while (r.info.output_scanline < r.info.output_height) {
        JSAMPROW row = r.pixels + rowBytes * r.info.output_scanline;
        if (jpeg_read_scanlines(&r.info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&r.info);
    if (cmyk) CmykToRgba(r.pixels, size_t{r.width} * r.height);
    return true;
}

bool Read(Reading& r, bool whole) {
    if (r.bytes == nullptr || r.size == 0 || r.size > ULONG_MAX) return false;
    const bool read = Run(r, whole);
    jpeg_destroy_decompress(&r.info);
    if (!read) {
        std::free(r.pixels);
        r.pixels = nullptr;
    }
    return read;
}

void FreePixels(void* pixels) { std::free(pixels); }

}  // namespace

bool IsJpeg(const uint8_t* bytes, size_t size) {
    return bytes != nullptr && size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

bool ReadJpegSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height) {
    width = height = 0;
    Reading r;
    r.bytes = bytes;
    r.size = size;
    if (!Read(r, false) || r.width == 0 || r.height == 0) return false;
    width = r.width;
    height = r.height;
    return true;
}

bool DecodeJpeg(const uint8_t* bytes, size_t size, uint32_t width, uint32_t height, size_t memoryLimit,
                PixelBuffer& pixels) {
    pixels.clear();
    Reading r;
    r.bytes = bytes;
    r.size = size;
    r.memoryLimit = memoryLimit;
    r.width = width;
    r.height = height;
    if (width == 0 || height == 0 || !Read(r, true)) return false;
    pixels = PixelBuffer(r.pixels, size_t{width} * height * 4, &FreePixels);
    return true;
}

}  // namespace QRV::Platform
