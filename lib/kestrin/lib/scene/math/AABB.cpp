#include "math/AABB.h"

#include "math/Mat4.h"

namespace sg {

namespace {
constexpr float kEmptyExtent = 99999.0f;
} // namespace

void AABB::makeEmpty() {
    min.set(kEmptyExtent, kEmptyExtent, kEmptyExtent);
    max.set(-kEmptyExtent, -kEmptyExtent, -kEmptyExtent);
}

bool AABB::isEmpty() const {
    return min.x > max.x || min.y > max.y || min.z > max.z;
}

Vec3 AABB::center() const {
    return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f};
}

void AABB::cornerPoints(Vec3* out) const {
    out[0].set(min.x, max.y, max.z);
    out[1].set(min.x, min.y, max.z);
    out[2].set(max.x, min.y, max.z);
    out[3].set(max.x, max.y, max.z);
    out[4].set(max.x, max.y, min.z);
    out[5].set(max.x, min.y, min.z);
    out[6].set(min.x, min.y, min.z);
    out[7].set(min.x, max.y, min.z);
}

void AABB::merge(const AABB& other) {
    if (other.min.x < min.x) min.x = other.min.x;
    if (other.min.y < min.y) min.y = other.min.y;
    if (other.min.z < min.z) min.z = other.min.z;
    if (other.max.x > max.x) max.x = other.max.x;
    if (other.max.y > max.y) max.y = other.max.y;
    if (other.max.z > max.z) max.z = other.max.z;
}

void AABB::growToPoints(const Vec3* points, int count) {
    for (int i = 0; i < count; ++i) {
        const Vec3& p = points[i];
        if (p.x < min.x) min.x = p.x;
        if (p.y < min.y) min.y = p.y;
        if (p.z < min.z) min.z = p.z;
        if (p.x > max.x) max.x = p.x;
        if (p.y > max.y) max.y = p.y;
        if (p.z > max.z) max.z = p.z;
    }
}

void AABB::transform(const Mat4& m) {
    Vec3 corners[8];
    cornerPoints(corners);
    for (Vec3& c : corners) m.transformVector(c.x, c.y, c.z, 1.0f, &c);
    makeEmpty();
    growToPoints(corners, 8);
}

} // namespace sg
