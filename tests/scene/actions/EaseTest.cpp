#include <cmath>
#include <functional>

#include "2d/ActionEase.h"
#include "2d/ActionTransform.h"
#include "2d/EaseCurves.h"
#include "ActionTestSupport.h"

namespace {

using actiontest::ActionTest;
using actiontest::Log;
using actiontest::Probe;
namespace easing = sg::easing;

// The formulas written out in double precision.
double bounceRef(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
    if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    std::function<double(double)> reference;
};

const double kPi = 3.14159265358979;

std::vector<CurveCase> curveCases() {
    const double p = 0.3;
    return {
        {"sineIn", easing::sineIn, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {"sineOut", easing::sineOut, [](double t) { return std::sin(t * kPi / 2); }},
        {"sineInOut", easing::sineInOut, [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }},
        {"quadraticIn", easing::quadraticIn, [](double t) { return t * t; }},
        {"quadraticOut", easing::quadraticOut, [](double t) { return -t * (t - 2); }},
        {"quadraticInOut", easing::quadraticInOut,
         [](double t) { return t < 0.5 ? 2 * t * t : -0.5 * ((2 * t - 1) * (2 * t - 3) - 1); }},
        {"cubicIn", easing::cubicIn, [](double t) { return t * t * t; }},
        {"cubicOut", easing::cubicOut, [](double t) { return std::pow(t - 1, 3) + 1; }},
        {"cubicInOut", easing::cubicInOut,
         [](double t) { return t < 0.5 ? 4 * t * t * t : 0.5 * (std::pow(2 * t - 2, 3) + 2); }},
        {"quarticIn", easing::quarticIn, [](double t) { return std::pow(t, 4); }},
        {"quarticOut", easing::quarticOut, [](double t) { return -(std::pow(t - 1, 4) - 1); }},
        {"quarticInOut", easing::quarticInOut,
         [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : -0.5 * (std::pow(2 * t - 2, 4) - 2); }},
        {"quinticIn", easing::quinticIn, [](double t) { return std::pow(t, 5); }},
        {"quinticOut", easing::quinticOut, [](double t) { return std::pow(t - 1, 5) + 1; }},
        {"quinticInOut", easing::quinticInOut,
         [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 0.5 * (std::pow(2 * t - 2, 5) + 2); }},
        {"exponentialIn", easing::exponentialIn,
         [](double t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)) - 0.001; }},
        {"exponentialOut", easing::exponentialOut, [](double t) { return t == 1 ? 1 : 1 - std::exp2(-10 * t); }},
        {"exponentialInOut", easing::exponentialInOut,
         [](double t) {
             return t < 0.5 ? 0.5 * std::exp2(10 * (2 * t - 1)) : 0.5 * (2 - std::exp2(-10 * (2 * t - 1)));
         }},
        {"circleIn", easing::circleIn, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {"circleOut", easing::circleOut, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {"circleInOut", easing::circleInOut,
         [](double t) {
             return t < 0.5 ? -0.5 * (std::sqrt(1 - 4 * t * t) - 1)
                            : 0.5 * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
         }},
        {"elasticIn", [p](float t) { return easing::elasticIn(t, p); },
         [p](double t) {
             if (t == 0 || t == 1) return t;
             const double u = t - 1;
             return -std::exp2(10 * u) * std::sin((u - p / 4) * 2 * kPi / p);
         }},
        {"elasticOut", [p](float t) { return easing::elasticOut(t, p); },
         [p](double t) {
             if (t == 0 || t == 1) return t;
             return std::exp2(-10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
         }},
        {"elasticInOut", [](float t) { return easing::elasticInOut(t, 0.0f); },
         [](double t) {
             if (t == 0 || t == 1) return t;
             const double q = 0.45;
             const double u = 2 * t - 1;
             const double wave = std::sin((u - q / 4) * 2 * kPi / q);
             return u < 0 ? -0.5 * std::exp2(10 * u) * wave : 0.5 * std::exp2(-10 * u) * wave + 1;
         }},
        {"backIn", easing::backIn, [](double t) { return t * t * (2.70158 * t - 1.70158); }},
        {"backOut", easing::backOut,
         [](double t) { return (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158) + 1; }},
        {"backInOut", easing::backInOut,
         [](double t) {
             const double u = 2 * t;
             const double s = 1.70158 * 1.525;
             if (u < 1) return 0.5 * u * u * ((s + 1) * u - s);
             const double v = u - 2;
             return 0.5 * v * v * ((s + 1) * v + s) + 1;
         }},
        {"bounceIn", easing::bounceIn, [](double t) { return 1 - bounceRef(1 - t); }},
        {"bounceOut", easing::bounceOut, bounceRef},
        {"bounceInOut", easing::bounceInOut,
         [](double t) { return t < 0.5 ? 0.5 * (1 - bounceRef(1 - 2 * t)) : 0.5 * bounceRef(2 * t - 1) + 0.5; }},
        {"powerIn", [](float t) { return easing::powerIn(t, 2.5f); }, [](double t) { return std::pow(t, 2.5); }},
        {"powerOut", [](float t) { return easing::powerOut(t, 2.5f); },
         [](double t) { return std::pow(t, 1 / 2.5); }},
        {"powerInOut", [](float t) { return easing::powerInOut(t, 3.0f); },
         [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 3) : 1 - 0.5 * std::pow(2 - 2 * t, 3); }},
        {"cubicBezier", [](float t) { return easing::cubicBezier(0.0f, 0.2f, 0.8f, 1.0f, t); },
         [](double t) {
             const double s = 1 - t;
             return 0.2 * 3 * t * s * s + 0.8 * 3 * t * t * s + t * t * t;
         }},
    };
}

TEST(EaseCurves, FollowTheirFormulasToFloatPrecision) {
    for (const CurveCase& c : curveCases()) {
        for (int i = 0; i <= 40; ++i) {
            const float t = static_cast<float>(i) / 40.0f;
            EXPECT_NEAR(c.curve(t), c.reference(t), 2e-6) << c.name << " at " << t;
        }
    }
}

TEST(EaseCurves, EndpointsAndMidpoints) {
    EXPECT_EQ(easing::exponentialIn(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(easing::exponentialIn(1.0f), 0.999f);
    EXPECT_EQ(easing::exponentialOut(0.0f), 0.0f);
    EXPECT_EQ(easing::exponentialOut(1.0f), 1.0f);
    for (float period : {0.0f, 0.3f, 0.7f}) {
        EXPECT_EQ(easing::elasticIn(0.0f, period), 0.0f);
        EXPECT_EQ(easing::elasticIn(1.0f, period), 1.0f);
        EXPECT_EQ(easing::elasticOut(1.0f, period), 1.0f);
        EXPECT_EQ(easing::elasticInOut(0.0f, period), 0.0f);
        EXPECT_EQ(easing::elasticInOut(1.0f, period), 1.0f);
    }
    EXPECT_EQ(easing::elasticInOut(0.3f, 0.0f), easing::elasticInOut(0.3f, 0.45000002f));
    EXPECT_EQ(easing::bounceOut(0.0f), 0.0f);
    EXPECT_EQ(easing::bounceOut(1.0f), 1.0f);
    EXPECT_EQ(easing::bounceIn(0.0f), 0.0f);
    EXPECT_EQ(easing::bounceIn(1.0f), 1.0f);
    EXPECT_NEAR(easing::backIn(0.42f), -0.1f, 0.01f);
    EXPECT_NEAR(easing::backOut(0.58f), 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(easing::powerIn(0.3f, 1.0f), 0.3f);
    EXPECT_EQ(easing::powerOut(0.3f, 4.0f), easing::powerIn(0.3f, 0.25f));

    const std::vector<std::function<float(float)>> inOuts = {
        easing::sineInOut,   easing::quadraticInOut, easing::cubicInOut,       easing::quarticInOut,
        easing::quinticInOut, easing::exponentialInOut, easing::circleInOut,    easing::backInOut,
        easing::bounceInOut, [](float t) { return easing::powerInOut(t, 2.0f); },
        [](float t) { return easing::elasticInOut(t, 0.3f); }};
    for (const auto& curve : inOuts) EXPECT_NEAR(curve(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(easing::cubicBezier(0.0f, 7.0f, -3.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(easing::cubicBezier(0.0f, 7.0f, -3.0f, 1.0f, 1.0f), 1.0f);
}

// ---- easing actions

class EaseActionTest : public ActionTest {};

TEST_F(EaseActionTest, PassesTheCurveValueUnclampedToTheWrappedAction) {
    auto* node = sg::Node::make();
    auto* probe = Probe::make("a", 2.0f, &log);
    auto* ease = sg::EaseBackIn::make(probe);
    EXPECT_EQ(ease->getDuration(), 2.0f);
    EXPECT_EQ(ease->getWrappedAction(), probe);
    manager->attachAction(ease, node, false);
    manager->update(0.0f);
    manager->update(0.84f);  // t = 0.42
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NEAR(std::stof(log[2].substr(4)), easing::backIn(0.42f), 1e-5f);
    EXPECT_LT(std::stof(log[2].substr(4)), 0.0f);

    log.clear();
    manager->update(2.0f);
    EXPECT_EQ(log, (Log{"a:p=1", "a:stop"}));  // the wrapped action stops first

    auto* exp = sg::EaseExponentialIn::make(Probe::make("b", 1.0f, &log));
    startOn(exp, node);
    log.clear();
    manager->update(1.0f);
    EXPECT_EQ(log, (Log{"b:p=0.999", "b:stop"}));
}

template <class Expected>
bool is(sg::Action* action) {
    return dynamic_cast<Expected*>(action) != nullptr;
}

TEST_F(EaseActionTest, ReverseRules) {
    auto* wrapped = sg::MoveBy::make(1.0f, sg::Vec2(10.0f, 0.0f));
    EXPECT_TRUE(is<sg::EaseExponentialOut>(sg::EaseExponentialIn::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseExponentialIn>(sg::EaseExponentialOut::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseSineOut>(sg::EaseSineIn::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseSineInOut>(sg::EaseSineInOut::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseBounceIn>(sg::EaseBounceOut::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseBackOut>(sg::EaseBackIn::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseElasticIn>(sg::EaseElasticOut::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseQuadraticActionIn>(sg::EaseQuadraticActionIn::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseQuarticActionOut>(sg::EaseQuarticActionOut::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseQuinticActionInOut>(sg::EaseQuinticActionInOut::make(wrapped)->makeReverse()));
    EXPECT_TRUE(is<sg::EaseCircleActionOut>(sg::EaseCircleActionOut::make(wrapped)->makeReverse()));

    auto* cubic = sg::EaseCubicActionIn::make(wrapped)->makeReverse();
    ASSERT_TRUE(is<sg::EaseCubicActionIn>(cubic));
    auto* node = sg::Node::make();
    node->setPositionX(50.0f);
    manager->attachAction(cubic, node, false);
    manager->update(0.0f);
    manager->update(1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.0f);  // the wrapped move was reversed

    auto* rate = sg::EaseIn::make(wrapped, 2.0f);
    auto* once = static_cast<sg::EaseIn*>(rate->makeReverse());
    EXPECT_EQ(once->getRate(), 0.5f);
    EXPECT_EQ(static_cast<sg::EaseIn*>(once->makeReverse())->getRate(), 2.0f);
    EXPECT_EQ(static_cast<sg::EaseInOut*>(sg::EaseInOut::make(wrapped, 3.0f)->makeReverse())->getRate(), 3.0f);
    EXPECT_EQ(static_cast<sg::EaseOut*>(sg::EaseOut::make(wrapped, 4.0f)->makeReverse())->getRate(), 0.25f);

    auto* bezier = sg::EaseBezierAction::make(wrapped);
    bezier->setControlPoints(0.0f, 0.2f, 0.8f, 1.0f);
    auto* reversed = static_cast<sg::EaseBezierAction*>(bezier->makeReverse());
    EXPECT_EQ(reversed->getControlPoint(0), 1.0f);
    EXPECT_EQ(reversed->getControlPoint(1), 0.8f);
    EXPECT_EQ(reversed->getControlPoint(2), 0.2f);
    EXPECT_EQ(reversed->getControlPoint(3), 0.0f);
    EXPECT_EQ(bezier->cloneAction()->getControlPoint(1), 0.2f);

    // Nothing to reverse or wrap gives null.
    EXPECT_EQ(sg::EaseSineIn::make(sg::MoveTo::make(1.0f, sg::Vec2()))->makeReverse(), nullptr);
    EXPECT_EQ(sg::EaseSineIn::make(nullptr), nullptr);
}

TEST_F(EaseActionTest, ClonesKeepTheirParameter) {
    auto* wrapped = sg::DelayTime::make(1.0f);
    EXPECT_EQ(sg::EaseElasticOut::make(wrapped, 0.6f)->cloneAction()->getPeriod(), 0.6f);
    EXPECT_EQ(sg::EaseElasticOut::make(wrapped)->cloneAction()->getPeriod(), 0.3f);
    EXPECT_EQ(static_cast<sg::EaseElastic*>(sg::EaseElasticIn::make(wrapped, 0.6f)->makeReverse())->getPeriod(), 0.6f);
    auto* clone = sg::EaseOut::make(wrapped, 3.0f)->cloneAction();
    EXPECT_EQ(clone->getRate(), 3.0f);
    EXPECT_NE(clone->getWrappedAction(), wrapped);
    EXPECT_EQ(sg::EaseSineIn::make(sg::DelayTime::make(0.0f))->getDuration(), 1.1920929e-7f);
}

TEST_F(EaseActionTest, BezierWithoutControlPointsPlaysLinearly) {
    auto* node = sg::Node::make();
    auto* bezier = sg::EaseBezierAction::make(sg::MoveBy::make(1.0f, sg::Vec2(100.0f, 0.0f)));
    startOn(bezier, node);
    manager->update(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-4f);
}

}  // namespace
