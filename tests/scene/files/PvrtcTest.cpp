#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "base/PvrtcDecompressor.h"

namespace {

using Pixel = std::array<int, 4>;
using sg::PvrtcDecompressor;

uint32_t opaqueA(int r, int g, int b4) { return 0x8000u | (r << 10) | (g << 5) | (b4 << 1); }
uint32_t opaqueB(int r, int g, int b) { return 0x80000000u | (uint32_t(r) << 26) | (uint32_t(g) << 21) | (uint32_t(b) << 16); }

struct Blocks {
    int blocksX, blocksY;
    std::vector<unsigned char> data;
    Blocks(int x, int y) : blocksX(x), blocksY(y), data(size_t(x) * y * 8) {}
    void set(int x, int y, uint32_t modulation, uint32_t colour) {
        unsigned char* p = data.data() + size_t(PvrtcDecompressor::twiddledIndex(x, y, blocksX, blocksY)) * 8;
        for (int i = 0; i < 4; ++i) p[i] = (modulation >> (8 * i)) & 0xFF;
        for (int i = 0; i < 4; ++i) p[4 + i] = (colour >> (8 * i)) & 0xFF;
    }
    void fill(uint32_t modulation, uint32_t colour) {
        for (int y = 0; y < blocksY; ++y)
            for (int x = 0; x < blocksX; ++x) set(x, y, modulation, colour);
    }
};

struct Image {
    int width;
    std::vector<unsigned char> pixels;
    Pixel at(int x, int y) const {
        const unsigned char* p = &pixels[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Image decode(const Blocks& blocks, int width, int height, bool twoBit) {
    Image image {width, std::vector<unsigned char>(size_t(width) * height * 4 + 4, 0xEE)};
    EXPECT_TRUE(PvrtcDecompressor::decompress(blocks.data.data(), blocks.data.size(), width, height,
                                              image.pixels.data(), twoBit));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(image.pixels[size_t(width) * height * 4 + i], 0xEE) << "wrote past the image";
    return image;
}

const uint32_t kRedBlue = opaqueA(31, 0, 0) | opaqueB(0, 0, 31);

TEST(Pvrtc, TwiddledBlockOrder) {
    EXPECT_EQ(PvrtcDecompressor::twiddledIndex(0, 0, 4, 4), 0u);
    EXPECT_EQ(PvrtcDecompressor::twiddledIndex(0, 1, 4, 4), 1u);
    EXPECT_EQ(PvrtcDecompressor::twiddledIndex(1, 0, 4, 4), 2u);
    EXPECT_EQ(PvrtcDecompressor::twiddledIndex(1, 2, 4, 4), 6u);
    // Wider than high: the remaining bits of x follow.
    EXPECT_EQ(PvrtcDecompressor::twiddledIndex(2, 1, 4, 2), 5u);
    EXPECT_EQ(PvrtcDecompressor::twiddledIndex(3, 0, 4, 2), 6u);
    // Higher than wide: those of y.
    EXPECT_EQ(PvrtcDecompressor::twiddledIndex(1, 3, 2, 4), 7u);
}

TEST(Pvrtc, ModulationWeightsAndPunchThrough) {
    struct Case {
        const char* name;
        uint32_t modulation;
        bool punchThrough;
        Pixel expected;
    };
    const Case cases[] = {
        {"all colour A", 0x00000000u, false, {255, 0, 0, 255}},
        {"three eighths", 0x55555555u, false, {159, 0, 95, 255}},
        {"five eighths", 0xAAAAAAAAu, false, {95, 0, 159, 255}},
        {"all colour B", 0xFFFFFFFFu, false, {0, 0, 255, 255}},
        {"punch-through half", 0x55555555u, true, {127, 0, 127, 255}},
        {"punch-through transparent", 0xAAAAAAAAu, true, {127, 0, 127, 0}},
        {"punch-through B", 0xFFFFFFFFu, true, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Blocks blocks(2, 2);
        blocks.fill(c.modulation, kRedBlue | (c.punchThrough ? 1u : 0u));
        const Image image = decode(blocks, 8, 8, false);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(image.at(x, y), c.expected) << c.name << " at " << x << "," << y;
    }
}

TEST(Pvrtc, TranslucentColoursExpand) {
    // A: alpha 4 of 7, red 15 of 15, blue 7 of 7; B: alpha 7, green 15.
    const uint32_t a = (4u << 12) | (15u << 8) | (7u << 1);
    const uint32_t b = (7u << 28) | (15u << 20);
    Blocks blocks(2, 2);
    blocks.fill(0, a | (b << 0));
    EXPECT_EQ(decode(blocks, 8, 8, false).at(3, 3), (Pixel {255, 0, 255, 136}));
    blocks.fill(0xFFFFFFFFu, a | b);
    EXPECT_EQ(decode(blocks, 8, 8, false).at(3, 3), (Pixel {0, 255, 0, 238}));
}

TEST(Pvrtc, ColoursBlendBetweenBlockCentresAndWrap) {
    Blocks blocks(4, 2);
    // Each block its own 5-bit red level.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) blocks.set(x, y, 0, opaqueA(x * 8 + y * 4, 0, 0) | opaqueB(0, 0, 0));
    const Image image = decode(blocks, 16, 8, false);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int level = x * 8 + y * 4;
            EXPECT_EQ(image.at(x * 4 + 2, y * 4 + 2)[0], (level << 3) | (level >> 2)) << x << "," << y;
        }
    }
    // Half way between the centres of blocks 2 and 3 of the first row.
    EXPECT_NEAR(image.at(12, 2)[0], (20 << 3) | (20 >> 2), 2);
    // The left edge blends with the last block of the row.
    EXPECT_NEAR(image.at(0, 2)[0], (12 << 3) | (12 >> 2), 2);
}

TEST(Pvrtc, SmallImagesDecodeAsTwoBlocks) {
    Blocks blocks(2, 2);
    blocks.fill(0xFFFFFFFFu, kRedBlue);
    const Image four = decode(blocks, 4, 4, false);
    EXPECT_EQ(four.at(3, 3), (Pixel {0, 0, 255, 255}));
    const Image one = decode(blocks, 1, 1, true);
    EXPECT_EQ(one.at(0, 0), (Pixel {0, 0, 255, 255}));
}

TEST(Pvrtc, TwoBitDirectModulation) {
    Blocks blocks(2, 2);
    blocks.fill(0xAAAAAAAAu, kRedBlue);  // odd columns take colour B
    const Image image = decode(blocks, 16, 8, true);
    EXPECT_EQ(image.at(0, 0), (Pixel {255, 0, 0, 255}));
    EXPECT_EQ(image.at(1, 0), (Pixel {0, 0, 255, 255}));
    EXPECT_EQ(image.at(14, 7), (Pixel {255, 0, 0, 255}));
    EXPECT_EQ(image.at(15, 7), (Pixel {0, 0, 255, 255}));
}

TEST(Pvrtc, TwoBitInterpolatedModulation) {
    // Stored values (every other pixel): rows 0 and 2 weight 8, rows 1 and 3 weight 0.
    struct Case {
        const char* name;
        uint32_t modulation;
        Pixel row0Odd;   // (1, 0): missing, between stored row-0 pixels and rows 3 and 1
        Pixel row1Even;  // (0, 1): missing, between stored row-1 pixels and rows 0 and 2
    };
    const Pixel red {255, 0, 0, 255}, blue {0, 0, 255, 255}, half {127, 0, 127, 255};
    const Case cases[] = {
        {"all four neighbours", 0x00FF00FEu, half, half},
        {"left and right", 0x00EF00FFu, blue, red},
        {"up and down", 0x00FF00FFu, red, blue},
    };
    for (const Case& c : cases) {
        Blocks blocks(2, 2);
        blocks.fill(c.modulation, kRedBlue | 1u);
        const Image image = decode(blocks, 16, 8, true);
        EXPECT_EQ(image.at(0, 0), blue) << c.name;
        EXPECT_EQ(image.at(1, 1), red) << c.name;
        EXPECT_EQ(image.at(1, 0), c.row0Odd) << c.name;
        EXPECT_EQ(image.at(0, 1), c.row1Even) << c.name;
    }
}

TEST(Pvrtc, EveryReadStaysInTheBlockGridAndTheData) {
    // Sizes off the block grid take the blocks that cover them; a grid that is not a power of
    // two can reach further in twiddled order than its block count.
    EXPECT_EQ(PvrtcDecompressor::levelBytes(9, 8, false), 3u * 2 * 8);
    EXPECT_EQ(PvrtcDecompressor::levelBytes(8, 9, false), 7u * 8);
    EXPECT_EQ(PvrtcDecompressor::levelBytes(12, 12, false), 13u * 8);
    EXPECT_EQ(PvrtcDecompressor::levelBytes(17, 4, true), 3u * 2 * 8);
    EXPECT_EQ(PvrtcDecompressor::levelBytes(1 << 30, 1 << 30, false), uint64_t(1) << 59) << "no 32-bit wrap";

    const struct { int width, height; bool twoBit; } sizes[] = {{9, 8, false}, {8, 9, false}, {12, 12, false},
                                                                  {13, 5, true}, {3, 3, false}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        const size_t needed = PvrtcDecompressor::levelBytes(size.width, size.height, size.twoBit);
        // Exactly the bytes needed (so ASan sees any read past them), all decoded.
        std::vector<unsigned char> data(needed, 0x5A);
        std::vector<unsigned char> pixels(size_t(size.width) * size.height * 4 + 4, 0xEE);
        EXPECT_TRUE(PvrtcDecompressor::decompress(data.data(), data.size(), size.width, size.height, pixels.data(),
                                                  size.twoBit));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pixels[pixels.size() - 4 + i], 0xEE) << "wrote past the image";
        // One byte short: refused, nothing written.
        std::fill(pixels.begin(), pixels.end(), 0xEE);
        EXPECT_FALSE(PvrtcDecompressor::decompress(data.data(), needed - 1, size.width, size.height, pixels.data(),
                                                   size.twoBit));
        EXPECT_EQ(pixels[0], 0xEE);
    }
}

}  // namespace
