#include "base/PixelConversion.h"

#include <cstdint>
#include <cstring>

namespace sg {

namespace {

// Luminance rounded to the nearest integer.
inline unsigned char intensity(unsigned r, unsigned g, unsigned b) {
    return static_cast<unsigned char>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

inline void put16(unsigned char* out, size_t index, unsigned value) {
    const auto word = static_cast<uint16_t>(value);
    std::memcpy(out + index * 2, &word, 2);
}

template <size_t Stride, typename Convert>
void eachPixel(const unsigned char* data, size_t length, Convert convert) {
    const size_t count = length / Stride;
    for (size_t i = 0; i < count; ++i) convert(i, data + i * Stride);
}

}  // namespace

void PixelConversion::ai88ToRgba4444(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<2>(data, length, [out](size_t i, const unsigned char* p) {
        const unsigned v = p[0] >> 4;
        put16(out, i, (v << 12) | (v << 8) | (v << 4) | (p[1] >> 4u));
    });
}

void PixelConversion::ai88ToRgb5a1(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<2>(data, length, [out](size_t i, const unsigned char* p) {
        const unsigned v = p[0] >> 3;
        put16(out, i, (v << 11) | (v << 6) | (v << 1) | (p[1] >> 7u));
    });
}

void PixelConversion::rgb888ToRgba8888(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<3>(data, length, [out](size_t i, const unsigned char* p) {
        unsigned char* o = out + i * 4;
        o[0] = p[0];
        o[1] = p[1];
        o[2] = p[2];
        o[3] = 255;
    });
}

void PixelConversion::rgb888ToRgb565(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<3>(data, length, [out](size_t i, const unsigned char* p) {
        put16(out, i, ((p[0] >> 3u) << 11) | ((p[1] >> 2u) << 5) | (p[2] >> 3u));
    });
}

void PixelConversion::rgba8888ToRgb565(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<4>(data, length, [out](size_t i, const unsigned char* p) {
        put16(out, i, ((p[0] >> 3u) << 11) | ((p[1] >> 2u) << 5) | (p[2] >> 3u));
    });
}

void PixelConversion::rgb888ToI8(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<3>(data, length, [out](size_t i, const unsigned char* p) { out[i] = intensity(p[0], p[1], p[2]); });
}

void PixelConversion::rgba8888ToI8(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<4>(data, length, [out](size_t i, const unsigned char* p) { out[i] = intensity(p[0], p[1], p[2]); });
}

void PixelConversion::rgb888ToAi88(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<3>(data, length, [out](size_t i, const unsigned char* p) {
        out[i * 2] = intensity(p[0], p[1], p[2]);
        out[i * 2 + 1] = 255;
    });
}

void PixelConversion::rgba8888ToAi88(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<4>(data, length, [out](size_t i, const unsigned char* p) {
        out[i * 2] = intensity(p[0], p[1], p[2]);
        out[i * 2 + 1] = p[3];
    });
}

void PixelConversion::rgb888ToRgba4444(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<3>(data, length, [out](size_t i, const unsigned char* p) {
        put16(out, i, ((p[0] >> 4u) << 12) | ((p[1] >> 4u) << 8) | (p[2] & 0xF0u) | 0x0Fu);
    });
}

void PixelConversion::rgba8888ToRgba4444(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<4>(data, length, [out](size_t i, const unsigned char* p) {
        put16(out, i, ((p[0] >> 4u) << 12) | ((p[1] >> 4u) << 8) | (p[2] & 0xF0u) | (p[3] >> 4u));
    });
}

void PixelConversion::rgb888ToRgb5a1(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<3>(data, length, [out](size_t i, const unsigned char* p) {
        put16(out, i, ((p[0] >> 3u) << 11) | ((p[1] >> 3u) << 6) | ((p[2] >> 3u) << 1) | 1u);
    });
}

void PixelConversion::rgba8888ToRgb5a1(const unsigned char* data, size_t length, unsigned char* out) {
    eachPixel<4>(data, length, [out](size_t i, const unsigned char* p) {
        put16(out, i, ((p[0] >> 3u) << 11) | ((p[1] >> 3u) << 6) | ((p[2] >> 3u) << 1) | (p[3] >> 7u));
    });
}

}  // namespace sg
