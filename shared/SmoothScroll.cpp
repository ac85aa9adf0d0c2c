#include "SmoothScroll.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "FloatCompare.h"
#include "2d/Node.h"
#include "base/Director.h"

namespace Vrn {

namespace {

constexpr float kTick = 1.0f / 60.0f;
constexpr float kDecay = 0.96f;

// Nearest multiple of 1/scale, halves away from zero.
float snapToPixel(float value, float scale) { return std::round(value * scale) / scale; }

}  // namespace

SmoothScroll* SmoothScroll::create(const sg::Vec3& direction, const Setter& setter, const Getter& getter,
                                   float duration, float initialSpeed)
{
    auto* action = new (std::nothrow) SmoothScroll();
    if (!action) return nullptr;
    action->initWithDuration(duration, initialSpeed, direction, setter, getter);
    action->autorelease();
    return action;
}

bool SmoothScroll::initWithDuration(float duration, float initialSpeed, const sg::Vec3& direction,
                                    const Setter& setter, const Getter& getter)
{
    sg::ActionInterval::initWithDuration(duration);
    m_speed = initialSpeed;
    m_direction = direction;
    m_setter = setter ? setter : Setter([this](const sg::Vec3& p) {
        if (auto* node = getTarget()) node->setPosition3D(p);
    });
    m_getter = getter ? getter : Getter([this] {
        auto* node = getTarget();
        return node ? node->getPosition3D() : sg::Vec3();
    });
    return true;
}

SmoothScroll* SmoothScroll::cloneAction() const { return nullptr; }

SmoothScroll* SmoothScroll::makeReverse() const { return nullptr; }

void SmoothScroll::advanceBy(float dt)
{
    sg::ActionInterval::advanceBy(dt);
    sg::Vec3 position = m_getter();

    const float e = elapsed;
    float t = e - dt;
    float v = m_speed;
    float s = 0.0f;
    while (t < e) {
        v *= kDecay;
        s += v * kTick;
        t += kTick;
    }
    m_speed = v;
    const float distance = s + v * std::fmod(dt, kTick);
    position += m_direction * distance;

    const float d = getDuration();
    const bool comparable = d == 0.0f || e - d != e;
    if (e == d || (comparable && withinUlps(e, d, 6))) {
        const float scale = sg::Director::getInstance()->getContentScale();
        position = sg::Vec3(snapToPixel(position.x, scale), snapToPixel(position.y, scale),
                            snapToPixel(position.z, scale));
    }
    m_setter(position);
}

}  // namespace Vrn
