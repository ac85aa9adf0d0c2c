#include "MoveTargetTo.h"

#include "common/DLog.h"

namespace Vrn {

MoveTargetTo* MoveTargetTo::create(sg::Node* node, const sg::Vec2& position, float duration)
{
    auto* move = new (std::nothrow) MoveTargetTo();
    if (!move || !node || !move->initWithDuration(duration, position)) {
        delete move;
        VRN_FAIL("Failed to initialize MoveTargetTo.");
        return nullptr;
    }
    move->m_moveTarget = node;
    move->m_position = position;
    move->autorelease();
    return move;
}

void MoveTargetTo::startWithTarget(sg::Node*)
{
    sg::MoveTo::startWithTarget(m_moveTarget);
}

MoveTargetTo* MoveTargetTo::cloneAction() const
{
    return create(m_moveTarget, m_position, getDuration());
}

}  // namespace Vrn
