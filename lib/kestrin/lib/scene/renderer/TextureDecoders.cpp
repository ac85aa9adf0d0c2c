#include "renderer/TextureDecoders.h"

#include <algorithm>
#include <cstring>

namespace sg {

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | (uint64_t(le32(p + 4)) << 32); }
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

struct Rgba {
    uint8_t c[4];
};

// Alpha of each of the 16 texels from the alpha block of mode 3 or 5.
void decodeAlpha(const uint8_t* block, int mode, uint8_t alpha[16]) {
    uint64_t bits = le64(block);
    if (mode == kBlockExplicitAlpha) {
        for (int i = 0; i < 16; ++i) alpha[i] = static_cast<uint8_t>(((bits >> (4 * i)) & 0xF) * 17);
        return;
    }
    int a0 = static_cast<int>(bits & 0xFF);
    int a1 = static_cast<int>((bits >> 8) & 0xFF);
    int palette[8] = {a0, a1, 0, 0, 0, 0, 0, 0};
    if (a0 > a1) {
        for (int k = 1; k <= 6; ++k) palette[k + 1] = ((7 - k) * a0 + k * a1) / 7;
    } else {
        for (int k = 1; k <= 4; ++k) palette[k + 1] = ((5 - k) * a0 + k * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    for (int i = 0; i < 16; ++i) alpha[i] = static_cast<uint8_t>(palette[(bits >> (16 + 3 * i)) & 7]);
}

using PaletteFn = void (*)(const uint8_t* colourBlock, int mode, Rgba palette[4]);

void s3tcPalette(const uint8_t* block, int mode, Rgba p[4]) {
    uint16_t c0 = le16(block), c1 = le16(block + 2);
    auto expand = [](uint16_t c, Rgba& out, uint8_t a) {
        int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
        out.c[0] = static_cast<uint8_t>(r5 << 3);
        out.c[1] = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
        out.c[2] = static_cast<uint8_t>(b5 << 3);
        out.c[3] = a;
    };
    uint8_t a = mode == kBlockColourOnly ? 255 : 0;
    expand(c0, p[0], a);
    expand(c1, p[1], a);
    if (mode == kBlockColourOnly && c0 <= c1) {
        for (int ch = 0; ch < 4; ++ch) {
            p[2].c[ch] = static_cast<uint8_t>((p[0].c[ch] + p[1].c[ch]) >> 1);
            p[3].c[ch] = 0;
        }
    } else {
        for (int ch = 0; ch < 4; ++ch) {
            p[2].c[ch] = static_cast<uint8_t>(((2 * p[0].c[ch] + p[1].c[ch]) * 21) >> 6);
            p[3].c[ch] = static_cast<uint8_t>(((p[0].c[ch] + 2 * p[1].c[ch]) * 21) >> 6);
        }
    }
}

void atcPalette(const uint8_t* block, int mode, Rgba p[4]) {
    uint16_t c0 = le16(block), c1 = le16(block + 2);
    uint8_t a = mode == kBlockColourOnly ? 255 : 0;
    Rgba col0, col1;
    col0.c[0] = static_cast<uint8_t>((c0 & 31) << 3);
    col0.c[1] = static_cast<uint8_t>((((c0 >> 4) & 63) << 2) | ((c0 >> 8) & 3));
    col0.c[2] = static_cast<uint8_t>(((c0 >> 10) & 31) << 3);
    col0.c[3] = a;
    int g6 = (c1 >> 5) & 63;
    col1.c[0] = static_cast<uint8_t>((c1 & 31) << 3);
    col1.c[1] = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
    col1.c[2] = static_cast<uint8_t>(((c1 >> 11) & 31) << 3);
    col1.c[3] = a;
    if (c0 & 0x8000) {
        p[0] = Rgba{{0, 0, 0, 0}};
        for (int ch = 0; ch < 4; ++ch)
            p[1].c[ch] = static_cast<uint8_t>(col0.c[ch] - (col1.c[ch] >> 2));
        p[1].c[0] &= 0xFE;
        p[2] = col0;
        p[3] = col1;
    } else {
        p[0] = col0;
        for (int ch = 0; ch < 4; ++ch) {
            p[1].c[ch] = static_cast<uint8_t>(((2 * col0.c[ch] + col1.c[ch]) * 21) >> 6);
            p[2].c[ch] = static_cast<uint8_t>(((col0.c[ch] + 2 * col1.c[ch]) * 21) >> 6);
        }
        p[3] = col1;
    }
}

void decodeBlocks(const uint8_t* in, uint8_t* out, int width, int height, int mode, PaletteFn palette) {
    if (!in || !out || width <= 0 || height <= 0) return;
    if (mode != kBlockColourOnly && mode != kBlockExplicitAlpha && mode != kBlockInterpolatedAlpha)
        return;
    const int blockBytes = mode == kBlockColourOnly ? 8 : 16;
    const int across = width / 4, down = height / 4;
    // Data is laid out with a block for every started column; only whole blocks are written.
    const int stride = (width + 3) / 4;
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx) {
            const uint8_t* block = in + (static_cast<size_t>(by) * stride + bx) * blockBytes;
            uint8_t alpha[16];
            const uint8_t* colour = block;
            if (mode != kBlockColourOnly) {
                decodeAlpha(block, mode, alpha);
                colour = block + 8;
            }
            Rgba pal[4];
            palette(colour, mode, pal);
            uint32_t indices = le32(colour + 4);
            for (int i = 0; i < 16; ++i) {
                Rgba px = pal[(indices >> (2 * i)) & 3];
                if (mode != kBlockColourOnly) px.c[3] = alpha[i];
                int x = bx * 4 + (i & 3), y = by * 4 + (i >> 2);
                uint8_t* dst = out + (static_cast<size_t>(y) * width + x) * 4;
                std::memcpy(dst, px.c, 4);
            }
        }
    }
}

