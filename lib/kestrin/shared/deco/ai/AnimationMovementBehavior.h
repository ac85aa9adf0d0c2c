#pragma once
// A simple animation behaviour that receives its animator's root motion: the clip's root bone
// walks the actor (its translations turned from the clip's frame into the play space by the
// clip's start yaw and the actor's facing) and turns the actor's facing. The actor is not owned.

#include "deco/AnimatorInterface.h"
#include "deco/ai/SimpleAnimationBehavior.h"

namespace Vrn {

class Actor3D;

class AnimationMovementBehavior : public SimpleAnimationBehavior, public AnimatorInterface {
public:
    // The name is also the animation's.
    AnimationMovementBehavior(int type, const std::string& name, Actor3D* actor, int loopCount);
    ~AnimationMovementBehavior() override;

    // Root motion.
    // Moves the actor by the delta turned by the stored angle.
    void moveBy(const sg::Vec2& delta) override;
    // Turns the facing; a result of length 0.0001 or less leaves it as it was.
    void rotateBy(double radians) override;
    // Stores the yaw and the angle between the clip's frame and the play space.
    void setStartYaw(double radians) override;

    float getStartYaw() const { return m_startYaw; }

protected:
    Actor3D* m_actor3D;
    float m_startYaw = 0.0f;
    double m_sin = 0.0;
    double m_cos = 1.0;
};

}  // namespace Vrn
