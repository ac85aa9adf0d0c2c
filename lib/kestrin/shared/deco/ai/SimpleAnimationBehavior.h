#pragma once
// A behaviour that names an animation and a loop count and runs until its owner ends it. While
// it is a 3D actor's current behaviour, its name is the animation state the actor's animators
// want and its loop count their loop limit; the actor pops it when its own animator finishes.

#include <string>

#include "deco/Behavior.h"

namespace Vrn {

class SimpleAnimationBehavior : public Behavior {
public:
    SimpleAnimationBehavior(int type, const std::string& name, Actor* actor, const std::string& animationName,
                            int loopCount);
    ~SimpleAnimationBehavior() override;

    // Always 2: it never ends by itself.
    int update(double dt) override;

    const std::string& getAnimationName() const { return m_animationName; }
    int getLoopCount() const { return m_loopCount; }

protected:
    std::string m_animationName;
    int m_loopCount;
};

}  // namespace Vrn
