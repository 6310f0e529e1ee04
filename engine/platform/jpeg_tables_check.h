#pragma once
// A check the image library's JPEG reader needs before it sees the bytes: it copies each Huffman
// table of a DHT segment into room for 256 codes without checking that the table's 16 code counts
// add up to no more, so a forged table writes thousands of bytes past its tables. In bytes that
// start as a JPEG does, every place where a DHT segment could be read (each 0xFF 0xC4 pair,
// whatever comes before it) is read here the way the library reads it.

#include <cstddef>
#include <cstdint>

namespace QRV::Platform {

// False when some DHT segment the bytes could hold has a table of more than 256 codes.
bool JpegTablesFit(const uint8_t* bytes, size_t size);

}  // namespace QRV::Platform
