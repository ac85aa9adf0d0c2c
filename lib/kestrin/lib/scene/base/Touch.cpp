#include "base/Touch.h"

#include "base/Director.h"

namespace sg {

Touch::~Touch() = default;

void Touch::recordPosition(int32_t id, float x, float y) {
    touchId_ = id;
    previousPoint_ = point_;
    point_ = Vec2(x, y);
    if (!startCaptured_) {
        startPoint_ = point_;
        previousPoint_ = point_;
        startCaptured_ = true;
    }
}

void Touch::recordForce(float force, float maxForce) {
    force_ = force;
    maxForce_ = maxForce;
}

Vec2 Touch::getGLLocation() const { return Director::getInstance()->screenToGL(point_); }

Vec2 Touch::getGLStartLocation() const { return Director::getInstance()->screenToGL(startPoint_); }

}  // namespace sg
