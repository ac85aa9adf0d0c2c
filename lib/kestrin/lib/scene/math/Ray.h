#pragma once
// A ray for picking in 3D: its box and plane intersections.

#include "math/AABB.h"
#include "math/Plane.h"
#include "math/Vec3.h"

namespace sg {

struct Ray {
    Vec3 origin{0.0f, 0.0f, 0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(d) {}

    // True when the ray starts inside or hits a face; the hit distance goes to *distance
    // (0 when nothing is hit; untouched when starting inside).
    bool intersectsBox(const AABB& box, float* distance = nullptr) const;
    // 0 for a ray parallel to the plane.
    float distanceToPlane(const Plane& plane) const;
    Vec3 intersectPlane(const Plane& plane) const;
};

}  // namespace sg
