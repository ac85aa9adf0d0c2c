#pragma once
// Software decoding of PVRTC (version 1) data, 2 and 4 bits per pixel, into RGBA8888.

#include <cstdint>

namespace sg {

// Decodes width x height pixels (power-of-two data of at least 2 x 2 blocks, blocks in twiddled
// order) into out, width * height * 4 bytes.
void decodePvrtc(const uint8_t* in, uint8_t* out, int width, int height, bool twoBitsPerPixel);

// The bytes of one PVRTC level of that size.
uint32_t pvrtcLevelBytes(int width, int height, bool twoBitsPerPixel);

}  // namespace sg
