#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/Configuration.h"
#include "base/PvrtcDecompressor.h"
#include "platform/linux/Image.h"

namespace {

// Every block the same: modulation word, then colour word (the given halves, high then low).
std::vector<uint8_t> blocks(size_t count, uint32_t modulation, uint16_t colourA, uint16_t colourB) {
    std::vector<uint8_t> out;
    const uint32_t colours = (uint32_t(colourA) << 16) | colourB;
    for (size_t i = 0; i < count; ++i) {
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(modulation >> (8 * k)));
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(colours >> (8 * k)));
    }
    return out;
}

constexpr uint16_t kOpaqueBlackA = 0x8000;
constexpr uint16_t kOpaqueRedB = 0x8000 | (31 << 10);

TEST(Pvrtc, LevelSizes) {
    EXPECT_EQ(sg::PvrtcDecompressor::levelBytes(1, 1, false), 32u);
    EXPECT_EQ(sg::PvrtcDecompressor::levelBytes(64, 32, true), 8u * 8 * 8);
}

class Driver : public sg::GraphicsDriverQuery {
public:
    const char* getString(uint32_t) const override { return ""; }
    int32_t getInteger(uint32_t) const override { return 4096; }
};

TEST(Pvrtc, ImagesWithoutGpuSupportAreDecoded) {
    sg::Configuration::getInstance()->probeGraphicsDriver(Driver());
    // PVR v3, PVRTC 4 bits RGBA, 8 x 8 with two levels (4 blocks each, the minimum).
    std::vector<uint8_t> file(52, 0);
    const uint32_t header[] = {0x03525650, 0, 3, 0, 0, 0, 8, 8, 1, 1, 1, 2, 0};
    std::memcpy(file.data(), header, sizeof header);
    // Modulation 0 picks the colour in the word's low half (red).
    auto level = blocks(4, 0x00000000, kOpaqueBlackA, kOpaqueRedB);
    file.insert(file.end(), level.begin(), level.end());
    file.insert(file.end(), level.begin(), level.end());
    sg::Image image;
    ASSERT_TRUE(image.loadData(file.data(), long(file.size())));
    EXPECT_EQ(image.getRenderFormat(), sg::Texture2D::PixelFormat::RGBA8888);
    EXPECT_TRUE(image.isUnpacked());
    ASSERT_EQ(image.getNumberOfMipmaps(), 2);
    EXPECT_EQ(image.getMipmaps()[1].length, 4 * 4 * 4);
    EXPECT_EQ(image.getData()[0], 255);
    EXPECT_EQ(image.getDataLength(), 8 * 8 * 4);
}

// A PVR v3 file of PVRTC 4-bit RGB, one level, with the payload given (filled with 0x5A).
std::vector<uint8_t> pvrtc4File(uint32_t width, uint32_t height, size_t payload) {
    std::vector<uint8_t> file(52, 0);
    const uint32_t header[] = {0x03525650, 0, 2, 0, 0, 0, height, width, 1, 1, 1, 1, 0};
    std::memcpy(file.data(), header, sizeof header);
    file.resize(52 + payload, 0x5A);
    return file;
}

TEST(Pvrtc, FilesShorterThanTheirSizeNeedsAreRefused) {
    sg::Configuration::getInstance()->probeGraphicsDriver(Driver());
    // The sizes that read past the decoder's buffer (9 x 8, 8 x 9) or past the data (12 x 12),
    // with the payload they came with.
    const struct { uint32_t width, height; size_t payload, needed; } cases[] = {
        {9, 8, 32, 48}, {8, 9, 32, 56}, {12, 12, 72, 104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const auto shortFile = pvrtc4File(c.width, c.height, c.payload);
        sg::Image refused;
        EXPECT_FALSE(refused.loadData(shortFile.data(), long(shortFile.size())));
        EXPECT_EQ(refused.getNumberOfMipmaps(), 0);
        // With all the data its size needs, the same file decodes to the full image.
        const auto whole = pvrtc4File(c.width, c.height, c.needed);
        sg::Image image;
        ASSERT_TRUE(image.loadData(whole.data(), long(whole.size())));
        EXPECT_EQ(image.getDataLength(), int(c.width * c.height * 4));
    }
}

}  // namespace
