#include "2d/ViewFrustum.h"

#include "2d/Camera.h"
#include "math/AABB.h"
#include "math/Mat4.h"

namespace sg {

bool ViewFrustum::fitToCamera(Camera* camera) {
    fitted = true;
    const float* m = camera->currentViewProjection().m;
    planes[0].setFromNormalAndDistance(-Vec3(m[3] + m[0], m[7] + m[4], m[11] + m[8]), m[15] + m[12]);
    planes[1].setFromNormalAndDistance(-Vec3(m[3] - m[0], m[7] - m[4], m[11] - m[8]), m[15] - m[12]);
    planes[2].setFromNormalAndDistance(-Vec3(m[3] + m[1], m[7] + m[5], m[11] + m[9]), m[15] + m[13]);
    planes[3].setFromNormalAndDistance(-Vec3(m[3] - m[1], m[7] - m[5], m[11] - m[9]), m[15] - m[13]);
    planes[4].setFromNormalAndDistance(-Vec3(m[3] + m[2], m[7] + m[6], m[11] + m[10]), m[15] + m[14]);
    planes[5].setFromNormalAndDistance(-Vec3(m[3] - m[2], m[7] - m[6], m[11] - m[10]), m[15] - m[14]);
    return true;
}

bool ViewFrustum::isBoxOutside(const AABB& box) const {
    if (!fitted) return false;
    const int count = clipDepth ? 6 : 4;
    for (int i = 0; i < count; ++i) {
        const Vec3& n = planes[i].normal;
        const Vec3 corner(n.x < 0.0f ? box.max.x : box.min.x, n.y < 0.0f ? box.max.y : box.min.y,
                          n.z < 0.0f ? box.max.z : box.min.z);
        if (planes[i].sideOf(corner) == ClipPlane::InFront) return true;
    }
    return false;
}

}  // namespace sg
