#include "RootMotionLeg.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "deco/Actor3D.h"

namespace Vrn {

namespace {
constexpr float kMinStep = 0.001f;
constexpr float kArrived = 0.0001f;
constexpr double kTwoPi = 6.283185307179586;
// Seconds a full turn of the facing takes.
constexpr double kFullTurnSeconds = 0.5;

bool noTimeYet(double elapsed)
{
    return std::abs(elapsed) <= 6.0 * std::numeric_limits<double>::denorm_min();
}

// The unsigned angle between two plane vectors, in [0, pi].
double angleBetween(const sg::Vec2& a, const sg::Vec2& b)
{
    const double lengths = double(a.length()) * double(b.length());
    if (lengths <= 0.0) return 0.0;
    return std::acos(std::clamp(double(a.dotProduct(b)) / lengths, -1.0, 1.0));
}
}  // namespace

void RootMotionLeg::reset(const sg::Vec3& legStart, const sg::Vec3& legTarget, float length)
{
    start = legStart;
    target = legTarget;
    groundLength = length;
    elapsed = 0.0;
    turnDuration = 0.0;
}

bool RootMotionLeg::step(Actor3D& actor, const sg::Vec2& delta, Advance advance)
{
    float stepLength = delta.length();
    if (stepLength <= kMinStep) stepLength = 0.0f;
    const sg::Vec2 direction = actor.getDirection();
    const sg::Vec2 at = actor.getPosition();
    const sg::Vec2 toTarget(target.x - at.x, target.z - at.y);
    const float distance = toTarget.length();
    const sg::Vec2 bearing = distance > 0.0f ? toTarget * (1.0f / distance) : direction;

    // The first step after the leg began sets up the turn toward the bearing.
    if (noTimeYet(elapsed)) {
        targetDirection = bearing;
        startDirection = direction;
        turnDuration = angleBetween(direction, targetDirection) / kTwoPi * kFullTurnSeconds;
    }

    float elevation = actor.getElevation();
    if (std::abs(start.y - target.y) > kArrived) {
        const float walked = groundLength > 0.0f ? 1.0f - distance / groundLength : 1.0f;
        elevation = start.y + (target.y - start.y) * std::clamp(walked, 0.0f, 1.0f);
    }

    if (distance < kArrived || stepLength > distance) {
        actor.setPosition(sg::Vec2(target.x, target.z));
        actor.setElevation(target.y);
        return true;
    }
    const float amount = advance == ByForward ? delta.y : stepLength;
    actor.setPosition(at + direction * amount);
    actor.setElevation(elevation);

    // The facing blends toward the bearing over the turn; the direction of travel snaps to it.
    if (elapsed < turnDuration) {
        const float t = float(std::min(elapsed / turnDuration, 1.0));
        actor.setFacing(startDirection * (1.0f - t) + targetDirection * t);
    }
    actor.setDirection(bearing.x, bearing.y);
    return false;
}

void RootMotionLeg::rotate(Actor3D& actor, double radians)
{
    const sg::Vec2 d = actor.getDirection();
    const double c = std::cos(radians), s = std::sin(radians);
    const double x = d.x * c - d.y * s, y = d.x * s + d.y * c;
    const double length = std::sqrt(x * x + y * y);
    if (length <= kArrived) return;
    const sg::Vec2 turned(float(x / length), float(y / length));
    actor.setDirection(turned.x, turned.y);
    actor.setFacing(turned);
}

bool RootMotionLeg::reached(const Actor3D& actor) const
{
    const sg::Vec3 at = actor.getPosition3D();
    return at.x == target.x && at.y == target.y && at.z == target.z;
}

}  // namespace Vrn
