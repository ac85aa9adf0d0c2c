#include "deco/ai/AnimationMovementBehavior.h"

#include <algorithm>
#include <cmath>

#include "deco/Actor3D.h"

namespace Vrn {

namespace {
constexpr double kHalfPi = 1.5707963267948966;
}

AnimationMovementBehavior::AnimationMovementBehavior(int type, const std::string& name, Actor3D* actor,
                                                     int loopCount)
    : SimpleAnimationBehavior(type, name, actor, name, loopCount), m_actor3D(actor)
{
}

AnimationMovementBehavior::~AnimationMovementBehavior() = default;

void AnimationMovementBehavior::moveBy(const sg::Vec2& delta)
{
    if (!m_actor3D) return;
    const double x = delta.x * m_cos - delta.y * m_sin;
    const double y = delta.x * m_sin + delta.y * m_cos;
    const sg::Vec2 at = m_actor3D->getPosition();
    m_actor3D->setPosition(sg::Vec2(float(at.x + x), float(at.y + y)));
}

void AnimationMovementBehavior::rotateBy(double radians)
{
    if (!m_actor3D) return;
    const sg::Vec2 facing = m_actor3D->getFacing();
    const double c = std::cos(radians), s = std::sin(radians);
    const double x = facing.x * c - facing.y * s;
    const double y = facing.x * s + facing.y * c;
    const double length = std::sqrt(x * x + y * y);
    if (length > 0.0001) m_actor3D->setFacing(sg::Vec2(float(x / length), float(y / length)));
}

void AnimationMovementBehavior::setStartYaw(double radians)
{
    m_startYaw = float(radians);
    double facingAngle = 0.0;
    if (m_actor3D) {
        const sg::Vec2 facing = m_actor3D->getFacing();
        // A facing a little longer than 1 must not give no angle at all.
        facingAngle = std::acos(std::clamp(double(facing.x), -1.0, 1.0));
        if (facing.y > 0.0f) facingAngle = -facingAngle;
    }
    const double angle = double(m_startYaw) - facingAngle - kHalfPi;
    m_sin = std::sin(angle);
    m_cos = std::cos(angle);
}

}  // namespace Vrn
