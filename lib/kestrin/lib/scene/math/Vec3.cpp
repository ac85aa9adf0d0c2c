#include "math/Vec3.h"

#include <cmath>

namespace sg {

namespace {
constexpr float kTinyLength = 2e-37f;
constexpr float kAngleBias = 1e-37f;
} // namespace

void Vec3::normalize() {
    float n = x * x + y * y + z * z;
    if (n == 1.0f) return;
    n = std::sqrt(n);
    if (n < kTinyLength) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
}

float Vec3::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

float Vec3::distanceSquared(const Vec3& v) const {
    const float dx = v.x - x, dy = v.y - y, dz = v.z - z;
    return dx * dx + dy * dy + dz * dz;
}

float Vec3::distance(const Vec3& v) const {
    return std::sqrt(distanceSquared(v));
}

float Vec3::angle(const Vec3& a, const Vec3& b) {
    Vec3 c;
    cross(a, b, &c);
    return std::atan2(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z) + kAngleBias, a.dot(b));
}

void Vec3::cross(const Vec3& a, const Vec3& b, Vec3* out) {
    const float x = a.y * b.z - a.z * b.y;
    const float y = a.z * b.x - a.x * b.z;
    const float z = a.x * b.y - a.y * b.x;
    out->set(x, y, z);
}

void Vec3::subtract(const Vec3& a, const Vec3& b, Vec3* out) {
    out->set(a.x - b.x, a.y - b.y, a.z - b.z);
}

} // namespace sg
