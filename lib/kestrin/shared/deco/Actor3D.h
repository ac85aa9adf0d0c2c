#pragma once
// An actor drawn with an animated 3D model. It keeps a travel direction and a facing, two
// vectors in the play-space plane that the behaviours moving or turning it keep up to date
// (the animator turns the facing by its root motion), and answers its animators from its
// behaviour list: the current behaviour's name is the animation state to show, and the end of
// an animation on the actor's own animator (the one named like its id) moves on to the next
// behaviour.

#include "deco/Actor.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

class Actor3D : public Actor {
public:
    Actor3D(const std::string& kindName, const sg::Vec2& position);
    ~Actor3D() override;

    // Direction of travel (stored as given) and the direction the model faces; both (1, 0) at
    // first.
    void setDirection(float x, float y) { m_direction = sg::Vec2(x, y); }
    const sg::Vec2& getDirection() const { return m_direction; }
    void setFacing(const sg::Vec2& facing) { m_facing = facing; }
    const sg::Vec2& getFacing() const { return m_facing; }
    // (x, elevation, y).
    sg::Vec3 getPosition3D() const;

    // Answers to the animators.
    // The prop named like the animator wins (also with an empty animation), then the current
    // behaviour's name, else empty.
    const std::string& getAnimationState(Animator* animator) override;
    // On the actor's own animator the current behaviour is popped.
    void onAnimationFinished(Animator* animator) override;
    // A simple animation behaviour's loop count, else 2147483647.
    int getAnimationLoopCount(Animator* animator) override;
    // Only the actor's own animator moves it.
    bool usesRootMotion(Animator* animator) override;

protected:
    // The animator named like the actor's id, byte for byte.
    bool isOwnAnimator(const Animator* animator) const;

    sg::Vec2 m_direction{1.0f, 0.0f};
    sg::Vec2 m_facing{1.0f, 0.0f};
};

}  // namespace Vrn
