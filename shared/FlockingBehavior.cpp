#include "FlockingBehavior.h"

#include "StraightMoveBehavior.h"
#include "deco/Actor3D.h"
#include "deco/ai/BehaviorSequence.h"

namespace Vrn {

FlockingBehavior::FlockingBehavior(int type, const std::string& name, Actor3D* actor,
                                   const std::string& travelAnimation, const std::string& moveAnimation,
                                   const std::string& arrivalAnimation, Space* space, int loopFlag, int continueFlag)
    : TravelBehavior(type, name, actor, travelAnimation, space, Route(), loopFlag, continueFlag),
      m_walkAnimation(name),
      m_moveAnimation(moveAnimation),
      m_arrivalAnimation(arrivalAnimation)
{
}

FlockingBehavior::~FlockingBehavior() = default;

int FlockingBehavior::update(double dt)
{
    const int status = m_sequence->update(dt);
    return m_released ? status : int(Running);
}

void FlockingBehavior::buildSequence() {}

void FlockingBehavior::moveTo(const sg::Vec2& point, std::function<void()> callback, bool arrive)
{
    m_sequence->clear();
    auto move = std::make_shared<StraightMoveBehavior>(0, m_moveName, dynamic_cast<Actor3D*>(m_actor),
                                                       sg::Vec3(point.x, 0.0f, point.y));
    // The move lives in this behaviour's sequence, so it ends while this behaviour lives.
    move->setOnEnd([this, arrive, callback = std::move(callback)] {
        if (arrive && !m_arrivalAnimation.empty()) m_name = m_arrivalAnimation;
        if (callback) callback();
    });
    m_sequence->addBehavior(move);
}

void FlockingBehavior::moveToAndArrive(const sg::Vec2& point, std::function<void()> callback)
{
    m_name = m_moveAnimation.empty() ? m_walkAnimation : m_moveAnimation;
    moveTo(point, std::move(callback), true);
}

void FlockingBehavior::walkTo(const sg::Vec2& point)
{
    m_name = m_walkAnimation;
    moveTo(point, nullptr, false);
}

}  // namespace Vrn
