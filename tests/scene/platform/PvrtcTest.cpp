#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/Configuration.h"
#include "platform/PvrtcDecoder.h"
#include "platform/linux/Image.h"

namespace {

// Every block the same: modulation word, then colour word (A high, B low with the mode bit).
std::vector<uint8_t> blocks(size_t count, uint32_t modulation, uint16_t colourA, uint16_t colourB) {
    std::vector<uint8_t> out;
    const uint32_t colours = (uint32_t(colourA) << 16) | colourB;
    for (size_t i = 0; i < count; ++i) {
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(modulation >> (8 * k)));
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(colours >> (8 * k)));
    }
    return out;
}

constexpr uint16_t kOpaqueWhiteA = 0xFFFF, kOpaqueBlackA = 0x8000;
constexpr uint16_t kOpaqueWhiteB = 0xFFFE, kOpaqueBlackB = 0x8000;
constexpr uint16_t kOpaqueRedA = 0x8000 | (31 << 10), kOpaqueRedB = 0x8000 | (31 << 10);

std::vector<uint8_t> decode(const std::vector<uint8_t>& data, int width, int height, bool twoBit) {
    std::vector<uint8_t> out(size_t(width) * height * 4, 0xAB);
    sg::decodePvrtc(data.data(), out.data(), width, height, twoBit);
    return out;
}

TEST(Pvrtc, UniformColoursAndModulationWeights) {
    auto red = decode(blocks(4, 0x1B1B1B1B, kOpaqueRedA, kOpaqueRedB), 8, 8, false);
    for (size_t i = 0; i < red.size(); i += 4) {
        EXPECT_EQ(red[i], 255);
        EXPECT_EQ(red[i + 1], 0);
        EXPECT_EQ(red[i + 3], 255);
    }
    struct Case {
        uint32_t modulation;
        bool punchThrough;
        int grey;
        int alpha;
    };
    const Case cases[] = {{0x00000000, false, 0, 255},    {0xFFFFFFFF, false, 255, 255},
                          {0x55555555, false, 96, 255},   {0xAAAAAAAA, false, 159, 255},
                          {0x55555555, true, 128, 255},   {0xAAAAAAAA, true, 128, 0}};
    for (const Case& c : cases) {
        const uint16_t b = kOpaqueWhiteB | (c.punchThrough ? 1 : 0);
        auto out = decode(blocks(4, c.modulation, kOpaqueBlackA, b), 8, 8, false);
        EXPECT_NEAR(out[0], c.grey, 1) << std::hex << c.modulation;
        EXPECT_EQ(out[3], c.alpha) << std::hex << c.modulation;
        EXPECT_EQ(out[(7 * 8 + 7) * 4], out[0]);
    }
    auto twoBit = decode(blocks(4, 0xFFFFFFFF, kOpaqueBlackA, kOpaqueWhiteB), 16, 8, true);
    EXPECT_EQ(twoBit[0], 255);
    auto twoBitInterpolated = decode(blocks(4, 0xFFFFFFFF, kOpaqueBlackA, kOpaqueWhiteB | 1), 16, 8, true);
    EXPECT_EQ(twoBitInterpolated[4], 255);  // between stored samples of full weight
    EXPECT_EQ(sg::pvrtcLevelBytes(1, 1, false), 32u);
    EXPECT_EQ(sg::pvrtcLevelBytes(64, 32, true), 8u * 8 * 8);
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
    auto level = blocks(4, 0xFFFFFFFF, kOpaqueBlackA, kOpaqueRedB);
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

}  // namespace
