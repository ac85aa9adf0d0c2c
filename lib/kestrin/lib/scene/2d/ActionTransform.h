#pragma once
// Interval actions that change a node's rotation, position, skew or scale. A To action drives
// a property to a value given at creation, a By action changes it by an amount; both read the
// node's value when they start. The position actions stack: each step first takes over any
// change made to the position by other code since its previous step.

#include <cstdint>

#include "2d/ActionInterval.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {

class RotateTo : public ActionInterval {
public:
    static RotateTo* make(float d, float angle);
    static RotateTo* make(float d, float angleX, float angleY);
    static RotateTo* make(float d, const Vec3& angles);

    RotateTo* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    // Turns the shortest way from the node's rotation to the end angles.
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

private:
    bool is3D = false;
    Vec3 endAngles;
    Vec3 startAngles;
    Vec3 deltaAngles;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* make(float d, float angle);
    static RotateBy* make(float d, float angleX, float angleY);
    static RotateBy* make(float d, const Vec3& angles);

    RotateBy* cloneAction() const override;
    RotateBy* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

private:
    bool is3D = false;
    Vec3 deltaAngles;
    Vec3 startAngles;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* make(float d, const Vec2& offset);
    static MoveBy* make(float d, const Vec3& offset);

    MoveBy* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

protected:
    Vec3 offset;
    Vec3 startPosition;
    Vec3 previousPosition;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* make(float d, const Vec2& end);
    static MoveTo* make(float d, const Vec3& end);

    using MoveBy::initWithDuration;
    // For move actions built on this one: duration and end position (x, y, 0).
    bool initWithDuration(float d, const Vec2& end);

    MoveTo* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec3 endPosition;
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* make(float d, float skewX, float skewY);

    SkewTo* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

protected:
    float skewX = 0.0f;
    float skewY = 0.0f;
    float startSkewX = 0.0f;
    float startSkewY = 0.0f;
    float endSkewX = 0.0f;
    float endSkewY = 0.0f;
    float deltaX = 0.0f;
    float deltaY = 0.0f;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* make(float d, float deltaX, float deltaY);

    SkewBy* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
};

// Hops along a line: each hop a parabola of the given height.
class JumpBy : public ActionInterval {
public:
    // A negative jump count gives an action that leaves the node where it is.
    static JumpBy* make(float d, const Vec2& offset, float height, int32_t jumps);

    JumpBy* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

protected:
    Vec2 startPosition;
    Vec2 offset;
    float height = 0.0f;
    int32_t jumps = 0;
    Vec2 previousPosition;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* make(float d, const Vec2& end, float height, int32_t jumps);

    JumpTo* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 endPosition;
};

// A cubic Bézier path: end point and two control points.
struct BezierPath {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Follows a path given relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* make(float d, const BezierPath& path);

    BezierBy* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

protected:
    BezierPath path;
    Vec2 startPosition;
    Vec2 previousPosition;
};

// Follows a path given in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* make(float d, const BezierPath& path);

    BezierTo* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;

private:
    BezierPath absolutePath;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* make(float d, float s);
    // The depth scale goes to 1.
    static ScaleTo* make(float d, float sx, float sy);
    static ScaleTo* make(float d, float sx, float sy, float sz);

    ScaleTo* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

protected:
    float startScaleX = 0.0f;
    float startScaleY = 0.0f;
    float startScaleZ = 0.0f;
    float endScaleX = 0.0f;
    float endScaleY = 0.0f;
    float endScaleZ = 0.0f;
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    float deltaZ = 0.0f;
};

// Multiplies the scale by factors (held in the end scales).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* make(float d, float s);
    static ScaleBy* make(float d, float sx, float sy);
    static ScaleBy* make(float d, float sx, float sy, float sz);

    ScaleBy* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace sg
