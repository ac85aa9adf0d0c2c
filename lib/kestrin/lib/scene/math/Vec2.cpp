#include "math/Vec2.h"

#include <cmath>

namespace sg {

namespace {
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kTinyLength = 2e-37f;
constexpr float kAngleBias = 1e-37f;
} // namespace

Vec2 Vec2::fromPoints(const Vec2& p1, const Vec2& p2) {
    return {p2.x - p1.x, p2.y - p1.y};
}

void Vec2::copyFromArray(const float* xy) {
    x = xy[0];
    y = xy[1];
}

float Vec2::magnitude() const {
    return std::sqrt(x * x + y * y);
}

void Vec2::normalizeInPlace() {
    float n = x * x + y * y;
    if (n == 1.0f) return;
    n = std::sqrt(n);
    if (n < kTinyLength) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
}

Vec2 Vec2::unitCopy() const {
    Vec2 v(*this);
    v.normalizeInPlace();
    return v;
}

float Vec2::angleTo(const Vec2& v) const {
    return std::atan2(std::fabs(x * v.y - y * v.x) + kAngleBias, x * v.x + y * v.y);
}

bool Vec2::nearlyEquals(const Vec2& v) const {
    return std::fabs(x - v.x) < kEpsilon && std::fabs(y - v.y) < kEpsilon;
}

void Vec2::rotateAround(const Vec2& centre, float angle) {
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    if (centre.x == 0.0f && centre.y == 0.0f) {
        const double px = x, py = y;
        x = static_cast<float>(c * px - s * py);
        y = static_cast<float>(s * px + c * py);
        return;
    }
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    x = static_cast<float>(centre.x + (c * dx - s * dy));
    y = static_cast<float>(centre.y + (s * dx + c * dy));
}

Vec2 Vec2::rotatedAbout(const Vec2& pivot, float angle) const {
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float dx = x - pivot.x;
    const float dy = y - pivot.y;
    return {pivot.x + (c * dx - s * dy), pivot.y + (s * dx + c * dy)};
}

bool Vec2::segmentsIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                             float* S, float* T) {
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;
    const float d = (D.y - C.y) * (B.x - A.x) - (D.x - C.x) * (B.y - A.y);
    if (d == 0.0f) return false;
    if (S) *S = ((D.x - C.x) * (A.y - C.y) - (D.y - C.y) * (A.x - C.x)) / d;
    if (T) *T = ((B.x - A.x) * (A.y - C.y) - (B.y - A.y) * (A.x - C.x)) / d;
    return true;
}

} // namespace sg
