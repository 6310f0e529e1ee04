#pragma once
// Tiny images encoded in memory, for the decoder and texture tests.

#include <stb/stb_image_write.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace QRV::TestImages {

enum class Format { Png, Bmp, Tga, Jpeg };

inline void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// rgba holds width * height * 4 bytes, top row first. BMP and JPEG drop alpha.
inline std::vector<uint8_t> Encode(Format format, int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    switch (format) {
        case Format::Png: stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4); break;
        case Format::Bmp: stbi_write_bmp_to_func(Append, &out, width, height, 4, rgba.data()); break;
        case Format::Tga: stbi_write_tga_to_func(Append, &out, width, height, 4, rgba.data()); break;
        case Format::Jpeg: stbi_write_jpg_to_func(Append, &out, width, height, 4, rgba.data(), 100); break;
    }
    return out;
}

// A width x height image filled with one colour.
inline std::vector<uint8_t> SolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    return Encode(Format::Png, width, height, rgba);
}

// Appends bytes one by one (a range insert of a short list trips the compiler's bounds check).
inline void Put(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes) {
    for (uint8_t byte : bytes) out.push_back(byte);
}

inline void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// One PNG chunk: its length, type, data and check value.
inline void PutPngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBe32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A PNG's signature and header chunk: the size, then depth, colour, compression, filter, interlace.
inline std::vector<uint8_t> PngWithHeader(uint32_t width, uint32_t height, std::initializer_list<uint8_t> form) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, width);
    PutBe32(header, height);
    Put(header, form);
    PutPngChunk(png, "IHDR", header);
    return png;
}

// A real 1-bit grey PNG of that size, every pixel black: a few kilobytes for millions of pixels.
inline std::vector<uint8_t> OneBitPng(uint32_t width, uint32_t height) {
    // Depth 1, grey, deflate, no filter choice, plain.
    std::vector<uint8_t> png = PngWithHeader(width, height, {1, 0, 0, 0, 0});
    const std::vector<uint8_t> rows(static_cast<size_t>(height) * (1 + (width + 7) / 8), 0);
    uLongf packed = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> data(packed);
    compress2(data.data(), &packed, rows.data(), static_cast<uLong>(rows.size()), 9);
    data.resize(packed);
    PutPngChunk(png, "IDAT", data);
    PutPngChunk(png, "IEND", {});
    return png;
}

