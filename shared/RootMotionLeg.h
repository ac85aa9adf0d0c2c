#pragma once
// One straight leg walked by root motion, as the walking behaviours keep it: its start and
// target (x, elevation, y), its length in the tile plane, the time walked and the turn that
// blends the actor's facing toward the leg's bearing. A step moves the actor toward the target
// (landing exactly on it when the step reaches it) and interpolates the elevation when start
// and target differ in height. A plain value.

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

class Actor3D;

class RootMotionLeg {
public:
    // How a step away from the target advances along the actor's direction.
    enum Advance { ByForward, ByLength };

    // A new leg: no time walked, no turn.
    void reset(const sg::Vec3& start, const sg::Vec3& target, float groundLength);

    // One root step (sideways, forward) in tile units; true when it placed the actor on the target.
    bool step(Actor3D& actor, const sg::Vec2& delta, Advance advance);
    // The actor's direction turned by the yaw; both direction and facing when the result is usable.
    static void rotate(Actor3D& actor, double radians);
    // The actor stands exactly on the target, elevation included.
    bool reached(const Actor3D& actor) const;

    sg::Vec3 start{0.0f, 0.0f, 0.0f};
    sg::Vec3 target{0.0f, 0.0f, 0.0f};
    float groundLength = 0.0f;
    double elapsed = 0.0;
    double turnDuration = 0.0;
    sg::Vec2 startDirection{1.0f, 0.0f};
    sg::Vec2 targetDirection{1.0f, 0.0f};
};

}  // namespace Vrn
