#pragma once
// Software decoders for compressed texture blocks the GPU cannot sample (S3TC, ATC, ETC1),
// and the PKM container header of ETC1 data.

#include <cstdint>

namespace sg {

// Block kinds of the S3TC and ATC decoders.
enum TextureBlockMode : int {
    kBlockColourOnly = 1,      // DXT1, ATC RGB
    kBlockExplicitAlpha = 3,   // DXT3, ATC explicit alpha
    kBlockInterpolatedAlpha = 5 // DXT5, ATC interpolated alpha
};

// Whole 4x4 blocks into RGBA pixels (rows width pixels apart); partial blocks are not written.
void decodeS3tcImage(const uint8_t* in, uint8_t* out, int width, int height, int mode);
void decodeAtcImage(const uint8_t* in, uint8_t* out, int width, int height, int mode);
// ETC1 blocks into RGB888 (pixelSize 3) or RGB565 (pixelSize 2) rows stride bytes apart.
// 0, or -1 for another pixel size.
int decodeEtc1Image(const uint8_t* in, uint8_t* out, int width, int height, int pixelSize,
                    int stride);

constexpr int kPkmHeaderSize = 16;
// Needs the 16 header bytes.
bool isValidPkmHeader(const uint8_t* header);
uint16_t pkmWidth(const uint8_t* header);
uint16_t pkmHeight(const uint8_t* header);

}  // namespace sg
