#include "2d/ActionTransform.h"

#include <cmath>
#include <new>

#include "2d/ActionFinish.h"
#include "2d/Node.h"

namespace sg {

namespace {

// Folds an angle into (-period, period) keeping its sign.
float foldAngle(float angle, float period) { return angle > 0.0f ? std::fmod(angle, period) : std::fmod(angle, -period); }

// Brings a turn into [-180, 180].
float shortestDelta(float delta) {
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

void applyRotation(Node* target, bool is3D, const Vec3& start, const Vec3& delta, float t) {
    if (is3D) {
        target->setRotation3D(Vec3(start.x + delta.x * t, start.y + delta.y * t, start.z + delta.z * t));
    } else if (start.x == start.y && delta.x == delta.y) {
        target->setRotationDegrees(start.x + delta.x * t);
    } else {
        target->setRotationSkewX(start.x + delta.x * t);
        target->setRotationSkewY(start.y + delta.y * t);
    }
}

Vec3 readRotation(Node* target, bool is3D) {
    if (is3D) return target->getRotation3D();
    return Vec3(target->getRotationSkewX(), target->getRotationSkewY(), 0.0f);
}

float bezierAt(float a, float b, float c, float d, float t) {
    const float s = 1.0f - t;
    return s * s * s * a + 3.0f * t * s * s * b + 3.0f * t * t * s * c + t * t * t * d;
}

}  // namespace

// ---- RotateTo

RotateTo* RotateTo::make(float d, float angle) { return make(d, angle, angle); }

RotateTo* RotateTo::make(float d, float angleX, float angleY) {
    auto* action = new (std::nothrow) RotateTo();
    if (!action) return nullptr;
    action->endAngles = Vec3(angleX, angleY, 0.0f);
    return finishIntervalAction(action, d);
}

RotateTo* RotateTo::make(float d, const Vec3& angles) {
    auto* action = new (std::nothrow) RotateTo();
    if (!action) return nullptr;
    action->endAngles = angles;
    action->is3D = true;
    return finishIntervalAction(action, d);
}

RotateTo* RotateTo::cloneAction() const {
    return is3D ? make(duration, endAngles) : make(duration, endAngles.x, endAngles.y);
}

ActionInterval* RotateTo::makeReverse() const { return nullptr; }

void RotateTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    const Vec3 start = readRotation(node, is3D);
    startAngles = Vec3(foldAngle(start.x, 360.0f), foldAngle(start.y, 360.0f), foldAngle(start.z, 360.0f));
    deltaAngles = Vec3(shortestDelta(endAngles.x - startAngles.x), shortestDelta(endAngles.y - startAngles.y),
                       shortestDelta(endAngles.z - startAngles.z));
}

void RotateTo::applyProgress(float t) {
    if (target) applyRotation(target, is3D, startAngles, deltaAngles, t);
}

// ---- RotateBy

RotateBy* RotateBy::make(float d, float angle) { return make(d, angle, angle); }

RotateBy* RotateBy::make(float d, float angleX, float angleY) {
    auto* action = new (std::nothrow) RotateBy();
    if (!action) return nullptr;
    action->deltaAngles = Vec3(angleX, angleY, 0.0f);
    return finishIntervalAction(action, d);
}

RotateBy* RotateBy::make(float d, const Vec3& angles) {
    auto* action = new (std::nothrow) RotateBy();
    if (!action) return nullptr;
    action->deltaAngles = angles;
    action->is3D = true;
    return finishIntervalAction(action, d);
}

RotateBy* RotateBy::cloneAction() const {
    return is3D ? make(duration, deltaAngles) : make(duration, deltaAngles.x, deltaAngles.y);
}

RotateBy* RotateBy::makeReverse() const {
    return is3D ? make(duration, -deltaAngles) : make(duration, -deltaAngles.x, -deltaAngles.y);
}

void RotateBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startAngles = readRotation(node, is3D);
}

void RotateBy::applyProgress(float t) {
    if (target) applyRotation(target, is3D, startAngles, deltaAngles, t);
}

// ---- MoveBy / MoveTo

MoveBy* MoveBy::make(float d, const Vec2& offset) { return make(d, Vec3(offset.x, offset.y, 0.0f)); }

MoveBy* MoveBy::make(float d, const Vec3& offset) {
    auto* action = new (std::nothrow) MoveBy();
    if (!action) return nullptr;
    action->offset = offset;
    return finishIntervalAction(action, d);
}

MoveBy* MoveBy::cloneAction() const { return make(duration, offset); }
ActionInterval* MoveBy::makeReverse() const { return make(duration, -offset); }

void MoveBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = previousPosition = node->getPosition3D();
}

void MoveBy::applyProgress(float t) {
    if (!target) return;
    const Vec3 current = target->getPosition3D();
    startPosition += current - previousPosition;
    const Vec3 next = startPosition + offset * t;
    target->setPosition3D(next);
    previousPosition = next;
}

MoveTo* MoveTo::make(float d, const Vec2& end) { return make(d, Vec3(end.x, end.y, 0.0f)); }

MoveTo* MoveTo::make(float d, const Vec3& end) {
    auto* action = new (std::nothrow) MoveTo();
    if (!action) return nullptr;
    action->endPosition = end;
    return finishIntervalAction(action, d);
}

bool MoveTo::initWithDuration(float d, const Vec2& end) {
    initWithDuration(d);
    endPosition = Vec3(end.x, end.y, 0.0f);
    return true;
}

MoveTo* MoveTo::cloneAction() const { return make(duration, endPosition); }
ActionInterval* MoveTo::makeReverse() const { return nullptr; }

void MoveTo::startWithTarget(Node* node) {
    MoveBy::startWithTarget(node);
    offset = endPosition - node->getPosition3D();
}

// ---- SkewTo / SkewBy

SkewTo* SkewTo::make(float d, float skewX, float skewY) {
    auto* action = new (std::nothrow) SkewTo();
    if (!action) return nullptr;
    action->endSkewX = skewX;
    action->endSkewY = skewY;
    return finishIntervalAction(action, d);
}

SkewTo* SkewTo::cloneAction() const { return make(duration, endSkewX, endSkewY); }
ActionInterval* SkewTo::makeReverse() const { return nullptr; }

void SkewTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startSkewX = foldAngle(node->getHorizontalSkew(), 180.0f);
    startSkewY = foldAngle(node->getVerticalSkew(), 360.0f);
    deltaX = shortestDelta(endSkewX - startSkewX);
    deltaY = shortestDelta(endSkewY - startSkewY);
}

void SkewTo::applyProgress(float t) {
    if (!target) return;
    target->setHorizontalSkew(startSkewX + deltaX * t);
    target->setVerticalSkew(startSkewY + deltaY * t);
}

SkewBy* SkewBy::make(float d, float deltaX, float deltaY) {
    auto* action = new (std::nothrow) SkewBy();
    if (!action) return nullptr;
    action->skewX = action->endSkewX = deltaX;
    action->skewY = action->endSkewY = deltaY;
    return finishIntervalAction(action, d);
}

SkewBy* SkewBy::cloneAction() const { return make(duration, skewX, skewY); }
ActionInterval* SkewBy::makeReverse() const { return make(duration, -skewX, -skewY); }

void SkewBy::startWithTarget(Node* node) {
    SkewTo::startWithTarget(node);
    deltaX = skewX;
    deltaY = skewY;
    endSkewX = startSkewX + deltaX;
    endSkewY = startSkewY + deltaY;
}

// ---- JumpBy / JumpTo

JumpBy* JumpBy::make(float d, const Vec2& offset, float height, int32_t jumps) {
    auto* action = new (std::nothrow) JumpBy();
    if (!action) return nullptr;
    if (jumps >= 0) {
        action->offset = offset;
        action->height = height;
        action->jumps = jumps;
    }
    return finishIntervalAction(action, d);
}

JumpBy* JumpBy::cloneAction() const { return make(duration, offset, height, jumps); }
ActionInterval* JumpBy::makeReverse() const { return make(duration, -offset, height, jumps); }

void JumpBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = previousPosition = node->getPositionRef();
}

void JumpBy::applyProgress(float t) {
    if (!target) return;
    const float frac = std::fmod(static_cast<float>(jumps) * t, 1.0f);
    const float y = height * 4.0f * frac * (1.0f - frac) + offset.y * t;
    const float x = offset.x * t;
    const Vec2 current = target->getPositionRef();
    startPosition += current - previousPosition;
    const Vec2 next = startPosition + Vec2(x, y);
    target->setPositionFromVec2(next);
    previousPosition = next;
}

JumpTo* JumpTo::make(float d, const Vec2& end, float height, int32_t jumps) {
    auto* action = new (std::nothrow) JumpTo();
    if (!action) return nullptr;
    if (jumps >= 0) {
        action->endPosition = end;
        action->height = height;
        action->jumps = jumps;
    }
    return finishIntervalAction(action, d);
}

JumpTo* JumpTo::cloneAction() const { return make(duration, endPosition, height, jumps); }
ActionInterval* JumpTo::makeReverse() const { return nullptr; }

