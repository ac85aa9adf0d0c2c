#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "renderer/TextureDecoders.h"

namespace {

// A DXT1 colour block: two 565 colours and 2-bit indices (texel 0 in the lowest bits).
std::vector<uint8_t> colourBlock(uint16_t c0, uint16_t c1, uint32_t indices) {
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8),
            uint8_t(indices), uint8_t(indices >> 8), uint8_t(indices >> 16), uint8_t(indices >> 24)};
}

const uint8_t* pixel(const std::vector<uint8_t>& image, int width, int x, int y) {
    return image.data() + (size_t(y) * width + x) * 4;
}

TEST(S3tcDecoder, WholeBlocksOnly) {
    std::vector<uint8_t> blocks;
    for (int i = 0; i < 4; ++i) {
        auto b = colourBlock(0xF800, 0x001F, 0);  // red over blue: every texel red
        blocks.insert(blocks.end(), b.begin(), b.end());
    }
    std::vector<uint8_t> out(8 * 8 * 4, 0xAB);
    sg::decodeS3tcImage(blocks.data(), out.data(), 8, 8, sg::kBlockColourOnly);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(out, 8, x, y)[0], 0xF8) << x << "," << y;

    std::vector<uint8_t> small(6 * 6 * 4, 0xAB);
    sg::decodeS3tcImage(blocks.data(), small.data(), 6, 6, sg::kBlockColourOnly);
    EXPECT_EQ(pixel(small, 6, 3, 3)[3], 255);
    EXPECT_EQ(pixel(small, 6, 4, 0)[0], 0xAB);
    EXPECT_EQ(pixel(small, 6, 0, 4)[0], 0xAB);

    std::vector<uint8_t> untouched(16 * 4, 0xAB);
    sg::decodeS3tcImage(blocks.data(), untouched.data(), 4, 4, 2);  // no such mode
    EXPECT_EQ(untouched[0], 0xAB);
}

TEST(S3tcDecoder, EqualColoursGiveTransparentBlackAtIndexThree) {
    // Texel 0 index 3, texel 1 index 2.
    auto block = colourBlock(0x07E0, 0x07E0, 3u | (2u << 2));
    std::vector<uint8_t> out(16 * 4);
    sg::decodeS3tcImage(block.data(), out.data(), 4, 4, sg::kBlockColourOnly);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + 8), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST(S3tcDecoder, ExplicitAndInterpolatedAlpha) {
    std::vector<uint8_t> dxt3(8, 0);
    dxt3[0] = 0x1F;  // texel 0 nibble 0xF, texel 1 nibble 0x1
    auto colour = colourBlock(0xFFFF, 0x0000, 0);
    dxt3.insert(dxt3.end(), colour.begin(), colour.end());
    std::vector<uint8_t> out(16 * 4);
    sg::decodeS3tcImage(dxt3.data(), out.data(), 4, 4, sg::kBlockExplicitAlpha);
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(out[7], 17);

    // Alpha 0 = alpha 1 = 100; texels 0..7 take indices 0..7.
    uint64_t bits = 100 | (100u << 8);
    for (uint64_t i = 0; i < 8; ++i) bits |= i << (16 + 3 * i);
    std::vector<uint8_t> dxt5(8);
    for (int i = 0; i < 8; ++i) dxt5[i] = uint8_t(bits >> (8 * i));
    dxt5.insert(dxt5.end(), colour.begin(), colour.end());
    sg::decodeS3tcImage(dxt5.data(), out.data(), 4, 4, sg::kBlockInterpolatedAlpha);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i * 4 + 3], 100) << i;
    EXPECT_EQ(out[6 * 4 + 3], 0);
    EXPECT_EQ(out[7 * 4 + 3], 255);
}

