#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/PixelConversion.h"

namespace {

using Converter = void (*)(const unsigned char*, size_t, unsigned char*);
using PC = sg::PixelConversion;

std::vector<uint16_t> words(Converter convert, const std::vector<unsigned char>& source, size_t pixels) {
    std::vector<unsigned char> out(pixels * 2 + 2, 0xEE);
    convert(source.data(), source.size(), out.data());
    EXPECT_EQ(out[pixels * 2], 0xEE) << "wrote past the last whole pixel";
    std::vector<uint16_t> result(pixels);
    std::memcpy(result.data(), out.data(), pixels * 2);
    return result;
}

std::vector<unsigned char> bytes(Converter convert, const std::vector<unsigned char>& source, size_t count) {
    std::vector<unsigned char> out(count + 1, 0xEE);
    convert(source.data(), source.size(), out.data());
    EXPECT_EQ(out[count], 0xEE) << "wrote past the last whole pixel";
    out.pop_back();
    return out;
}

TEST(PixelConversion, SixteenBitTargets) {
    struct Case {
        const char* name;
        Converter convert;
        std::vector<unsigned char> source;
        std::vector<uint16_t> expected;
    };
    const std::vector<unsigned char> rgbWhite = {255, 255, 255}, rgbaPixel = {0x9C, 0x5A, 0xF7, 0x80};
    const Case cases[] = {
        {"rgb565 white", PC::rgb888ToRgb565, rgbWhite, {0xFFFF}},
        {"rgba4444 white", PC::rgb888ToRgba4444, rgbWhite, {0xFFFF}},
        {"rgb5a1 white", PC::rgb888ToRgb5a1, rgbWhite, {0xFFFF}},
        {"rgb565 mixed", PC::rgb888ToRgb565, {0x9C, 0x5A, 0xF7}, {(0x13 << 11) | (0x16 << 5) | 0x1E}},
        {"rgba565 drops alpha", PC::rgba8888ToRgb565, rgbaPixel, {(0x13 << 11) | (0x16 << 5) | 0x1E}},
        {"rgb4444 opaque", PC::rgb888ToRgba4444, {0x9C, 0x5A, 0xF7}, {0x95FF}},
        {"rgba4444", PC::rgba8888ToRgba4444, rgbaPixel, {0x95F8}},
        {"rgb5a1 set bit", PC::rgb888ToRgb5a1, {0x9C, 0x5A, 0xF7}, {(0x13 << 11) | (0x0B << 6) | (0x1E << 1) | 1}},
        {"rgba5a1", PC::rgba8888ToRgb5a1, rgbaPixel, {(0x13 << 11) | (0x0B << 6) | (0x1E << 1) | 1}},
        {"rgba5a1 low alpha", PC::rgba8888ToRgb5a1, {0, 0, 0, 0x7F}, {0}},
        {"ai88 4444", PC::ai88ToRgba4444, {0xA7, 0x3C}, {0xAAA3}},
        {"ai88 5a1 alpha 127", PC::ai88ToRgb5a1, {0xFF, 127}, {0xFFFE}},
        {"ai88 5a1 alpha 128", PC::ai88ToRgb5a1, {0xFF, 128}, {0xFFFF}},
        {"two pixels", PC::rgb888ToRgb565, {255, 0, 0, 0, 0, 255}, {0xF800, 0x001F}},
        {"trailing bytes ignored", PC::rgb888ToRgb565, {255, 255, 255, 1, 2}, {0xFFFF}},
    };
    for (const Case& c : cases) EXPECT_EQ(words(c.convert, c.source, c.expected.size()), c.expected) << c.name;
}

TEST(PixelConversion, ByteTargets) {
    struct Case {
        const char* name;
        Converter convert;
        std::vector<unsigned char> source;
        std::vector<unsigned char> expected;
    };
    const Case cases[] = {
        {"white intensity", PC::rgb888ToI8, {255, 255, 255}, {255}},
        {"green intensity", PC::rgb888ToI8, {0, 255, 0}, {150}},
        {"rounded intensity", PC::rgba8888ToI8, {10, 20, 30, 0}, {18}},  // (2990+11740+3420+500)/1000
        {"rgb ai88", PC::rgb888ToAi88, {0, 255, 0}, {150, 255}},
        {"rgba ai88", PC::rgba8888ToAi88, {255, 0, 0, 9}, {76, 9}},
        {"rgba8888", PC::rgb888ToRgba8888, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
        {"five bytes one pixel", PC::rgb888ToRgba8888, {1, 2, 3, 4, 5}, {1, 2, 3, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(bytes(c.convert, c.source, c.expected.size()), c.expected) << c.name;
}

}  // namespace
