#pragma once
// A behaviour that walks a 3D actor in a straight line to a target point by the root motion of
// the animation it plays (it has no speed of its own): the forward part of each root step moves
// the actor along its direction, the direction snaps to the target's bearing while the facing
// turns there over a short blend, and the elevation follows from start to target when the two
// differ. It finishes on the update that finds the actor exactly on the target. The travel,
// formation and flocking behaviours build their walks from it. It does not own its actor.

#include <string>

#include "RootMotionLeg.h"
#include "deco/AnimatorInterface.h"
#include "deco/Behavior.h"

namespace Vrn {

class Actor3D;

class StraightMoveBehavior : public Behavior, public AnimatorInterface {
public:
    // The name is the animation played; the target is (x, elevation, y).
    StraightMoveBehavior(int type, const std::string& name, Actor3D* actor, const sg::Vec3& target);
    ~StraightMoveBehavior() override;

    // The protocol: begin records the start, then runs the base begin; update counts the time
    // and answers finished once the actor stands exactly on the target.
    void onBegin() override;
    int update(double dt) override;

    // Root motion: a step (sideways, forward) in tile units, a yaw change; the rest yaw is unused.
    void moveBy(const sg::Vec2& delta) override;
    void rotateBy(double radians) override;
    void setStartYaw(double radians) override;

    const sg::Vec3& target() const { return m_leg.target; }
    // The leg as walked so far: start (taken at begin), turn and time.
    const RootMotionLeg& leg() const { return m_leg; }

private:
    RootMotionLeg m_leg;
    Actor3D* m_actor3D;
};

}  // namespace Vrn
