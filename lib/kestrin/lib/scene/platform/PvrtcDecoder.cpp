#include "platform/PvrtcDecoder.h"

#include <algorithm>
#include <vector>

namespace sg {

namespace {

struct Colour {
    int r, g, b, a;  // 8 bits each
};

struct Block {
    uint32_t modulation;
    uint32_t colours;
};

int expand5(int v) { return (v << 3) | (v >> 2); }
int expand4(int v) { return (v << 4) | v; }

// Colour A (high half of the colour word) or colour B (low half, its bit 0 being the mode bit).
Colour unpack(uint32_t colours, bool isA) {
    const uint32_t v = isA ? colours >> 16 : colours & 0xFFFF;
    Colour c{};
    if (v & 0x8000) {  // opaque
        c.r = expand5((v >> 10) & 31);
        c.g = expand5((v >> 5) & 31);
        c.b = isA ? expand5(v & 31) : expand5(((v >> 1) & 15) << 1 | ((v >> 4) & 1));
        c.a = 255;
    } else {  // translucent: 3-bit alpha and 4-bit channels
        c.a = expand4(((v >> 12) & 7) << 1);
        c.r = expand4((v >> 8) & 15);
        c.g = expand4((v >> 4) & 15);
        c.b = isA ? expand4(v & 15) : expand4(((v >> 1) & 7) << 1 | ((v >> 3) & 1));
    }
    return c;
}

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Position of block (x, y) in the twiddled order: y bits below x bits, then the rest of the
// longer side.
uint32_t twiddle(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY) {
    const uint32_t minimum = std::min(blocksX, blocksY);
    uint32_t result = 0, shift = 0;
    for (uint32_t bit = 1; bit < minimum; bit <<= 1, shift += 2) {
        if (y & bit) result |= 1u << shift;
        if (x & bit) result |= 2u << shift;
    }
    const uint32_t rest = blocksX > blocksY ? x : y;
    result |= (rest / minimum) << shift;
    return result;
}

bool isPowerOfTwo(uint32_t v) { return v && !(v & (v - 1)); }

}  // namespace

uint32_t pvrtcLevelBytes(int width, int height, bool twoBitsPerPixel) {
    const uint32_t blocksX = std::max<uint32_t>(uint32_t(width) / (twoBitsPerPixel ? 8 : 4), 2);
    const uint32_t blocksY = std::max<uint32_t>(uint32_t(height) / 4, 2);
    return blocksX * blocksY * 8;
}

void decodePvrtc(const uint8_t* in, uint8_t* out, int width, int height, bool twoBitsPerPixel) {
    if (!in || !out || width <= 0 || height <= 0) return;
    const int blockW = twoBitsPerPixel ? 8 : 4, blockH = 4;
    uint32_t blocksX = std::max<uint32_t>(uint32_t(width) / blockW, 2);
    uint32_t blocksY = std::max<uint32_t>(uint32_t(height) / blockH, 2);
    // The format needs power-of-two block counts; round up as the data is laid out.
    while (!isPowerOfTwo(blocksX)) ++blocksX;
    while (!isPowerOfTwo(blocksY)) ++blocksY;

    std::vector<Block> blocks(size_t(blocksX) * blocksY);
    std::vector<Colour> colourA(blocks.size()), colourB(blocks.size());
    for (uint32_t by = 0; by < blocksY; ++by) {
        for (uint32_t bx = 0; bx < blocksX; ++bx) {
            const uint8_t* p = in + size_t(twiddle(bx, by, blocksX, blocksY)) * 8;
            const size_t i = size_t(by) * blocksX + bx;
            blocks[i] = {le32(p), le32(p + 4)};
            colourA[i] = unpack(blocks[i].colours, true);
            colourB[i] = unpack(blocks[i].colours, false);
        }
    }

    // Modulation weight (0..8) of each pixel, and whether it punches through.
    const int fullW = int(blocksX) * blockW, fullH = int(blocksY) * blockH;
    std::vector<int> weight(size_t(fullW) * fullH, 0);
    std::vector<uint8_t> punch(weight.size(), 0);
    static const int kWeights[4] = {0, 3, 5, 8};
    for (int y = 0; y < fullH; ++y) {
        for (int x = 0; x < fullW; ++x) {
            const Block& block = blocks[size_t(y / blockH) * blocksX + size_t(x / blockW)];
            const bool mode = block.colours & 1;
            const int px = x % blockW, py = y % blockH;
            int w;
            if (!twoBitsPerPixel) {
                const int v = (block.modulation >> (2 * (py * 4 + px))) & 3;
                if (mode) {
                    w = v == 0 ? 0 : (v == 3 ? 8 : 4);
                    punch[size_t(y) * fullW + x] = v == 2;
                } else {
                    w = kWeights[v];
                }
            } else if (!mode) {
                w = ((block.modulation >> (py * 8 + px)) & 1) ? 8 : 0;
            } else {
                w = -1;  // stored or interpolated below
                if (((px ^ py) & 1) == 0) {
                    const int index = (py * 8 + px) / 2;
                    w = kWeights[(block.modulation >> (2 * index)) & 3];
                }
            }
            weight[size_t(y) * fullW + x] = w;
        }
    }
    if (twoBitsPerPixel) {
        // Pixels between the stored samples take the average of their four neighbours.
        for (int y = 0; y < fullH; ++y) {
            for (int x = 0; x < fullW; ++x) {
                int& w = weight[size_t(y) * fullW + x];
                if (w >= 0) continue;
                auto at = [&](int xx, int yy) {
                    xx = (xx + fullW) % fullW;
                    yy = (yy + fullH) % fullH;
                    const int v = weight[size_t(yy) * fullW + xx];
                    return v < 0 ? 0 : v;
                };
                w = (at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) + 2) / 4;
            }
        }
    }

