#pragma once
// Software decoding of PVRTC-compressed pixels (4 and 2 bits per pixel) into RGBA8888, for GPUs
// that cannot sample PVRTC.

#include <cstddef>
#include <cstdint>

namespace sg {

struct PvrtcDecompressor {
    // Writes width x height RGBA8888 pixels (rows from the top, tightly packed) into out, which
    // the caller sizes. The blocks (4 x 4 pixels, or 8 x 4 in two-bit mode, 8 bytes each, in
    // twiddled order) cover the image, at least two in each direction. False, with nothing
    // written, when the length is below levelBytes.
    static bool decompress(const unsigned char* data, std::size_t length, int width, int height, unsigned char* out,
                           bool twoBitMode);

    // The index of block (x, y) in the twiddled block order of a blocksX x blocksY image.
    static uint64_t twiddledIndex(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY);

    // The bytes one level of that size needs: up to the last block in twiddled order.
    static uint64_t levelBytes(int width, int height, bool twoBitMode);
};

}  // namespace sg
