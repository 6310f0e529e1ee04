#include "engine/platform/image_decoder.h"

#include "engine/platform/jpeg_decoder.h"
#include "engine/platform/png_chunks_check.h"
#include "engine/platform/png_decode_budget.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// The image library is compiled here, private to this file, with its memory drawn through the
// decode budget below: a compressed stream may claim far more bytes than its header's pixels need,
// and the library would otherwise grow its buffers until the stream ends.
namespace QRV::Platform::DecodeMemory {
void* Allocate(size_t size);
void* Reallocate(void* block, size_t size);
void Free(void* block);
}  // namespace QRV::Platform::DecodeMemory

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
// Only the formats the engine promises: JPEG goes through jpeg_decoder.h (this library's JPEG reader
// overruns its code tables on crafted data), and the rest it knows (PNM, PSD, GIF, HDR, PIC) are
// refused, their readers being fed nothing but hostile bytes here (the PNM one overflows on long
// numbers).
#define STBI_ONLY_PNG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STBI_MALLOC(size) QRV::Platform::DecodeMemory::Allocate(size)
#define STBI_REALLOC(block, size) QRV::Platform::DecodeMemory::Reallocate(block, size)
#define STBI_FREE(block) QRV::Platform::DecodeMemory::Free(block)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace QRV::Platform {

namespace DecodeMemory {

namespace {

// The bytes one decode may hold at once; counted only while a decode runs on this thread.
struct Budget {
    size_t limit = 0;
    size_t live = 0;
};
thread_local Budget* t_budget = nullptr;

// Each block carries its size in front, so that a free or a resize knows what it gives back.
constexpr size_t kHeader = alignof(std::max_align_t);

bool Take(size_t bytes) {
    if (t_budget == nullptr) return true;
    if (bytes > t_budget->limit - t_budget->live) return false;
    t_budget->live += bytes;
    return true;
}

void GiveBack(size_t bytes) {
    if (t_budget != nullptr) t_budget->live -= bytes < t_budget->live ? bytes : t_budget->live;
}

size_t SizeOf(void* block) {
    size_t size = 0;
    std::memcpy(&size, static_cast<unsigned char*>(block) - kHeader, sizeof size);
    return size;
}

}  // namespace

void* Allocate(size_t size) {
    if (size > SIZE_MAX - kHeader || !Take(size)) return nullptr;
    auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (raw == nullptr) {
        GiveBack(size);
        return nullptr;
    }
    std::memcpy(raw, &size, sizeof size);
    return raw + kHeader;
}

void* Reallocate(void* block, size_t size) {
    if (block == nullptr) return Allocate(size);
    const size_t old = SizeOf(block);
    if (size > SIZE_MAX - kHeader || (size > old && !Take(size - old))) return nullptr;
    auto* raw = static_cast<unsigned char*>(std::realloc(static_cast<unsigned char*>(block) - kHeader, size + kHeader));
    if (raw == nullptr) {
        if (size > old) GiveBack(size - old);
        return nullptr;
    }
    if (size < old) GiveBack(old - size);
    std::memcpy(raw, &size, sizeof size);
    return raw + kHeader;
}

void Free(void* block) {
    if (block == nullptr) return;
    GiveBack(SizeOf(block));
    std::free(static_cast<unsigned char*>(block) - kHeader);
}

// Counts every block the library takes on this thread until it goes out of scope.
class ScopedBudget {
public:
    explicit ScopedBudget(size_t limit) : budget{limit, 0}, outer(t_budget) { t_budget = &budget; }
    ~ScopedBudget() { t_budget = outer; }
    ScopedBudget(const ScopedBudget&) = delete;
    ScopedBudget& operator=(const ScopedBudget&) = delete;

private:
    Budget budget;
    Budget* outer;
};

}  // namespace DecodeMemory

namespace {

void FreeDecoded(void* pixels) { stbi_image_free(pixels); }

}  // namespace

size_t DecodeMemoryLimit(size_t fileSize, uint32_t width, uint32_t height) {
    return fileSize + uint64_t{width} * height * kDecodeBytesPerPixel + kDecodeMemorySlack;
}

bool ReadImageSize(const void* bytes, size_t size, uint32_t& width, uint32_t& height) {
    width = height = 0;
    if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
    if (IsJpeg(static_cast<const uint8_t*>(bytes), size)) {
        return ReadJpegSize(static_cast<const uint8_t*>(bytes), size, width, height);
    }
    // Before the library reads anything: its PNG reader copies an empty first IDAT chunk into room
    // it has not made.
    if (!PngDataChunksFit(static_cast<const uint8_t*>(bytes), size)) return false;
    int w = 0, h = 0, channels = 0;
    // Reading a header takes the library's small state and nothing that grows with the stream.
    const DecodeMemory::ScopedBudget budget(kDecodeMemorySlack);
    if (stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &w, &h, &channels) == 0 ||
        w <= 0 || h <= 0) {
        return false;
    }
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    return true;
}

// stb_image keeps its per-call settings thread-local and its global ones untouched here (the
// vertical flip stays off), and the decode budget is per thread, so concurrent decodes on
// different threads are safe.
bool DecodeImage(const void* bytes, size_t size, DecodedImage& out, uint32_t maxSide) {
    out = DecodedImage{};
    // The header first, so that a forged size cannot make us allocate gigabytes.
    uint32_t claimedWidth = 0, claimedHeight = 0;
    if (!ReadImageSize(bytes, size, claimedWidth, claimedHeight)) return false;
    const uint32_t side = maxSide == 0 || maxSide > kMaxImageSide ? kMaxImageSide : maxSide;
    if (claimedWidth > side || claimedHeight > side || uint64_t{claimedWidth} * claimedHeight > kMaxImagePixels) {
        return false;
    }

    // A PNG's budget follows its form; the other formats share one figure a pixel.
    size_t memoryLimit =
        PngDecodeMemoryLimit(static_cast<const uint8_t*>(bytes), size, claimedWidth, claimedHeight, kDecodeMemorySlack);
    if (memoryLimit == 0) memoryLimit = DecodeMemoryLimit(size, claimedWidth, claimedHeight);
    if (IsJpeg(static_cast<const uint8_t*>(bytes), size)) {
        if (!DecodeJpeg(static_cast<const uint8_t*>(bytes), size, claimedWidth, claimedHeight, memoryLimit,
                        out.pixels)) {
            return false;
        }
        out.width = claimedWidth;
        out.height = claimedHeight;
        return true;
    }

    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = nullptr;
    {
        const DecodeMemory::ScopedBudget budget(memoryLimit);
        pixels =
            stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &w, &h, &channels, 4);
    }
    if (pixels == nullptr) return false;
    // The decode reads the header again: it must be the one that was checked.
    if (static_cast<uint32_t>(w) != claimedWidth || static_cast<uint32_t>(h) != claimedHeight) {
        stbi_image_free(pixels);
        return false;
    }
    out.width = claimedWidth;
    out.height = claimedHeight;
    out.pixels = PixelBuffer(pixels, size_t{out.width} * out.height * 4, &FreeDecoded);
    return true;
}

}  // namespace QRV::Platform
