#pragma once
// The receiver of an animator's root motion (a movement behaviour, for one).

#include "math/Vec2.h"

namespace Vrn {

class AnimatorInterface {
public:
    virtual ~AnimatorInterface() = default;

    // Root motion: a ground move in tile units, a yaw change, the yaw of a new clip's first frame.
    virtual void moveBy(const sg::Vec2& delta) = 0;
    virtual void rotateBy(double radians) = 0;
    virtual void setStartYaw(double radians) = 0;
};

}  // namespace Vrn
