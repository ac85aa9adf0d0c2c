#include "common/Scene/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/Mat4.h"

namespace Vrn {
namespace {

// Truncation toward zero into 32 bits, saturating outside the range (a not-a-number costs most).
int32_t truncatedCost(float value)
{
    if (std::isnan(value) || value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

float lerpClamped(float t, float from, float to)
{
    t = std::max(t, 0.0f);
    t = std::min(t, 1.0f);
    return from + (to - from) * t;
}

float inverseLerpClamped(float x, float lo, float hi)
{
    const float q = (x - lo) / (hi - lo);
    if (q < 0.0f) return 0.0f;
    return std::min(q, 1.0f);
}

sg::Rect subtractRect(const sg::Rect& a, const sg::Rect& b)
{
    if (b.getMinX() > a.getMaxX() || b.getMaxX() < a.getMinX() || b.getMinY() > a.getMaxY() ||
        b.getMaxY() < a.getMinY())
        return a;

    const float ax = a.origin.x, ay = a.origin.y, aw = a.size.width, ah = a.size.height;
    sg::Rect result = a;
    int32_t bestCost = std::numeric_limits<int32_t>::max();
    const auto consider = [&](float cost, const sg::Rect& piece) {
        const int32_t c = truncatedCost(cost);
        if (c < bestCost) {
            bestCost = c;
            result = piece;
        }
    };

    float cut = std::trunc(a.getMaxX() - std::max(ax, b.getMinX()));  // keep the left part
    consider(ah * cut, {ax, ay, aw - cut, ah});
    cut = std::trunc(b.getMaxX() - ax);  // keep the right part
    consider(ah * cut, {ax + cut, ay, aw - cut, ah});
    cut = std::trunc(a.getMaxY() - b.getMinY());  // keep the lower part
    consider(aw * cut, {ax, ay, aw, ah - cut});
    cut = std::trunc(b.getMaxY() - ay);  // keep the upper part
    consider(aw * cut, {ax, ay + cut, aw, ah - cut});
    return result;
}

sg::Rect unionRect(const sg::Rect& a, const sg::Rect& b)
{
    const float x = std::min(a.getMinX(), b.getMinX());
    const float y = std::min(a.getMinY(), b.getMinY());
    return {x, y, std::max(a.getMaxX(), b.getMaxX()) - x, std::max(a.getMaxY(), b.getMaxY()) - y};
}

sg::Quaternion rotationFromDirection(const sg::Vec3& direction)
{
    const sg::Vec3 up(0.0f, 1.0f, 0.0f);
    sg::Vec3 xAxis, yAxis;
    sg::Vec3::cross(up, direction, &xAxis);
    sg::Vec3::cross(direction, xAxis, &yAxis);

    sg::Mat4 basis = sg::Mat4::IDENTITY;
    const sg::Vec3* columns[3] = {&xAxis, &yAxis, &direction};
    for (int c = 0; c < 3; ++c) {
        basis.m[c * 4 + 0] = columns[c]->x;
        basis.m[c * 4 + 1] = columns[c]->y;
        basis.m[c * 4 + 2] = columns[c]->z;
        basis.m[c * 4 + 3] = 0.0f;
    }
    sg::Quaternion result = sg::Quaternion::identity();
    basis.getRotation(&result);
    return result;
}

}  // namespace Vrn