void JumpTo::startWithTarget(Node* node) {
    JumpBy::startWithTarget(node);
    offset = endPosition - startPosition;
}

// ---- BezierBy / BezierTo

BezierBy* BezierBy::make(float d, const BezierPath& path) {
    auto* action = new (std::nothrow) BezierBy();
    if (!action) return nullptr;
    action->path = path;
    return finishIntervalAction(action, d);
}

BezierBy* BezierBy::cloneAction() const { return make(duration, path); }

ActionInterval* BezierBy::makeReverse() const {
    BezierPath reversed;
    reversed.endPosition = -path.endPosition;
    reversed.controlPoint1 = path.controlPoint2 - path.endPosition;
    reversed.controlPoint2 = path.controlPoint1 - path.endPosition;
    return make(duration, reversed);
}

void BezierBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = previousPosition = node->getPositionRef();
}

void BezierBy::applyProgress(float t) {
    if (!target) return;
    const float x = bezierAt(0.0f, path.controlPoint1.x, path.controlPoint2.x, path.endPosition.x, t);
    const float y = bezierAt(0.0f, path.controlPoint1.y, path.controlPoint2.y, path.endPosition.y, t);
    const Vec2 current = target->getPositionRef();
    startPosition += current - previousPosition;
    const Vec2 next = startPosition + Vec2(x, y);
    target->setPositionFromVec2(next);
    previousPosition = next;
}

BezierTo* BezierTo::make(float d, const BezierPath& path) {
    auto* action = new (std::nothrow) BezierTo();
    if (!action) return nullptr;
    action->absolutePath = path;
    return finishIntervalAction(action, d);
}

BezierTo* BezierTo::cloneAction() const { return make(duration, absolutePath); }
ActionInterval* BezierTo::makeReverse() const { return nullptr; }

void BezierTo::startWithTarget(Node* node) {
    BezierBy::startWithTarget(node);
    path.endPosition = absolutePath.endPosition - startPosition;
    path.controlPoint1 = absolutePath.controlPoint1 - startPosition;
    path.controlPoint2 = absolutePath.controlPoint2 - startPosition;
}

// ---- ScaleTo / ScaleBy

ScaleTo* ScaleTo::make(float d, float s) { return make(d, s, s, s); }
ScaleTo* ScaleTo::make(float d, float sx, float sy) { return make(d, sx, sy, 1.0f); }

ScaleTo* ScaleTo::make(float d, float sx, float sy, float sz) {
    auto* action = new (std::nothrow) ScaleTo();
    if (!action) return nullptr;
    action->endScaleX = sx;
    action->endScaleY = sy;
    action->endScaleZ = sz;
    return finishIntervalAction(action, d);
}

ScaleTo* ScaleTo::cloneAction() const { return make(duration, endScaleX, endScaleY, endScaleZ); }
ActionInterval* ScaleTo::makeReverse() const { return nullptr; }

void ScaleTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startScaleX = node->getHorizontalScale();
    startScaleY = node->getVerticalScale();
    startScaleZ = node->getDepthScale();
    deltaX = endScaleX - startScaleX;
    deltaY = endScaleY - startScaleY;
    deltaZ = endScaleZ - startScaleZ;
}

void ScaleTo::applyProgress(float t) {
    if (!target) return;
    target->setHorizontalScale(startScaleX + deltaX * t);
    target->setVerticalScale(startScaleY + deltaY * t);
    target->setDepthScale(startScaleZ + deltaZ * t);
}

ScaleBy* ScaleBy::make(float d, float s) { return make(d, s, s, s); }
ScaleBy* ScaleBy::make(float d, float sx, float sy) { return make(d, sx, sy, 1.0f); }

ScaleBy* ScaleBy::make(float d, float sx, float sy, float sz) {
    auto* action = new (std::nothrow) ScaleBy();
    if (!action) return nullptr;
    action->endScaleX = sx;
    action->endScaleY = sy;
    action->endScaleZ = sz;
    return finishIntervalAction(action, d);
}

ScaleBy* ScaleBy::cloneAction() const { return make(duration, endScaleX, endScaleY, endScaleZ); }
ActionInterval* ScaleBy::makeReverse() const { return make(duration, 1.0f / endScaleX, 1.0f / endScaleY, 1.0f / endScaleZ); }

void ScaleBy::startWithTarget(Node* node) {
    ScaleTo::startWithTarget(node);
    deltaX = startScaleX * endScaleX - startScaleX;
    deltaY = startScaleY * endScaleY - startScaleY;
    deltaZ = startScaleZ * endScaleZ - startScaleZ;
}

}  // namespace sg
