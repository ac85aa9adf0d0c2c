#pragma once

#include <cstdint>

namespace sg {

struct Color4B;
struct Color4F;

// Colour as three bytes.
struct Color3B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    // The colour channels of a four-channel colour; alpha is dropped.
    explicit Color3B(const Color4B& c);

    static const Color3B WHITE;
    static const Color3B BLACK;
};

// Colour with alpha as four bytes.
struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Alpha 255 unless given.
    explicit constexpr Color4B(const Color3B& c, std::uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    // Each channel times 255, truncated.
    explicit Color4B(const Color4F& c);

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// Colour with alpha as four floats from 0 to 1.
struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each byte divided by 255; alpha 1.
    explicit Color4F(const Color3B& c);
    // Each byte divided by 255.
    explicit Color4F(const Color4B& c);

    static const Color4F WHITE;
    static const Color4F BLACK;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// A channel from 0 to 1 as a byte: times 255, truncated (clamped to the byte's range).
std::uint8_t colorByteFromFloat(float v);

constexpr bool operator==(const Color3B& x, const Color3B& y) { return x.r == y.r && x.g == y.g && x.b == y.b; }
constexpr bool operator==(const Color4B& x, const Color4B& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator==(const Color4F& x, const Color4F& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
// A three-byte colour equals a four-byte one when r, g and b agree.
constexpr bool operator==(const Color3B& x, const Color4B& y) { return x.r == y.r && x.g == y.g && x.b == y.b; }

} // namespace sg
