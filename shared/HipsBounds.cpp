#include "HipsBounds.h"

#include "3d/Skeleton3D.h"

namespace Vrn {
namespace {

const char* const kHipsJoint = "jt_hips_bind";

sg::Vec3 translationOf(const sg::Mat4& m)
{
    return sg::Vec3(m.m[12], m.m[13], m.m[14]);
}

// The rotation of a transform (its axes without their scale) applied to a vector.
sg::Vec3 rotateBy(const sg::Mat4& m, const sg::Vec3& v)
{
    sg::Vec3 axes[3];
    for (int i = 0; i < 3; ++i) {
        sg::Vec3 axis(m.m[i * 4], m.m[i * 4 + 1], m.m[i * 4 + 2]);
        const float length = axis.length();
        axes[i] = length > 0.0f ? axis * (1.0f / length) : axis;
    }
    return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z;
}

}  // namespace

sg::AABB boundsFollowingHips(const sg::AABB& box, sg::Skeleton3D* skeleton, const sg::Mat4& world)
{
    sg::AABB result = box;
    if (!skeleton || box.isEmpty()) return result;
    sg::Bone3D* hips = skeleton->getBoneByName(kHipsJoint);
    if (!hips) return result;
    const sg::Vec3 moved = translationOf(hips->getWorldMatrix()) - translationOf(hips->getOriginPose());
    const sg::Vec3 offset = rotateBy(world, moved);
    result.min = result.min + offset;
    result.max = result.max + offset;
    return result;
}

}  // namespace Vrn