// A PNG of that size whose one IDAT chunk inflates to streamBytes zero bytes (every row filter 0,
// every pixel 0), packed as it goes: a few kilobytes can hold gigabytes. Any depth and colour
// type (a palette gets one black entry); interlaced pictures use the seven-pass order.
inline std::vector<uint8_t> ZeroStreamPng(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour,
                                          bool interlaced, uint64_t streamBytes) {
    std::vector<uint8_t> png =
        PngWithHeader(width, height, {depth, colour, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
    if (colour == 3) PutPngChunk(png, "PLTE", {0, 0, 0});

    z_stream stream{};
    deflateInit(&stream, 9);
    const std::vector<uint8_t> zeros(1 << 16, 0);
    std::vector<uint8_t> packed;
    std::vector<uint8_t> buffer(1 << 16);
    uint64_t left = streamBytes;
    int flush = Z_NO_FLUSH;
    do {
        const uint64_t piece = left < zeros.size() ? left : zeros.size();
        left -= piece;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(piece);
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            packed.insert(packed.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    PutPngChunk(png, "IDAT", packed);
    PutPngChunk(png, "IEND", {});
    return png;
}

// Calls image(w, h) for the picture as one image, or for each non-empty pass of an interlaced
// picture's seven, in their order.
template <typename Image>
void ForEachPngImage(uint32_t width, uint32_t height, bool interlaced, Image image) {
    if (!interlaced) {
        image(width, height);
        return;
    }
    const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) {
        const uint32_t w = width > p[0] ? (width - p[0] + p[2] - 1) / p[2] : 0;
        const uint32_t h = height > p[1] ? (height - p[1] + p[3] - 1) / p[3] : 0;
        if (w != 0 && h != 0) image(w, h);
    }
}

// The bytes a picture's rows take before packing (one filter byte a row), in the seven passes of
// an interlaced picture or as one.
inline uint64_t PngRowBytes(uint32_t width, uint32_t height, uint32_t bitsPerPixel, bool interlaced) {
    uint64_t total = 0;
    ForEachPngImage(width, height, interlaced,
                    [&](uint32_t w, uint32_t h) { total += uint64_t{h} * (1 + (uint64_t{w} * bitsPerPixel + 7) / 8); });
    return total;
}

// A whole PNG of random samples (it hardly packs: the file is about as large as its rows), its data
// cut into IDAT chunks of 8 KiB as encoders do. Colour 3 (palette) gets a palette of 256 greys.
inline std::vector<uint8_t> NoisePng(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour, bool interlaced) {
    const uint32_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    std::vector<uint8_t> rows;
    rows.reserve(PngRowBytes(width, height, channels * depth, interlaced));
    uint32_t state = 12345;
    ForEachPngImage(width, height, interlaced, [&](uint32_t w, uint32_t h) {
        const uint64_t rowBytes = (uint64_t{w} * channels * depth + 7) / 8;
        for (uint32_t y = 0; y < h; ++y) {
            rows.push_back(0);  // no filter
            for (uint64_t i = 0; i < rowBytes; ++i) {
                state = state * 1664525u + 1013904223u;
                rows.push_back(static_cast<uint8_t>(state >> 24));
            }
        }
    });
    std::vector<uint8_t> png =
        PngWithHeader(width, height, {depth, colour, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
    if (colour == 3) {
        std::vector<uint8_t> palette;
        for (int i = 0; i < 256; ++i)
            Put(palette, {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)});
        PutPngChunk(png, "PLTE", palette);
    }
    uLongf packed = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> data(packed);
    compress2(data.data(), &packed, rows.data(), static_cast<uLong>(rows.size()), 1);
    data.resize(packed);
    for (size_t at = 0; at < data.size(); at += 8192) {
        const size_t end = data.size() - at < 8192 ? data.size() : at + 8192;
        PutPngChunk(png, "IDAT",
                    std::vector<uint8_t>(data.begin() + static_cast<ptrdiff_t>(at),
                                         data.begin() + static_cast<ptrdiff_t>(end)));
    }
    PutPngChunk(png, "IEND", {});
    return png;
}

// Headers of other formats claiming width x height, followed by a few bytes of pixels: the image
// library reads what is missing as zeros.
inline std::vector<uint8_t> ClaimingBmp(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {'B', 'M'};
    const auto le32 = [&](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
    };
    le32(70);
    le32(0);
    le32(54);
    le32(40);
    le32(width);
    le32(height);
    Put(out, {1, 0, 24, 0});  // one plane, 24 bits
    for (int i = 0; i < 6; ++i) le32(0);
    out.resize(70, 0x7F);
    return out;
}

inline std::vector<uint8_t> ClaimingTga(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put(out, {static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(height),
              static_cast<uint8_t>(height >> 8), 24, 0});
    out.resize(70, 0x7F);
    return out;
}

inline std::vector<uint8_t> ClaimingPnm(uint32_t width, uint32_t height) {
    const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    out.resize(70, 0x7F);
    return out;
}

inline std::vector<uint8_t> ClaimingPsd(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3};
    PutBe32(out, height);
    PutBe32(out, width);
    Put(out, {0, 8, 0, 3});  // 8 bits, RGB
    PutBe32(out, 0);
    PutBe32(out, 0);
    PutBe32(out, 0);
    Put(out, {0, 0});  // raw
    out.resize(70, 0x7F);
    return out;
}

}  // namespace QRV::TestImages