    // Colours A and B are upscaled bilinearly from the block centres (wrapping at the edges).
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int gx = x - blockW / 2, gy = y - blockH / 2;
            const int bx0 = (gx >= 0 ? gx / blockW : (gx - blockW + 1) / blockW);
            const int by0 = (gy >= 0 ? gy / blockH : (gy - blockH + 1) / blockH);
            const int fx = gx - bx0 * blockW, fy = gy - by0 * blockH;  // 0..blockW-1, 0..blockH-1
            auto index = [&](int bx, int by) {
                bx = (bx % int(blocksX) + int(blocksX)) % int(blocksX);
                by = (by % int(blocksY) + int(blocksY)) % int(blocksY);
                return size_t(by) * blocksX + size_t(bx);
            };
            const size_t i00 = index(bx0, by0), i10 = index(bx0 + 1, by0), i01 = index(bx0, by0 + 1),
                         i11 = index(bx0 + 1, by0 + 1);
            const int area = blockW * blockH;
            const int w00 = (blockW - fx) * (blockH - fy), w10 = fx * (blockH - fy), w01 = (blockW - fx) * fy,
                      w11 = fx * fy;
            auto bilinear = [&](const std::vector<Colour>& c, int Colour::*channel) {
                return (c[i00].*channel * w00 + c[i10].*channel * w10 + c[i01].*channel * w01 +
                        c[i11].*channel * w11 + area / 2) /
                       area;
            };
            const size_t pixel = size_t(y) * fullW + x;
            const int w = weight[pixel];
            uint8_t* dst = out + (size_t(y) * width + x) * 4;
            int Colour::*channels[4] = {&Colour::r, &Colour::g, &Colour::b, &Colour::a};
            for (int ch = 0; ch < 4; ++ch) {
                const int a = bilinear(colourA, channels[ch]), b = bilinear(colourB, channels[ch]);
                dst[ch] = static_cast<uint8_t>((a * (8 - w) + b * w + 4) / 8);
            }
            if (punch[pixel]) dst[3] = 0;
        }
    }
}

}  // namespace sg