TEST(AtcDecoder, ChannelOrderAndModes) {
    // Colour 0 with bit 15 clear: bits 0-4 = 31 land in the first byte, entry 0.
    auto block = colourBlock(0x001F, 0x0000, 0);
    std::vector<uint8_t> out(16 * 4);
    sg::decodeAtcImage(block.data(), out.data(), 4, 4, sg::kBlockColourOnly);
    EXPECT_EQ(out[0], 0xF8);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 255);
    // With bit 15 set, index 0 is transparent black and index 2 is colour 0.
    block = colourBlock(0x8000 | (31 << 10), 0x0000, 2u << 2);
    sg::decodeAtcImage(block.data(), out.data(), 4, 4, sg::kBlockColourOnly);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(out[4 + 2], 0xF8);
}

TEST(Etc1Decoder, IndividualModeBlock) {
    // Individual mode, no flip: left half base (R1, G1, B1) = (8, 4, 2) -> 0x88, 0x44, 0x22,
    // right half (1, 2, 3); both tables 0 (modifiers 2 and 8); every index 0 (+2).
    const uint8_t block[8] = {0x81, 0x42, 0x23, 0x00, 0, 0, 0, 0};
    std::vector<uint8_t> out(4 * 4 * 3);
    ASSERT_EQ(sg::decodeEtc1Image(block, out.data(), 4, 4, 3, 12), 0);
    EXPECT_EQ(out[0], 0x88 + 2);
    EXPECT_EQ(out[1], 0x44 + 2);
    EXPECT_EQ(out[2], 0x22 + 2);
    EXPECT_EQ(out[3 * 3 + 0], 0x11 + 2);  // column 3 is in the right half
}

TEST(Etc1Decoder, PixelSizesAndPartialBlocks) {
    std::vector<uint8_t> blocks(2 * 8, 0);
    std::vector<uint8_t> out(64, 0xAB);
    EXPECT_EQ(sg::decodeEtc1Image(blocks.data(), out.data(), 4, 4, 4, 16), -1);
    EXPECT_EQ(out[0], 0xAB);

    // 5 x 3 with a 16-byte stride: two block columns, one block row, exactly 5 x 3 pixels written.
    std::vector<uint8_t> image(16 * 4, 0xAB);
    ASSERT_EQ(sg::decodeEtc1Image(blocks.data(), image.data(), 5, 3, 3, 16), 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool written = y < 3 && x < 15;
            EXPECT_EQ(image[y * 16 + x] != 0xAB, written) << x << "," << y;
        }
    }
    std::vector<uint8_t> rgb565(4 * 4 * 2, 0xAB);
    ASSERT_EQ(sg::decodeEtc1Image(blocks.data(), rgb565.data(), 4, 4, 2, 8), 0);
    EXPECT_NE(rgb565[0], 0xAB);
}

std::vector<uint8_t> pkmHeader(int paddedWidth, int paddedHeight, int width, int height, int format = 0) {
    std::vector<uint8_t> h = {'P', 'K', 'M', ' ', '1', '0'};
    for (int v : {format, paddedWidth, paddedHeight, width, height}) {
        h.push_back(uint8_t(v >> 8));
        h.push_back(uint8_t(v));
    }
    return h;
}

TEST(PkmHeader, Validity) {
    EXPECT_TRUE(sg::isValidPkmHeader(pkmHeader(16, 8, 16, 8).data()));
    EXPECT_TRUE(sg::isValidPkmHeader(pkmHeader(8, 4, 5, 3).data()));
    EXPECT_FALSE(sg::isValidPkmHeader(pkmHeader(20, 8, 16, 8).data()));
    EXPECT_FALSE(sg::isValidPkmHeader(pkmHeader(12, 8, 16, 8).data()));
    EXPECT_FALSE(sg::isValidPkmHeader(pkmHeader(16, 8, 16, 8, 1).data()));
    auto header = pkmHeader(260, 8, 258, 7);
    EXPECT_EQ(sg::pkmWidth(header.data()), 258);
    EXPECT_EQ(sg::pkmHeight(header.data()), 7);
}

}  // namespace
