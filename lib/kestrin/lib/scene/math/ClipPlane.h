#pragma once

#include "math/Vec3.h"

namespace sg {

// A plane as a unit normal and its distance from the origin along it.
struct ClipPlane {
    enum Side : int { OnPlane = 0, InFront = 1, Behind = 2 };

    Vec3 normal{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;

    // Both scaled by one over the normal's length, which must not be 0.
    void setFromNormalAndDistance(const Vec3& n, float d);
    // InFront when normal . point - distance > 0, Behind when below 0, else OnPlane.
    int sideOf(const Vec3& point) const;
};

}  // namespace sg
