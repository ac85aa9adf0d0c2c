#include "base/PvrtcDecompressor.h"

#include <algorithm>
#include <vector>

namespace sg {

namespace {

// A colour at 5 bits per channel and 4 bits of alpha (scaled up during interpolation).
struct Colour {
    int r = 0, g = 0, b = 0, a = 0;
};

inline int expand4To5(int v) { return (v << 1) | (v >> 3); }
inline int expand3To5(int v) { return (v << 2) | (v >> 1); }

// Colour B: the high half of the colour word.
Colour colourB(uint32_t word) {
    Colour c;
    if (word & 0x80000000u) {
        c.r = (word >> 26) & 0x1F;
        c.g = (word >> 21) & 0x1F;
        c.b = (word >> 16) & 0x1F;
        c.a = 0xF;
    } else {
        c.a = ((word >> 28) & 0x7) << 1;
        c.r = expand4To5((word >> 24) & 0xF);
        c.g = expand4To5((word >> 20) & 0xF);
        c.b = expand4To5((word >> 16) & 0xF);
    }
    return c;
}

// Colour A: the low half, one bit less of blue; bit 0 is the block's mode.
Colour colourA(uint32_t word) {
    Colour c;
    if (word & 0x8000u) {
        c.r = (word >> 10) & 0x1F;
        c.g = (word >> 5) & 0x1F;
        c.b = expand4To5((word >> 1) & 0xF);
        c.a = 0xF;
    } else {
        c.a = ((word >> 12) & 0x7) << 1;
        c.r = expand4To5((word >> 8) & 0xF);
        c.g = expand4To5((word >> 4) & 0xF);
        c.b = expand3To5((word >> 1) & 0x7);
    }
    return c;
}

inline uint32_t readWord(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline int wrap(int v, int n) { return ((v % n) + n) % n; }

const int kWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThrough = -1;  // weight 4 and transparent

}  // namespace

uint64_t PvrtcDecompressor::twiddledIndex(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY) {
    const uint64_t smaller = std::min(blocksX, blocksY);
    uint64_t index = 0;
    uint32_t bit = 0;
    for (; (uint64_t(1) << bit) < smaller; ++bit) {
        index |= uint64_t((y >> bit) & 1u) << (2 * bit);
        index |= uint64_t((x >> bit) & 1u) << (2 * bit + 1);
    }
    const uint64_t rest = blocksX > blocksY ? (x >> bit) : (y >> bit);
    return index | (rest << (2 * bit));
}

namespace {

// Blocks across and down: every pixel covered, at least two each way.
uint32_t blocksAcross(int width, bool twoBitMode) {
    const uint32_t blockW = twoBitMode ? 8 : 4;
    return std::max<uint32_t>((uint32_t(width) + blockW - 1) / blockW, 2);
}

uint32_t blocksDown(int height) { return std::max<uint32_t>((uint32_t(height) + 3) / 4, 2); }

}  // namespace

uint64_t PvrtcDecompressor::levelBytes(int width, int height, bool twoBitMode) {
    if (width <= 0 || height <= 0) return 0;
    const uint32_t blocksX = blocksAcross(width, twoBitMode);
    const uint32_t blocksY = blocksDown(height);
    // The twiddled index grows with x and with y: the last block lies furthest.
    return (twiddledIndex(blocksX - 1, blocksY - 1, blocksX, blocksY) + 1) * 8;
}

bool PvrtcDecompressor::decompress(const unsigned char* data, std::size_t length, int width, int height,
                                   unsigned char* out, bool twoBitMode) {
    if (!data || !out || width <= 0 || height <= 0 || length < levelBytes(width, height, twoBitMode)) return false;
    const int blockW = twoBitMode ? 8 : 4;
    const int blockH = 4;
    const int blocksX = int(blocksAcross(width, twoBitMode));
    const int blocksY = int(blocksDown(height));
    const int fullW = blocksX * blockW;
    const int fullH = blocksY * blockH;

    // Per block: the two colours.
    const size_t blockCount = size_t(blocksX) * size_t(blocksY);
    std::vector<Colour> colours(blockCount * 2);
    // Per pixel of the padded image: the modulation weight in eighths (or kPunchThrough), or
    // -2 while a two-bit-mode pixel still waits for its interpolated value.
    std::vector<int8_t> weights(size_t(fullW) * size_t(fullH), 0);
    // Two-bit interpolated blocks: 1 averages all four neighbours, 2 left and right, 3 up and down.
    std::vector<uint8_t> fillModes(blockCount, 0);

    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            const size_t block = size_t(by) * blocksX + bx;
            const unsigned char* p = data + size_t(twiddledIndex(bx, by, blocksX, blocksY)) * 8;
            uint32_t modulation = readWord(p);
            const uint32_t colour = readWord(p + 4);
            colours[block * 2] = colourA(colour);
            colours[block * 2 + 1] = colourB(colour);
            const bool mode = colour & 1u;
            auto weightAt = [&](int px, int py) -> int8_t& {
                return weights[size_t(by * blockH + py) * fullW + size_t(bx * blockW + px)];
            };
            if (!twoBitMode) {
                for (int py = 0; py < 4; ++py) {
                    for (int px = 0; px < 4; ++px) {
                        const int value = (modulation >> (2 * (py * 4 + px))) & 3;
                        int weight = kWeights[value];
                        if (mode) weight = value == 0 ? 0 : value == 3 ? 8 : value == 2 ? kPunchThrough : 4;
                        weightAt(px, py) = static_cast<int8_t>(weight);
                    }
                }
            } else if (!mode) {
                // One bit per pixel: colour A or colour B.
                for (int py = 0; py < 4; ++py)
                    for (int px = 0; px < 8; ++px) weightAt(px, py) = (modulation >> (py * 8 + px)) & 1 ? 8 : 0;
            } else {
                // Two bits for every other pixel in a checkerboard; the low bits of the first and
                // of the eleventh stored value choose how the others are filled in.
                if (modulation & 1u) {
                    fillModes[block] = (modulation & (1u << 20)) ? 3 : 2;
                    if (modulation & (1u << 21)) modulation |= (1u << 20);
                    else modulation &= ~(1u << 20);
                } else {
                    fillModes[block] = 1;
                }
                if (modulation & 2u) modulation |= 1u;
                else modulation &= ~1u;
                int stored = 0;
                for (int py = 0; py < 4; ++py) {
                    for (int px = 0; px < 8; ++px) {
                        if (((px ^ py) & 1) == 0) {
                            weightAt(px, py) = static_cast<int8_t>(kWeights[(modulation >> (2 * stored)) & 3]);
                            ++stored;
                        } else {
                            weightAt(px, py) = -2;
                        }
                    }
                }
            }
        }
    }

