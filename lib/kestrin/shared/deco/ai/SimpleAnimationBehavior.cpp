#include "deco/ai/SimpleAnimationBehavior.h"

namespace Vrn {

SimpleAnimationBehavior::SimpleAnimationBehavior(int type, const std::string& name, Actor* actor,
                                                 const std::string& animationName, int loopCount)
    : Behavior(type, name, actor), m_animationName(animationName), m_loopCount(loopCount)
{
}

SimpleAnimationBehavior::~SimpleAnimationBehavior() = default;

int SimpleAnimationBehavior::update(double) { return Running; }

}  // namespace Vrn
