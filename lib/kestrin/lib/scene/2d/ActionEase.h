#pragma once
// Easing actions: each wraps an interval action and plays it with its progress re-mapped by
// one of the easing curves. The wrapped action never advances by itself.

#include "2d/ActionInterval.h"

namespace sg {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    // Takes the wrapped action's duration and retains it; false for a null action.
    bool initWithWrappedAction(ActionInterval* wrapped);

    ActionEase* cloneAction() const override;
    ActionEase* makeReverse() const override;
    void startWithTarget(Node* target) override;
    // Stops the wrapped action first.
    void stopAction() override;
    void applyProgress(float t) override;
    virtual ActionInterval* getWrappedAction() const;

protected:
    ActionInterval* wrappedAction = nullptr;
};

// Base of the power-curve easings.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate; }
    void setRate(float value) { rate = value; }

protected:
    float rate = 0.0f;
};

// Base of the elastic easings.
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period; }
    void setPeriod(float value) { period = value; }

protected:
    float period = 0.3f;
};

// Base of the bounce easings.
class EaseBounce : public ActionEase {};

#define SG_EASE_CLASS(Name, Base)                                   \
    class Name : public Base {                                      \
    public:                                                         \
        static Name* make(ActionInterval* wrapped);                 \
        Name* cloneAction() const override;                         \
        ActionEase* makeReverse() const override;                   \
        void applyProgress(float t) override;                       \
    };

#define SG_EASE_RATE_CLASS(Name)                                    \
    class Name : public EaseRateAction {                            \
    public:                                                         \
        static Name* make(ActionInterval* wrapped, float rate);     \
        Name* cloneAction() const override;                         \
        ActionEase* makeReverse() const override;                   \
        void applyProgress(float t) override;                       \
    };

#define SG_EASE_ELASTIC_CLASS(Name)                                 \
    class Name : public EaseElastic {                               \
    public:                                                         \
        /* The period is 0.3. */                                    \
        static Name* make(ActionInterval* wrapped);                 \
        static Name* make(ActionInterval* wrapped, float period);   \
        Name* cloneAction() const override;                         \
        ActionEase* makeReverse() const override;                   \
        void applyProgress(float t) override;                       \
    };

SG_EASE_RATE_CLASS(EaseIn)
SG_EASE_RATE_CLASS(EaseOut)
SG_EASE_RATE_CLASS(EaseInOut)
SG_EASE_CLASS(EaseExponentialIn, ActionEase)
SG_EASE_CLASS(EaseExponentialOut, ActionEase)
SG_EASE_CLASS(EaseExponentialInOut, ActionEase)
SG_EASE_CLASS(EaseSineIn, ActionEase)
SG_EASE_CLASS(EaseSineOut, ActionEase)
SG_EASE_CLASS(EaseSineInOut, ActionEase)
SG_EASE_ELASTIC_CLASS(EaseElasticIn)
SG_EASE_ELASTIC_CLASS(EaseElasticOut)
SG_EASE_ELASTIC_CLASS(EaseElasticInOut)
SG_EASE_CLASS(EaseBounceIn, EaseBounce)
SG_EASE_CLASS(EaseBounceOut, EaseBounce)
SG_EASE_CLASS(EaseBounceInOut, EaseBounce)
SG_EASE_CLASS(EaseBackIn, ActionEase)
SG_EASE_CLASS(EaseBackOut, ActionEase)
SG_EASE_CLASS(EaseBackInOut, ActionEase)
SG_EASE_CLASS(EaseQuadraticActionIn, ActionEase)
SG_EASE_CLASS(EaseQuadraticActionOut, ActionEase)
SG_EASE_CLASS(EaseQuadraticActionInOut, ActionEase)
SG_EASE_CLASS(EaseQuarticActionIn, ActionEase)
SG_EASE_CLASS(EaseQuarticActionOut, ActionEase)
SG_EASE_CLASS(EaseQuarticActionInOut, ActionEase)
SG_EASE_CLASS(EaseQuinticActionIn, ActionEase)
SG_EASE_CLASS(EaseQuinticActionOut, ActionEase)
SG_EASE_CLASS(EaseQuinticActionInOut, ActionEase)
SG_EASE_CLASS(EaseCircleActionIn, ActionEase)
SG_EASE_CLASS(EaseCircleActionOut, ActionEase)
SG_EASE_CLASS(EaseCircleActionInOut, ActionEase)
SG_EASE_CLASS(EaseCubicActionIn, ActionEase)
SG_EASE_CLASS(EaseCubicActionOut, ActionEase)
SG_EASE_CLASS(EaseCubicActionInOut, ActionEase)

#undef SG_EASE_CLASS
#undef SG_EASE_RATE_CLASS
#undef SG_EASE_ELASTIC_CLASS

// Cubic Bézier easing over four control values. Until setControlPoints is called the values
// are (0, 1/3, 2/3, 1), which plays the wrapped action linearly.
class EaseBezierAction : public ActionEase {
public:
    static EaseBezierAction* make(ActionInterval* wrapped);

    EaseBezierAction* cloneAction() const override;
    // The control values in reverse order.
    ActionEase* makeReverse() const override;
    void applyProgress(float t) override;
    virtual void setControlPoints(float first, float second, float third, float fourth);

    float getControlPoint(int index) const { return controls[index]; }

private:
    float controls[4] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
};

}  // namespace sg
