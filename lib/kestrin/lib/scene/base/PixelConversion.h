#pragma once
// CPU conversions of decoded pixels between texture formats. Each converter reads every whole
// source pixel (trailing bytes that make no whole pixel are ignored) and writes into a buffer the
// caller sized as pixel count times the target's bytes per pixel. 16-bit results are native-endian.

#include <cstddef>

namespace sg {

struct PixelConversion {
    static void ai88ToRgba4444(const unsigned char* data, size_t length, unsigned char* out);
    static void ai88ToRgb5a1(const unsigned char* data, size_t length, unsigned char* out);
    static void rgb888ToRgba8888(const unsigned char* data, size_t length, unsigned char* out);
    static void rgb888ToRgb565(const unsigned char* data, size_t length, unsigned char* out);
    static void rgba8888ToRgb565(const unsigned char* data, size_t length, unsigned char* out);
    static void rgb888ToI8(const unsigned char* data, size_t length, unsigned char* out);
    static void rgba8888ToI8(const unsigned char* data, size_t length, unsigned char* out);
    static void rgb888ToAi88(const unsigned char* data, size_t length, unsigned char* out);
    static void rgba8888ToAi88(const unsigned char* data, size_t length, unsigned char* out);
    static void rgb888ToRgba4444(const unsigned char* data, size_t length, unsigned char* out);
    static void rgba8888ToRgba4444(const unsigned char* data, size_t length, unsigned char* out);
    static void rgb888ToRgb5a1(const unsigned char* data, size_t length, unsigned char* out);
    static void rgba8888ToRgb5a1(const unsigned char* data, size_t length, unsigned char* out);
};

}  // namespace sg
