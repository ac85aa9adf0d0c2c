#include "common/Scene/EngineActions.h"

#include <cmath>
#include <exception>
#include <new>

#include "2d/Node.h"
#include "common/Error.h"

namespace Vrn {
namespace {

// Hands a freshly made instance to the release pool, or drops it when its set-up was refused.
template <class T>
T* autoreleasedIfInitialised(T* action, bool initialised)
{
    if (!action) return nullptr;
    if (!initialised) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

}  // namespace

// ---- ChangeVecBy

ChangeVecBy* ChangeVecBy::create(const sg::Vec3& delta, const Getter& getter, const Setter& setter, float duration)
{
    auto* action = new (std::nothrow) ChangeVecBy();
    return autoreleasedIfInitialised(action, action && action->initWithDuration(duration, delta, getter, setter));
}

ChangeVecBy* ChangeVecBy::create(const sg::Vec2& delta, const Getter2& getter, const Setter2& setter, float duration)
{
    return create(
        sg::Vec3(delta.x, delta.y, 0.0f), [getter] { return readVec2AsVec3(getter); },
        [setter](const sg::Vec3& value) { writeVec3AsVec2(setter, value); }, duration);
}

ChangeVecBy::~ChangeVecBy() = default;

bool ChangeVecBy::initWithDuration(float duration, const sg::Vec3& delta, const Getter& getter, const Setter& setter)
{
    if (!sg::ActionInterval::initWithDuration(duration)) return false;
    m_delta = delta;
    m_getter = getter;
    m_setter = setter;
    return true;
}

ChangeVecBy* ChangeVecBy::cloneAction() const
{
    return ChangeVecBy::create(m_delta, m_getter, m_setter, duration);
}

ChangeVecBy* ChangeVecBy::makeReverse() const
{
    return ChangeVecBy::create(-m_delta, m_getter, m_setter, duration);
}

void ChangeVecBy::startWithTarget(sg::Node* node)
{
    sg::ActionInterval::startWithTarget(node);
    m_startValue = m_getter();
    m_previousValue = m_startValue;
}

void ChangeVecBy::applyProgress(float t)
{
    if (!target) return;
    const sg::Vec3 current = m_getter();
    // Whatever others did to the value since the last step is kept.
    m_startValue += current - m_previousValue;
    const sg::Vec3 value = m_startValue + m_delta * t;
    m_setter(value);
    m_previousValue = value;
}

sg::Vec3 ChangeVecBy::readVec2AsVec3(const Getter2& getter)
{
    const sg::Vec2 value = getter();
    return sg::Vec3(value.x, value.y, 0.0f);
}

void ChangeVecBy::writeVec3AsVec2(const Setter2& setter, const sg::Vec3& value)
{
    setter(sg::Vec2(value.x, value.y));
}

// ---- ChangeVecTo

ChangeVecTo* ChangeVecTo::create(const sg::Vec3& end, const Getter& getter, const Setter& setter, float duration)
{
    auto* action = new (std::nothrow) ChangeVecTo();
    return autoreleasedIfInitialised(action, action && action->initWithDuration(duration, end, getter, setter));
}

ChangeVecTo::~ChangeVecTo() = default;

bool ChangeVecTo::initWithDuration(float duration, const sg::Vec3& end, const Getter& getter, const Setter& setter)
{
    if (!ChangeVecBy::initWithDuration(duration, sg::Vec3::ZERO, getter, setter)) return false;
    m_endValue = end;
    return true;
}

ChangeVecTo* ChangeVecTo::cloneAction() const
{
    return ChangeVecTo::create(m_endValue, m_getter, m_setter, duration);
}

void ChangeVecTo::startWithTarget(sg::Node* node)
{
    ChangeVecBy::startWithTarget(node);
    m_delta = m_endValue - m_getter();
    firstTickPending = false;
}

// ---- ChangeFloatTo

ChangeFloatTo* ChangeFloatTo::create(float duration, float end, const Getter& getter, const Setter& setter)
{
    auto* action = new (std::nothrow) ChangeFloatTo();
    return autoreleasedIfInitialised(action, action && action->initWithDuration(duration, end, getter, setter));
}

ChangeFloatTo::~ChangeFloatTo() = default;

bool ChangeFloatTo::initWithDuration(float duration, float end, const Getter& getter, const Setter& setter)
{
    if (!sg::ActionInterval::initWithDuration(duration)) return false;
    m_endValue = end;
    m_getter = getter;
    m_setter = setter;
    return true;
}

ChangeFloatTo* ChangeFloatTo::cloneAction() const
{
    return ChangeFloatTo::create(duration, m_endValue, m_getter, m_setter);
}

sg::Action* ChangeFloatTo::makeReverse() const
{
    return nullptr;
}

void ChangeFloatTo::startWithTarget(sg::Node* node)
{
    sg::ActionInterval::startWithTarget(node);
    m_startValue = m_getter();
    m_delta = m_endValue - m_startValue;
    firstTickPending = false;
}

void ChangeFloatTo::applyProgress(float t)
{
    // Stopped (or never started): nothing more is written.
    if (!target) return;
    m_setter(m_startValue + m_delta * t);
}

// ---- Jump3DBy

Jump3DBy* Jump3DBy::create(float duration, const sg::Vec3& delta, float height, int32_t jumps, float damping)
{
    auto* action = new (std::nothrow) Jump3DBy();
    return autoreleasedIfInitialised(action,
                                     action && action->initWithDuration(duration, delta, height, jumps, damping));
}

Jump3DBy::~Jump3DBy() = default;

bool Jump3DBy::initWithDuration(float duration, const sg::Vec3& delta, float height, int32_t jumps, float damping)
{
    if (!sg::ActionInterval::initWithDuration(duration)) return false;
    if (jumps < 0) return false;
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    m_damping = damping < 0.0f ? 0.0f : (damping > 1.0f ? 1.0f : damping);
    return true;
}

Jump3DBy* Jump3DBy::cloneAction() const
{
    return Jump3DBy::create(duration, m_delta, m_height, m_jumps, m_damping);
}

Jump3DBy* Jump3DBy::makeReverse() const
{
    return Jump3DBy::create(duration, -m_delta, m_height, m_jumps, m_damping);
}

void Jump3DBy::startWithTarget(sg::Node* node)
{
    sg::ActionInterval::startWithTarget(node);
    m_startPosition = node->getPosition3D();
    m_previousPosition = m_startPosition;
    m_lastHopFraction = -1.0f;
    m_currentHeight = m_height;
    m_currentDecay = m_damping;
}

void Jump3DBy::applyProgress(float t)
{
    if (!target) return;
    const float fraction = std::fmod(static_cast<float>(m_jumps) * t, 1.0f);
    if (m_lastHopFraction > fraction) {
        // A new hop has begun.
        m_currentHeight *= 1.0f - m_currentDecay;
        m_currentDecay *= 1.0f - m_damping;
    }
    m_lastHopFraction = fraction;

    sg::Vec3 offset = m_delta * t;
    offset.y += 4.0f * m_currentHeight * fraction * (1.0f - fraction);

    const sg::Vec3 current = target->getPosition3D();
    m_startPosition += current - m_previousPosition;
    const sg::Vec3 position = m_startPosition + offset;
    target->setPosition3D(position);
    m_previousPosition = position;
}

// ---- Jump3DTo

Jump3DTo* Jump3DTo::create(float duration, const sg::Vec3& end, float height, int32_t jumps, float damping)
{
    auto* action = new (std::nothrow) Jump3DTo();
    return autoreleasedIfInitialised(action, action && action->initWithDuration(duration, end, height, jumps, damping));
}

Jump3DTo::~Jump3DTo() = default;

bool Jump3DTo::initWithDuration(float duration, const sg::Vec3& end, float height, int32_t jumps, float damping)
{
    if (!Jump3DBy::initWithDuration(duration, sg::Vec3::ZERO, height, jumps, damping)) return false;
    m_endPosition = end;
    return true;
}

Jump3DTo* Jump3DTo::cloneAction() const
{
    return Jump3DTo::create(duration, m_endPosition, m_height, m_jumps, m_damping);
}

Jump3DBy* Jump3DTo::makeReverse() const
{
    return nullptr;
}

void Jump3DTo::startWithTarget(sg::Node* node)
{
    Jump3DBy::startWithTarget(node);
    m_delta = m_endPosition - m_startPosition;
    m_lastHopFraction = -1.0f;
    m_currentHeight = m_height;
    m_currentDecay = m_damping;
}

// ---- ChangeVecToMovingTarget

ChangeVecToMovingTarget* ChangeVecToMovingTarget::create(const CurrentGetter2& current, const Setter2& setter,
                                                         const TargetGetter2& target, float duration)
{
    auto* action = new (std::nothrow) ChangeVecToMovingTarget();
    if (!action) return nullptr;
    action->m_currentGetter2 = current;
    const bool initialised = action->initWithDuration(
        duration, [action, current]() -> const sg::Vec3& { return action->readVec2RefAsVec3Ref(current); },
        [setter](const sg::Vec3& value) { writeVec3AsVec2(setter, value); },
        [target] { return readVec2AsVec3(target); });
    return autoreleasedIfInitialised(action, initialised);
}

ChangeVecToMovingTarget::~ChangeVecToMovingTarget() = default;

bool ChangeVecToMovingTarget::initWithDuration(float duration, const CurrentGetter& current, const Setter& setter,
                                               const TargetGetter& target)
{
    if (!sg::ActionInterval::initWithDuration(duration)) return false;
    m_currentGetter = current;
    m_setter = setter;
    m_targetGetter = target;
    return true;
}

ChangeVecToMovingTarget* ChangeVecToMovingTarget::cloneAction() const
{
    auto* copy = new (std::nothrow) ChangeVecToMovingTarget();
    if (!copy) return nullptr;
    CurrentGetter current = m_currentGetter;
    if (m_currentGetter2) {
        // The copy converts into its own buffer, never into this instance's.
        copy->m_currentGetter2 = m_currentGetter2;
        current = [copy, getter = m_currentGetter2]() -> const sg::Vec3& {
            return copy->readVec2RefAsVec3Ref(getter);
        };
    }
    return autoreleasedIfInitialised(copy, copy->initWithDuration(duration, current, m_setter, m_targetGetter));
}

sg::Action* ChangeVecToMovingTarget::makeReverse() const
{
    return nullptr;
}

void ChangeVecToMovingTarget::startWithTarget(sg::Node* node)
{
    sg::ActionInterval::startWithTarget(node);
    // A run that starts again measures its steps from the beginning, not from the last run's end.
    m_lastProgress = 0.0f;
}

void ChangeVecToMovingTarget::applyProgress(float t)
{
    if (!target) return;
    const float previous = m_lastProgress;
    const sg::Vec3 current = m_currentGetter();
    const sg::Vec3 goal = m_targetGetter();
    // The remaining gap shrinks by the share of the remaining time this step covers; with no time
    // left the value is put on the target.
    const float remaining = 1.0f - previous;
    const sg::Vec3 value = remaining > 0.0f ? current + (goal - current) * ((t - previous) / remaining) : goal;
    m_setter(value);
    m_lastProgress = t;
}

sg::Vec3 ChangeVecToMovingTarget::readVec2AsVec3(const TargetGetter2& getter)
{
    const sg::Vec2 value = getter();
    return sg::Vec3(value.x, value.y, 0.0f);
}

void ChangeVecToMovingTarget::writeVec3AsVec2(const Setter2& setter, const sg::Vec3& value)
{
    setter(sg::Vec2(value.x, value.y));
}

const sg::Vec3& ChangeVecToMovingTarget::readVec2RefAsVec3Ref(const CurrentGetter2& getter)
{
    const sg::Vec2& value = getter();
    m_conversionBuffer = sg::Vec3(value.x, value.y, 0.0f);
    return m_conversionBuffer;
}

// ---- CallFunc

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    auto* action = new CallFunc();
    action->m_function = function;
    action->autorelease();
    return action;
}

CallFunc::~CallFunc() = default;

CallFunc* CallFunc::cloneAction() const
{
    return CallFunc::create(m_function);
}

sg::Action* CallFunc::makeReverse() const
{
    return nullptr;
}

void CallFunc::startWithTarget(sg::Node* node)
{
    sg::Action::startWithTarget(node);
    execute();
}

void CallFunc::execute()
{
    if (!m_function) return;
    try {
        m_function();
    } catch (const std::exception& e) {
        Error::showException(e, "ENGINE_FUNCTION_ERROR_TITLE");
    }
}

}  // namespace Vrn
