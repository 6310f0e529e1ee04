/*
 * Packs a byte buffer into the qrvlzo form: a 10-byte header holding the tag and the plain size,
 * followed directly by the LZO1X-1 output.
 */
#include "tools/content_builder/sound/qrvlzo_writer.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include <lzo/lzo1x.h>

namespace ContentBuilder {

std::vector<uint8_t> CompressQrvlzo(std::span<const uint8_t> plain) {
    // Size is checked before the cast below, so the 32-bit header field always holds the exact
    // length.
    if (plain.empty()) throw std::invalid_argument("qrvlzo cannot hold an empty file");
    if (plain.size() > std::numeric_limits<uint32_t>::max()) throw std::invalid_argument("file too large for qrvlzo");
    if (lzo_init() != LZO_E_OK) throw std::runtime_error("lzo_init failed");

    constexpr size_t kHeader = 10;
    // Worst-case LZO1X output for incompressible input.
    const size_t bound = plain.size() + plain.size() / 16 + 64 + 3;
    std::vector<uint8_t> out(kHeader + bound);
    std::memcpy(out.data(), "qrvlzo", 6);
    const auto size = static_cast<uint32_t>(plain.size());
    // The size is stored least significant byte first: 70000 (0x11170) is written as 70 11 01 00.
    for (int i = 0; i < 4; ++i) out[6 + i] = static_cast<uint8_t>(size >> (8 * i));

    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    lzo_uint packed = 0;
    if (lzo1x_1_compress(plain.data(), plain.size(), out.data() + kHeader, &packed, work.data()) != LZO_E_OK)
        throw std::runtime_error("lzo1x_1_compress failed");
    // Trims the buffer to the header plus the bytes LZO actually produced.
    out.resize(kHeader + packed);
    return out;
}

}  // namespace ContentBuilder
