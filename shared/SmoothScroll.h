#pragma once
// A glide after a swipe: each frame moves a position along a fixed direction by a distance that
// shrinks as the speed decays (by 0.96 every sixtieth of a second of play time), until the
// duration ends. It owns neither the moved thing nor anything else: it reads the position through
// a getter and writes it through a setter, so the caller can apply bounds or move a camera.

#include <functional>

#include "2d/ActionInterval.h"
#include "math/Vec3.h"

namespace Vrn {

class SmoothScroll : public sg::ActionInterval {
public:
    using Getter = std::function<sg::Vec3()>;
    using Setter = std::function<void(const sg::Vec3&)>;

    // Autoreleased; empty functions read and write the target node's 3D position.
    static SmoothScroll* create(const sg::Vec3& direction, const Setter& setter, const Getter& getter,
                                float duration, float initialSpeed);

    bool initWithDuration(float duration, float initialSpeed, const sg::Vec3& direction, const Setter& setter,
                          const Getter& getter);

    // Neither copies nor reverses: both answer null.
    SmoothScroll* cloneAction() const override;
    SmoothScroll* makeReverse() const override;

    // The glide step; progress itself moves nothing.
    void advanceBy(float dt) override;
    void applyProgress(float) override {}

    float getSpeed() const { return m_speed; }

private:
    SmoothScroll() = default;

    float m_speed = 0.0f;
    sg::Vec3 m_direction;
    Setter m_setter;
    Getter m_getter;
};

}  // namespace Vrn