const int kEtcModifiers[8][2] = {{2, 8},   {5, 17},  {9, 29},  {13, 42},
                                 {18, 60}, {24, 80}, {33, 106}, {47, 183}};

uint8_t clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// One ETC1 block into 16 RGB pixels, row-major.
void decodeEtc1Block(const uint8_t* b, uint8_t rgb[16][3]) {
    uint32_t high = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    uint32_t low = (uint32_t(b[4]) << 24) | (uint32_t(b[5]) << 16) | (uint32_t(b[6]) << 8) | b[7];
    bool diff = (high >> 1) & 1;
    bool flip = high & 1;
    int base[2][3];
    if (diff) {
        for (int ch = 0; ch < 3; ++ch) {
            int c5 = (high >> (27 - 8 * ch)) & 31;
            int d = (high >> (24 - 8 * ch)) & 7;
            if (d >= 4) d -= 8;
            int c5b = (c5 + d) & 31;
            base[0][ch] = (c5 << 3) | (c5 >> 2);
            base[1][ch] = (c5b << 3) | (c5b >> 2);
        }
    } else {
        for (int ch = 0; ch < 3; ++ch) {
            int c1 = (high >> (28 - 8 * ch)) & 15;
            int c2 = (high >> (24 - 8 * ch)) & 15;
            base[0][ch] = (c1 << 4) | c1;
            base[1][ch] = (c2 << 4) | c2;
        }
    }
    int table[2] = {static_cast<int>((high >> 5) & 7), static_cast<int>((high >> 2) & 7)};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            int bit = x * 4 + y;
            int idx = (((low >> (16 + bit)) & 1) << 1) | ((low >> bit) & 1);
            int sub = flip ? (y >= 2) : (x >= 2);
            int mod = kEtcModifiers[table[sub]][idx & 1];
            if (idx & 2) mod = -mod;
            for (int ch = 0; ch < 3; ++ch) rgb[y * 4 + x][ch] = clamp255(base[sub][ch] + mod);
        }
    }
}

}  // namespace

void decodeS3tcImage(const uint8_t* in, uint8_t* out, int width, int height, int mode) {
    decodeBlocks(in, out, width, height, mode, s3tcPalette);
}

void decodeAtcImage(const uint8_t* in, uint8_t* out, int width, int height, int mode) {
    decodeBlocks(in, out, width, height, mode, atcPalette);
}

int decodeEtc1Image(const uint8_t* in, uint8_t* out, int width, int height, int pixelSize, int stride) {
    if (pixelSize != 2 && pixelSize != 3) return -1;
    const int paddedWidth = (width + 3) & ~3;
    const int paddedHeight = (height + 3) & ~3;
    if (paddedHeight <= 0 || paddedWidth <= 0) return 0;
    uint8_t block[16][3];
    for (int y = 0; y < paddedHeight; y += 4) {
        for (int x = 0; x < paddedWidth; x += 4) {
            decodeEtc1Block(in, block);
            in += 8;
            int rows = std::min(4, height - y), cols = std::min(4, width - x);
            for (int r = 0; r < rows; ++r) {
                uint8_t* dst = out + static_cast<size_t>(y + r) * stride + static_cast<size_t>(x) * pixelSize;
                for (int c = 0; c < cols; ++c) {
                    const uint8_t* px = block[r * 4 + c];
                    if (pixelSize == 3) {
                        dst[0] = px[0];
                        dst[1] = px[1];
                        dst[2] = px[2];
                        dst += 3;
                    } else {
                        dst[0] = static_cast<uint8_t>(((px[1] >> 2) << 5) | (px[2] >> 3));
                        dst[1] = static_cast<uint8_t>((px[0] & 0xF8) | (px[1] >> 5));
                        dst += 2;
                    }
                }
            }
        }
    }
    return 0;
}

bool isValidPkmHeader(const uint8_t* header) {
    if (!header || std::memcmp(header, "PKM 10", 6) != 0) return false;
    if (be16(header + 6) != 0) return false;
    int paddedW = be16(header + 8), paddedH = be16(header + 10);
    int w = be16(header + 12), h = be16(header + 14);
    return paddedW >= w && paddedW - w < 4 && paddedH >= h && paddedH - h < 4;
}

uint16_t pkmWidth(const uint8_t* header) { return be16(header + 12); }
uint16_t pkmHeight(const uint8_t* header) { return be16(header + 14); }

}  // namespace sg
