#pragma once

#include "math/Vec2.h"

namespace sg {

// A 2D extent; width and height may be negative.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size(const Size&) = default;
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}
    constexpr Size& operator=(const Size&) = default;
    Size& operator=(const Vec2& v) { width = v.x; height = v.y; return *this; }

    void setSize(float w, float h) { width = w; height = h; }
    Size scaled(float factor) const { return {width * factor, height * factor}; }
    // Both dimensions differ by less than the float epsilon.
    bool equalsWithin(const Size& other) const;

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

inline Size operator+(const Size& a, const Size& b) { return {a.width + b.width, a.height + b.height}; }
inline Size operator-(const Size& a, const Size& b) { return {a.width - b.width, a.height - b.height}; }
inline Size operator*(const Size& a, float s) { return a.scaled(s); }

} // namespace sg
