#include "math/AffineTransform.h"

#include <algorithm>
#include <cmath>

#include "math/Mat4.h"

namespace sg {

AffineTransform affineFromMat4(const Mat4& m) {
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

Vec2 applyAffineToPoint(const Vec2& point, const AffineTransform& t) {
    const double x = point.x, y = point.y;
    return {static_cast<float>(double(t.a) * x + double(t.c) * y + double(t.tx)),
            static_cast<float>(double(t.b) * x + double(t.d) * y + double(t.ty))};
}

Rect applyAffineToRect(const Rect& rect, const AffineTransform& t) {
    const float minX = rect.getMinX(), maxX = rect.getMaxX();
    const float minY = rect.getMinY(), maxY = rect.getMaxY();
    const Vec2 p[4] = {applyAffineToPoint({minX, minY}, t), applyAffineToPoint({maxX, minY}, t),
                       applyAffineToPoint({minX, maxY}, t), applyAffineToPoint({maxX, maxY}, t)};
    float left = p[0].x, right = p[0].x, bottom = p[0].y, top = p[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, p[i].x);
        right = std::max(right, p[i].x);
        bottom = std::min(bottom, p[i].y);
        top = std::max(top, p[i].y);
    }
    return {left, bottom, right - left, top - bottom};
}

AffineTransform rotateAffine(const AffineTransform& t, float angle) {
    const float s = std::sin(angle);
    const float k = std::cos(angle);
    return {t.a * k + t.c * s, t.b * k + t.d * s, t.c * k - t.a * s, t.d * k - t.b * s, t.tx, t.ty};
}

AffineTransform concatAffine(const AffineTransform& t1, const AffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c,
            t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx,
            t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform invertAffine(const AffineTransform& t) {
    const float q = 1.0f / (t.a * t.d - t.b * t.c);
    return {t.d * q, -t.b * q, -t.c * q, t.a * q, q * (t.c * t.ty - t.d * t.tx),
            q * (t.b * t.tx - t.a * t.ty)};
}

} // namespace sg
