#include "math/Color.h"

#include <cmath>

namespace sg {

std::uint8_t colorByteFromFloat(float v) {
    const float scaled = v * 255.0f;
    if (!(scaled > 0.0f)) return 0;  // negative or NaN
    if (scaled >= 255.0f) return 255;
    return static_cast<std::uint8_t>(scaled);
}

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

Color4B::Color4B(const Color4F& c)
    : r(colorByteFromFloat(c.r)), g(colorByteFromFloat(c.g)), b(colorByteFromFloat(c.b)),
      a(colorByteFromFloat(c.a)) {}

Color4F::Color4F(const Color3B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(1.0f) {}

Color4F::Color4F(const Color4B& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

} // namespace sg
