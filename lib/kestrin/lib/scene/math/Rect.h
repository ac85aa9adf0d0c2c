#pragma once

#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {

// An axis-aligned area: origin and size; the size may be negative.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr Rect(const Rect&) = default;
    constexpr Rect& operator=(const Rect&) = default;

    void setRect(float x, float y, float width, float height);
    // Origins and sizes equal within the float epsilon.
    bool equals(const Rect& other) const;

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    bool containsPoint(const Vec2& p) const;
    // Rectangles that only touch intersect.
    bool intersectsRect(const Rect& other) const;
    // Smallest rectangle holding both; negative sizes are normalised.
    Rect unionWithRect(const Rect& other) const;

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace sg
