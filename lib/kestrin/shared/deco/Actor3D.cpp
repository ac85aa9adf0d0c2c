#include "deco/Actor3D.h"

#include <climits>

#include "deco/Animator.h"
#include "deco/Behavior.h"
#include "deco/ai/SimpleAnimationBehavior.h"

namespace Vrn {

Actor3D::Actor3D(const std::string& kindName, const sg::Vec2& position) : Actor(kindName, position) {}

Actor3D::~Actor3D() = default;

sg::Vec3 Actor3D::getPosition3D() const
{
    const sg::Vec2 position = getPosition();
    return sg::Vec3(position.x, getElevation(), position.y);
}

bool Actor3D::isOwnAnimator(const Animator* animator) const { return animator && animator->getName() == getId(); }

const std::string& Actor3D::getAnimationState(Animator* animator)
{
    static const std::string none;
    if (animator)
        if (const PropRecord* prop = findProp(animator->getName())) return prop->animation;
    const BehaviorPtr& current = getCurrentBehavior();
    return current ? current->getName() : none;
}

void Actor3D::onAnimationFinished(Animator* animator)
{
    if (isOwnAnimator(animator)) popBehavior();
}

int Actor3D::getAnimationLoopCount(Animator*)
{
    if (const auto* simple = dynamic_cast<const SimpleAnimationBehavior*>(getCurrentBehavior().get()))
        return simple->getLoopCount();
    return INT_MAX;
}

bool Actor3D::usesRootMotion(Animator* animator) { return isOwnAnimator(animator); }

}  // namespace Vrn
