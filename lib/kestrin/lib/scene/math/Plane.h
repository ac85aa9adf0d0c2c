#pragma once
// A plane as a unit normal and its signed distance from the origin: the points p with
// normal . p = dist.

#include "math/Vec3.h"

namespace sg {

struct Plane {
    enum Side : int { OnPlane = 0, Front = 1, Behind = 2 };

    Vec3 normal{0.0f, 0.0f, 1.0f};
    float dist = 0.0f;

    Plane() = default;
    Plane(const Vec3& p1, const Vec3& p2, const Vec3& p3) { initPlane(p1, p2, p3); }
    Plane(const Vec3& n, float d) { initPlane(n, d); }

    // Normal (p2 - p1) x (p3 - p2), normalised; collinear points leave a zero normal.
    void initPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3);
    // The normal must not be zero.
    void initPlane(const Vec3& n, float d);
    Side getSide(const Vec3& point) const;
};

}  // namespace sg
