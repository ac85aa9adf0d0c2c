#pragma once
// One finger on the screen, tracked by the platform layer from began to ended or cancelled.

#include <cstdint>

#include "base/Ref.h"
#include "math/Vec2.h"

namespace sg {

class Touch : public Ref {
public:
    Touch() = default;
    ~Touch() override;

    // Stores the latest position in view coordinates (origin top left, y down); the first call
    // also sets the start and previous positions.
    void recordPosition(int32_t id, float x, float y);
    void recordForce(float force, float maxForce);

    int32_t getTouchId() const { return touchId_; }
    Vec2 getViewLocation() const { return point_; }
    Vec2 getPreviousViewLocation() const { return previousPoint_; }
    Vec2 getStartViewLocation() const { return startPoint_; }
    // The latest and the first position in GL coordinates (origin bottom left).
    Vec2 getGLLocation() const;
    Vec2 getGLStartLocation() const;
    float getForceValue() const { return force_; }
    float getForceMaximum() const { return maxForce_; }

private:
    int32_t touchId_ = 0;
    bool startCaptured_ = false;
    Vec2 startPoint_;
    Vec2 point_;
    Vec2 previousPoint_;
    float force_ = 0.0f;
    float maxForce_ = 0.0f;
};

}  // namespace sg
