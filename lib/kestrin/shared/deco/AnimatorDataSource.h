#pragma once
// The owner's answers that an animator asks for every frame: which state to show, how often to
// loop, whether root motion moves the owner, and how transitions and bone scales apply.

#include <string>

namespace Vrn {

class Animator;
class AnimatorInterface;

class AnimatorDataSource {
public:
    virtual ~AnimatorDataSource() = default;

    // The owner's own answers.
    // The state the animator shall show; empty shows nothing.
    virtual const std::string& getAnimationState(Animator* animator) = 0;
    // The current clip finished (a clamped clip at its end, a looped one at its limit).
    virtual void onAnimationFinished(Animator* animator) = 0;
    // The loop limit of the next clip; 0 or less means none.
    virtual int getAnimationLoopCount(Animator* animator) = 0;
    virtual bool usesRootMotion(Animator* animator) = 0;

    // Defaults: transitions through the transition table (1; 0 none), no root-motion
    // receiver, root and neck bones unscaled.
    virtual int getTransitionMode(Animator*) { return 1; }
    virtual AnimatorInterface* getAnimatorInterface() { return nullptr; }
    virtual float getAnimationScale(Animator*) { return 1.0f; }
    virtual float getHeadAnimationScale(Animator*) { return 1.0f; }
};

}  // namespace Vrn
