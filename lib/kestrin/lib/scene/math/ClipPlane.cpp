#include "math/ClipPlane.h"

namespace sg {

void ClipPlane::setFromNormalAndDistance(const Vec3& n, float d) {
    const float factor = 1.0f / n.length();
    normal = n * factor;
    distance = d * factor;
}

int ClipPlane::sideOf(const Vec3& point) const {
    const float s = normal.dot(point) - distance;
    if (s > 0.0f) return InFront;
    if (s < 0.0f) return Behind;
    return OnPlane;
}

}  // namespace sg
