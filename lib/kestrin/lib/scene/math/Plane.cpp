#include "math/Plane.h"

#include <cmath>

namespace sg {

void Plane::initPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    Vec3 a, b;
    Vec3::subtract(p2, p1, &a);
    Vec3::subtract(p3, p2, &b);
    Vec3::cross(a, b, &normal);
    normal.normalize();
    dist = normal.dot(p1);
}

void Plane::initPlane(const Vec3& n, float d) {
    const float inverse = 1.0f / std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    normal = Vec3(n.x * inverse, n.y * inverse, n.z * inverse);
    dist = d * inverse;
}

Plane::Side Plane::getSide(const Vec3& point) const {
    const float s = normal.dot(point) - dist;
    if (s > 0.0f) return Front;
    if (s < 0.0f) return Behind;
    return OnPlane;
}

}  // namespace sg
