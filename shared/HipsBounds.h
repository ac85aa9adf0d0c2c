#pragma once
// Bounds of a skinned model that follow its hips: the box moved by the hips bone's displacement
// from its rest pose, turned by the sprite's rotation.

#include "math/AABB.h"
#include "math/Mat4.h"

namespace sg {
class Skeleton3D;
}

namespace Vrn {

// The box unchanged without a skeleton, a hips bone ("jt_hips_bind") or a box.
sg::AABB boundsFollowingHips(const sg::AABB& box, sg::Skeleton3D* skeleton, const sg::Mat4& world);

}  // namespace Vrn
