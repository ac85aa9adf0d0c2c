#include "math/Rect.h"

#include <algorithm>
#include <cmath>

namespace sg {

namespace {
constexpr float kEpsilon = 1.1920929e-7f;
} // namespace

bool Size::equalsWithin(const Size& other) const {
    return std::fabs(width - other.width) < kEpsilon && std::fabs(height - other.height) < kEpsilon;
}

void Rect::setRect(float x, float y, float width, float height) {
    origin.setXY(x, y);
    size.setSize(width, height);
}

bool Rect::equals(const Rect& other) const {
    return origin.nearlyEquals(other.origin) && size.equalsWithin(other.size);
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    return !(origin.x + size.width < other.origin.x || other.origin.x + other.size.width < origin.x ||
             origin.y + size.height < other.origin.y || other.origin.y + other.size.height < origin.y);
}

Rect Rect::unionWithRect(const Rect& other) const {
    const float x1 = origin.x, x2 = origin.x + size.width;
    const float y1 = origin.y, y2 = origin.y + size.height;
    const float ox1 = other.origin.x, ox2 = other.origin.x + other.size.width;
    const float oy1 = other.origin.y, oy2 = other.origin.y + other.size.height;

    const float left = std::min(std::min(x1, x2), std::min(ox1, ox2));
    const float right = std::max(std::max(x1, x2), std::max(ox1, ox2));
    const float bottom = std::min(std::min(y1, y2), std::min(oy1, oy2));
    const float top = std::max(std::max(y1, y2), std::max(oy1, oy2));
    return {left, bottom, right - left, top - bottom};
}

} // namespace sg
