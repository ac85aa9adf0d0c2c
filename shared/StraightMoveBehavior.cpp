#include "StraightMoveBehavior.h"

#include "deco/Actor3D.h"

namespace Vrn {

StraightMoveBehavior::StraightMoveBehavior(int type, const std::string& name, Actor3D* actor, const sg::Vec3& target)
    : Behavior(type, name, actor), m_actor3D(actor)
{
    m_leg.target = target;
}

StraightMoveBehavior::~StraightMoveBehavior() = default;

void StraightMoveBehavior::onBegin()
{
    if (m_actor3D) {
        m_leg.start = m_actor3D->getPosition3D();
        m_leg.groundLength = (sg::Vec2(m_leg.target.x, m_leg.target.z) - m_actor3D->getPosition()).length();
    }
    Behavior::onBegin();
}

int StraightMoveBehavior::update(double dt)
{
    m_leg.elapsed += dt;
    return m_actor3D && m_leg.reached(*m_actor3D) ? Finished : Running;
}

void StraightMoveBehavior::moveBy(const sg::Vec2& delta)
{
    if (m_actor3D) m_leg.step(*m_actor3D, delta, RootMotionLeg::ByForward);
}

void StraightMoveBehavior::rotateBy(double radians)
{
    if (m_actor3D) RootMotionLeg::rotate(*m_actor3D, radians);
}

void StraightMoveBehavior::setStartYaw(double) {}

}  // namespace Vrn
