#pragma once
// The engine's own scene actions: tweens of any vector or float value through a getter and a
// setter, 3D hops of the target node, a value that follows a moving target, and a function
// call inside action sequences. Every create answers an autoreleased instance, or null.

#include <cstdint>
#include <functional>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

// Moves a value by a fixed delta over the duration. Changes made to the value by others
// while it runs are carried along.
class ChangeVecBy : public sg::ActionInterval {
public:
    using Getter = std::function<sg::Vec3()>;
    using Setter = std::function<void(const sg::Vec3&)>;
    using Getter2 = std::function<sg::Vec2()>;
    using Setter2 = std::function<void(const sg::Vec2&)>;

    static ChangeVecBy* create(const sg::Vec3& delta, const Getter& getter, const Setter& setter, float duration);
    // The delta becomes (x, y, 0); the value is read as (x, y, 0) and written without z.
    static ChangeVecBy* create(const sg::Vec2& delta, const Getter2& getter, const Setter2& setter, float duration);

    ~ChangeVecBy() override;

    bool initWithDuration(float duration, const sg::Vec3& delta, const Getter& getter, const Setter& setter);

    ChangeVecBy* cloneAction() const override;
    ChangeVecBy* makeReverse() const override;
    void startWithTarget(sg::Node* node) override;
    void applyProgress(float t) override;

    static sg::Vec3 readVec2AsVec3(const Getter2& getter);
    static void writeVec3AsVec2(const Setter2& setter, const sg::Vec3& value);

protected:
    ChangeVecBy() = default;

    sg::Vec3 m_delta;
    sg::Vec3 m_startValue;
    sg::Vec3 m_previousValue;
    Getter m_getter;
    Setter m_setter;
};

// Moves a value to a fixed end value; the delta is taken at each start.
class ChangeVecTo : public ChangeVecBy {
public:
    static ChangeVecTo* create(const sg::Vec3& end, const Getter& getter, const Setter& setter, float duration);

    ~ChangeVecTo() override;

    bool initWithDuration(float duration, const sg::Vec3& end, const Getter& getter, const Setter& setter);

    ChangeVecTo* cloneAction() const override;
    // Its first step already counts its time.
    void startWithTarget(sg::Node* node) override;

protected:
    ChangeVecTo() = default;

    sg::Vec3 m_endValue;
};

// Moves a float to an end value.
class ChangeFloatTo : public sg::ActionInterval {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    static ChangeFloatTo* create(float duration, float end, const Getter& getter, const Setter& setter);

    ~ChangeFloatTo() override;

    bool initWithDuration(float duration, float end, const Getter& getter, const Setter& setter);

    ChangeFloatTo* cloneAction() const override;
    // None.
    sg::Action* makeReverse() const override;
    // Its first step already counts its time.
    void startWithTarget(sg::Node* node) override;
    void applyProgress(float t) override;

protected:
    ChangeFloatTo() = default;

    float m_startValue = 0.0f;
    float m_endValue = 0.0f;
    float m_delta = 0.0f;
    Getter m_getter;
    Setter m_setter;
};

// Moves the target node's 3D position by a delta in hops along y; each new hop loses the
// current decay of its height, and the decay itself shrinks by the damping.
class Jump3DBy : public sg::ActionInterval {
public:
    // Null for a negative number of hops.
    static Jump3DBy* create(float duration, const sg::Vec3& delta, float height, int32_t jumps, float damping);

    ~Jump3DBy() override;

    // False for a negative number of hops; the damping is clamped into 0..1.
    bool initWithDuration(float duration, const sg::Vec3& delta, float height, int32_t jumps, float damping);

    Jump3DBy* cloneAction() const override;
    Jump3DBy* makeReverse() const override;
    void startWithTarget(sg::Node* node) override;
    void applyProgress(float t) override;

protected:
    Jump3DBy() = default;

    sg::Vec3 m_startPosition;
    sg::Vec3 m_delta;
    float m_height = 0.0f;
    int32_t m_jumps = 0;
    sg::Vec3 m_previousPosition;
    float m_currentDecay = 0.0f;
    float m_damping = 0.0f;
    float m_lastHopFraction = -1.0f;
    float m_currentHeight = 0.0f;
};

// Hops the target node to an end position.
class Jump3DTo : public Jump3DBy {
public:
    // Null for a negative number of hops.
    static Jump3DTo* create(float duration, const sg::Vec3& end, float height, int32_t jumps, float damping);

    ~Jump3DTo() override;

    bool initWithDuration(float duration, const sg::Vec3& end, float height, int32_t jumps, float damping);

    Jump3DTo* cloneAction() const override;
    // None.
    Jump3DBy* makeReverse() const override;
    void startWithTarget(sg::Node* node) override;

protected:
    Jump3DTo() = default;

    sg::Vec3 m_endPosition;
};

// Moves a value towards a target that is read again at every step; at the end the value is on
// the target as read at the last step.
class ChangeVecToMovingTarget : public sg::ActionInterval {
public:
    using CurrentGetter = std::function<const sg::Vec3&()>;
    using Setter = std::function<void(const sg::Vec3&)>;
    using TargetGetter = std::function<sg::Vec3()>;
    using CurrentGetter2 = std::function<const sg::Vec2&()>;
    using Setter2 = std::function<void(const sg::Vec2&)>;
    using TargetGetter2 = std::function<sg::Vec2()>;

    static ChangeVecToMovingTarget* create(const CurrentGetter2& current, const Setter2& setter,
                                           const TargetGetter2& target, float duration);

    ~ChangeVecToMovingTarget() override;

    bool initWithDuration(float duration, const CurrentGetter& current, const Setter& setter,
                          const TargetGetter& target);

    ChangeVecToMovingTarget* cloneAction() const override;
    // None.
    sg::Action* makeReverse() const override;
    // Each run starts from progress 0.
    void startWithTarget(sg::Node* node) override;
    void applyProgress(float t) override;

    static sg::Vec3 readVec2AsVec3(const TargetGetter2& getter);
    static void writeVec3AsVec2(const Setter2& setter, const sg::Vec3& value);
    // Reads the value as (x, y, 0) into this instance's conversion buffer.
    const sg::Vec3& readVec2RefAsVec3Ref(const CurrentGetter2& getter);

protected:
    ChangeVecToMovingTarget() = default;

    float m_lastProgress = 0.0f;
    CurrentGetter m_currentGetter;
    Setter m_setter;
    TargetGetter m_targetGetter;
    sg::Vec3 m_conversionBuffer;
    // The caller's two-component current getter, so that a copy can wrap it around its own buffer.
    CurrentGetter2 m_currentGetter2;
};

// Calls a function once when it starts. A standard exception out of the function is shown on
// the engine's error screen under "ENGINE_FUNCTION_ERROR_TITLE"; the action completes anyway.
class CallFunc : public sg::ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);

    ~CallFunc() override;

    CallFunc* cloneAction() const override;
    // None.
    sg::Action* makeReverse() const override;
    void startWithTarget(sg::Node* node) override;
    // Nothing for an empty function.
    void execute();

protected:
    CallFunc() = default;

    std::function<void()> m_function;
};

}  // namespace Vrn
