#pragma once
// A ray for picking in 3D.

#include "math/Vec3.h"

namespace sg {

struct Ray {
    Vec3 origin{0.0f, 0.0f, 0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(d) {}
};

}  // namespace sg