    if (twoBitMode) {
        auto stored = [&](int x, int y) { return int(weights[size_t(wrap(y, fullH)) * fullW + size_t(wrap(x, fullW))]); };
        // Every missing pixel has stored neighbours only (the checkerboard), so one pass suffices
        // when the missing values are written to a copy.
        std::vector<int8_t> filled = weights;
        for (int y = 0; y < fullH; ++y) {
            for (int x = 0; x < fullW; ++x) {
                if (weights[size_t(y) * fullW + x] != -2) continue;
                const int fill = fillModes[size_t(y / blockH) * blocksX + size_t(x / blockW)];
                int value;
                if (fill == 2) value = (stored(x - 1, y) + stored(x + 1, y) + 1) / 2;
                else if (fill == 3) value = (stored(x, y - 1) + stored(x, y + 1) + 1) / 2;
                else value = (stored(x - 1, y) + stored(x + 1, y) + stored(x, y - 1) + stored(x, y + 1) + 2) / 4;
                filled[size_t(y) * fullW + x] = static_cast<int8_t>(value);
            }
        }
        weights.swap(filled);
    }

    const int area = blockW * blockH;
    for (int y = 0; y < height; ++y) {
        // Each pixel lies between the centres of four blocks; their colours are blended bilinearly.
        const int sy = y - blockH / 2;
        const int by0 = sy >= 0 ? sy / blockH : -1;
        const int fy = sy - by0 * blockH;
        for (int x = 0; x < width; ++x) {
            const int sx = x - blockW / 2;
            const int bx0 = sx >= 0 ? sx / blockW : -1;
            const int fx = sx - bx0 * blockW;
            const size_t blocks[4] = {
                size_t(wrap(by0, blocksY)) * blocksX + size_t(wrap(bx0, blocksX)),
                size_t(wrap(by0, blocksY)) * blocksX + size_t(wrap(bx0 + 1, blocksX)),
                size_t(wrap(by0 + 1, blocksY)) * blocksX + size_t(wrap(bx0, blocksX)),
                size_t(wrap(by0 + 1, blocksY)) * blocksX + size_t(wrap(bx0 + 1, blocksX)),
            };
            const int factors[4] = {(blockW - fx) * (blockH - fy), fx * (blockH - fy), (blockW - fx) * fy, fx * fy};
            Colour a, b;
            for (int i = 0; i < 4; ++i) {
                const Colour& ca = colours[blocks[i] * 2];
                const Colour& cb = colours[blocks[i] * 2 + 1];
                a.r += ca.r * factors[i], a.g += ca.g * factors[i], a.b += ca.b * factors[i], a.a += ca.a * factors[i];
                b.r += cb.r * factors[i], b.g += cb.g * factors[i], b.b += cb.b * factors[i], b.a += cb.a * factors[i];
            }
            // Bring both block sizes to sixteen times the 5-bit (and 4-bit alpha) scale.
            const int scale = area / 16;
            int weight = weights[size_t(y) * fullW + x];
            bool transparent = false;
            if (weight == kPunchThrough) {
                weight = 4;
                transparent = true;
            }
            auto mix = [&](int va, int vb) { return (va / scale * (8 - weight) + vb / scale * weight) / 8; };
            const int r = mix(a.r, b.r), g = mix(a.g, b.g), bl = mix(a.b, b.b), al = mix(a.a, b.a);
            unsigned char* o = out + (size_t(y) * width + x) * 4;
            o[0] = static_cast<unsigned char>((r >> 1) + (r >> 6));
            o[1] = static_cast<unsigned char>((g >> 1) + (g >> 6));
            o[2] = static_cast<unsigned char>((bl >> 1) + (bl >> 6));
            o[3] = transparent ? 0 : static_cast<unsigned char>(std::min(al + (al >> 4), 255));
        }
    }
    return true;
}

}  // namespace sg
