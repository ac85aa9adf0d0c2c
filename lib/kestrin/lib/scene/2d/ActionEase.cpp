#include "2d/ActionEase.h"

#include <new>

#include "2d/EaseCurves.h"

namespace sg {

namespace {

template <class T>
T* build(ActionInterval* wrapped) {
    if (!wrapped) return nullptr;
    auto* action = new (std::nothrow) T();
    if (!action) return nullptr;
    if (!action->initWithWrappedAction(wrapped)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

template <class T>
T* buildWith(ActionInterval* wrapped, float parameter, void (T::*setter)(float)) {
    T* action = build<T>(wrapped);
    if (action) (action->*setter)(parameter);
    return action;
}

ActionInterval* cloneOf(const ActionInterval* action) {
    return static_cast<ActionInterval*>(action->cloneAction());
}

ActionInterval* reverseOf(const ActionInterval* action) {
    return static_cast<ActionInterval*>(action->makeReverse());
}

}  // namespace

// ---- ActionEase

ActionEase::~ActionEase() {
    if (wrappedAction) wrappedAction->release();
}

bool ActionEase::initWithWrappedAction(ActionInterval* wrapped) {
    if (!wrapped) return false;
    initWithDuration(wrapped->getDuration());
    wrapped->retain();
    if (wrappedAction) wrappedAction->release();
    wrappedAction = wrapped;
    return true;
}

ActionEase* ActionEase::cloneAction() const { return nullptr; }
ActionEase* ActionEase::makeReverse() const { return nullptr; }

void ActionEase::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    wrappedAction->startWithTarget(node);
}

void ActionEase::stopAction() {
    wrappedAction->stopAction();
    ActionInterval::stopAction();
}

void ActionEase::applyProgress(float t) { wrappedAction->applyProgress(t); }

ActionInterval* ActionEase::getWrappedAction() const { return wrappedAction; }

// ---- the curve families

#define SG_EASE_DEFINE(Name, Reverse, Curve)                                                   \
    Name* Name::make(ActionInterval* wrapped) { return build<Name>(wrapped); }                 \
    Name* Name::cloneAction() const {                                                          \
        ActionInterval* inner = cloneOf(wrappedAction);                                        \
        return inner ? make(inner) : nullptr;                                                  \
    }                                                                                          \
    ActionEase* Name::makeReverse() const {                                                    \
        ActionInterval* inner = reverseOf(wrappedAction);                                      \
        return inner ? Reverse::make(inner) : nullptr;                                         \
    }                                                                                          \
    void Name::applyProgress(float t) { wrappedAction->applyProgress(easing::Curve(t)); }

#define SG_EASE_RATE_DEFINE(Name, ReverseRate, Curve)                                          \
    Name* Name::make(ActionInterval* wrapped, float rate) {                                    \
        return buildWith<Name>(wrapped, rate, &Name::setRate);                                 \
    }                                                                                          \
    Name* Name::cloneAction() const {                                                          \
        ActionInterval* inner = cloneOf(wrappedAction);                                        \
        return inner ? make(inner, rate) : nullptr;                                            \
    }                                                                                          \
    ActionEase* Name::makeReverse() const {                                                    \
        ActionInterval* inner = reverseOf(wrappedAction);                                      \
        return inner ? make(inner, ReverseRate) : nullptr;                                     \
    }                                                                                          \
    void Name::applyProgress(float t) { wrappedAction->applyProgress(easing::Curve(t, rate)); }

#define SG_EASE_ELASTIC_DEFINE(Name, Reverse, Curve)                                           \
    Name* Name::make(ActionInterval* wrapped) { return make(wrapped, 0.3f); }                  \
    Name* Name::make(ActionInterval* wrapped, float period) {                                  \
        return buildWith<Name>(wrapped, period, &Name::setPeriod);                             \
    }                                                                                          \
    Name* Name::cloneAction() const {                                                          \
        ActionInterval* inner = cloneOf(wrappedAction);                                        \
        return inner ? make(inner, period) : nullptr;                                          \
    }                                                                                          \
    ActionEase* Name::makeReverse() const {                                                    \
        ActionInterval* inner = reverseOf(wrappedAction);                                      \
        return inner ? Reverse::make(inner, period) : nullptr;                                 \
    }                                                                                          \
    void Name::applyProgress(float t) { wrappedAction->applyProgress(easing::Curve(t, period)); }

SG_EASE_RATE_DEFINE(EaseIn, 1.0f / rate, powerIn)
SG_EASE_RATE_DEFINE(EaseOut, 1.0f / rate, powerOut)
SG_EASE_RATE_DEFINE(EaseInOut, rate, powerInOut)
SG_EASE_DEFINE(EaseExponentialIn, EaseExponentialOut, exponentialIn)
SG_EASE_DEFINE(EaseExponentialOut, EaseExponentialIn, exponentialOut)
SG_EASE_DEFINE(EaseExponentialInOut, EaseExponentialInOut, exponentialInOut)
SG_EASE_DEFINE(EaseSineIn, EaseSineOut, sineIn)
SG_EASE_DEFINE(EaseSineOut, EaseSineIn, sineOut)
SG_EASE_DEFINE(EaseSineInOut, EaseSineInOut, sineInOut)
SG_EASE_ELASTIC_DEFINE(EaseElasticIn, EaseElasticOut, elasticIn)
SG_EASE_ELASTIC_DEFINE(EaseElasticOut, EaseElasticIn, elasticOut)
SG_EASE_ELASTIC_DEFINE(EaseElasticInOut, EaseElasticInOut, elasticInOut)
SG_EASE_DEFINE(EaseBounceIn, EaseBounceOut, bounceIn)
SG_EASE_DEFINE(EaseBounceOut, EaseBounceIn, bounceOut)
SG_EASE_DEFINE(EaseBounceInOut, EaseBounceInOut, bounceInOut)
SG_EASE_DEFINE(EaseBackIn, EaseBackOut, backIn)
SG_EASE_DEFINE(EaseBackOut, EaseBackIn, backOut)
SG_EASE_DEFINE(EaseBackInOut, EaseBackInOut, backInOut)
SG_EASE_DEFINE(EaseQuadraticActionIn, EaseQuadraticActionIn, quadraticIn)
SG_EASE_DEFINE(EaseQuadraticActionOut, EaseQuadraticActionOut, quadraticOut)
SG_EASE_DEFINE(EaseQuadraticActionInOut, EaseQuadraticActionInOut, quadraticInOut)
SG_EASE_DEFINE(EaseQuarticActionIn, EaseQuarticActionIn, quarticIn)
SG_EASE_DEFINE(EaseQuarticActionOut, EaseQuarticActionOut, quarticOut)
SG_EASE_DEFINE(EaseQuarticActionInOut, EaseQuarticActionInOut, quarticInOut)
SG_EASE_DEFINE(EaseQuinticActionIn, EaseQuinticActionIn, quinticIn)
SG_EASE_DEFINE(EaseQuinticActionOut, EaseQuinticActionOut, quinticOut)
SG_EASE_DEFINE(EaseQuinticActionInOut, EaseQuinticActionInOut, quinticInOut)
SG_EASE_DEFINE(EaseCircleActionIn, EaseCircleActionIn, circleIn)
SG_EASE_DEFINE(EaseCircleActionOut, EaseCircleActionOut, circleOut)
SG_EASE_DEFINE(EaseCircleActionInOut, EaseCircleActionInOut, circleInOut)
SG_EASE_DEFINE(EaseCubicActionIn, EaseCubicActionIn, cubicIn)
SG_EASE_DEFINE(EaseCubicActionOut, EaseCubicActionOut, cubicOut)
SG_EASE_DEFINE(EaseCubicActionInOut, EaseCubicActionInOut, cubicInOut)

#undef SG_EASE_DEFINE
#undef SG_EASE_RATE_DEFINE
#undef SG_EASE_ELASTIC_DEFINE

// ---- EaseBezierAction

EaseBezierAction* EaseBezierAction::make(ActionInterval* wrapped) { return build<EaseBezierAction>(wrapped); }

EaseBezierAction* EaseBezierAction::cloneAction() const {
    ActionInterval* inner = cloneOf(wrappedAction);
    EaseBezierAction* copy = inner ? make(inner) : nullptr;
    if (copy) copy->setControlPoints(controls[0], controls[1], controls[2], controls[3]);
    return copy;
}

ActionEase* EaseBezierAction::makeReverse() const {
    ActionInterval* inner = reverseOf(wrappedAction);
    EaseBezierAction* reverse = inner ? make(inner) : nullptr;
    if (reverse) reverse->setControlPoints(controls[3], controls[2], controls[1], controls[0]);
    return reverse;
}

void EaseBezierAction::applyProgress(float t) {
    wrappedAction->applyProgress(easing::cubicBezier(controls[0], controls[1], controls[2], controls[3], t));
}

void EaseBezierAction::setControlPoints(float first, float second, float third, float fourth) {
    controls[0] = first;
    controls[1] = second;
    controls[2] = third;
    controls[3] = fourth;
}

}  // namespace sg
