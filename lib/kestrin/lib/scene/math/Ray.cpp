#include "math/Ray.h"

namespace sg {

namespace {

float axis(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

bool Ray::intersectsBox(const AABB& box, float* distance) const {
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (!(axis(origin, i) > axis(box.min, i) && axis(origin, i) < axis(box.max, i))) inside = false;
    }
    if (inside) return true;

    bool hit = false;
    float best = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = axis(origin, i), d = axis(direction, i);
        for (int face = 0; face < 2; ++face) {
            const float plane = face == 0 ? axis(box.min, i) : axis(box.max, i);
            const bool facing = face == 0 ? (o <= plane && d > 0.0f) : (o >= plane && d < 0.0f);
            if (!facing) continue;
            const float t = (plane - o) / d;
            if (t < 0.0f) continue;
            const Vec3 point = origin + direction * t;
            bool within = true;
            for (int j = 0; j < 3; ++j) {
                if (j == i) continue;
                if (axis(point, j) < axis(box.min, j) || axis(point, j) > axis(box.max, j)) within = false;
            }
            if (within && (!hit || t < best)) {
                best = t;
                hit = true;
            }
        }
    }
    if (distance) *distance = hit ? best : 0.0f;
    return hit;
}

float Ray::distanceToPlane(const Plane& plane) const {
    const float facing = plane.normal.dot(direction);
    if (facing == 0.0f) return 0.0f;
    return (plane.dist - plane.normal.dot(origin)) / facing;
}

Vec3 Ray::intersectPlane(const Plane& plane) const { return origin + direction * distanceToPlane(plane); }

}  // namespace sg
