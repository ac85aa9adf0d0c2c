#pragma once
// A label's text style: font, size in points, the colours of text, shadow, outline and gradient
// top, shadow offset and stroke thickness in pixels, vertical spacing and opacity. Also the
// merged style of a span of styled text.

#include <cstdint>
#include <string>

#include "math/Color.h"
#include "math/Vec2.h"

namespace Vrn {

struct TextStyle {
    std::string font;
    int32_t fontSize = 10;
    sg::Color3B color = sg::Color3B::BLACK;
    sg::Color3B shadowColor = sg::Color3B::BLACK;
    sg::Color3B strokeColor = sg::Color3B::BLACK;
    sg::Color3B gradientTopColor = sg::Color3B::BLACK;
    sg::Vec2 shadowOffset;
    float strokeThickness = 0.0f;
    float verticalSpacing = 1.0f;
    uint8_t opacity = 255;
};

// One premultiplied RGBA pixel of a text bitmap (red first in memory).
struct Pixel32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

}  // namespace Vrn
