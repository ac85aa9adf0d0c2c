#include <cmath>

#include "2d/ActionAppearance.h"
#include "2d/ActionTransform.h"
#include "ActionTestSupport.h"

namespace {

using actiontest::ActionTest;

class TransformTest : public ActionTest {
protected:
    // Starts the action and steps it to progress t.
    void runTo(sg::ActionInterval* action, sg::Node* node, float t) {
        startOn(action, node);
        manager->update(action->getDuration() * t);
    }
};

struct TurnCase {
    float from;
    float to;
    float expectedEnd;
};

class RotateToTest : public TransformTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateToTest, TurnsTheShortestWay) {
    const TurnCase c = GetParam();
    auto* node = sg::Node::make();
    node->setRotationDegrees(c.from);
    runTo(sg::RotateTo::make(1.0f, c.to), node, 0.5f);
    EXPECT_FLOAT_EQ(node->getRotationDegrees(), (std::fmod(c.from, 360.0f) + c.expectedEnd) / 2.0f);
    manager->update(1.0f);
    EXPECT_FLOAT_EQ(node->getRotationDegrees(), c.expectedEnd);
}

INSTANTIATE_TEST_SUITE_P(Turns, RotateToTest,
                         ::testing::Values(TurnCase{350.0f, 10.0f, 370.0f}, TurnCase{-90.0f, 180.0f, -180.0f},
                                           TurnCase{720.0f, 90.0f, 90.0f}));

TEST_F(TransformTest, RotationsDriveOneAngleOrTheTwoSkewAngles) {
    auto* node = sg::Node::make();
    runTo(sg::RotateBy::make(1.0f, 30.0f), node, 1.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 30.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 30.0f);

    runTo(sg::RotateBy::make(1.0f, 10.0f, 20.0f), node, 1.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 40.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 50.0f);

    runTo(sg::RotateBy::make(1.0f, sg::Vec3(0.0f, 0.0f, 0.0f))->makeReverse(), node, 1.0f);
    auto* reverse = sg::RotateBy::make(1.0f, 10.0f, 20.0f)->makeReverse();
    runTo(reverse, node, 1.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 30.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 30.0f);
    EXPECT_EQ(sg::RotateTo::make(1.0f, 5.0f)->makeReverse(), nullptr);

    auto* other = sg::Node::make();
    runTo(sg::RotateTo::make(1.0f, sg::Vec3(10.0f, 20.0f, 30.0f)), other, 1.0f);
    const sg::Vec3 angles = other->getRotation3D();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 20.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 30.0f, 1e-3f);
}

TEST_F(TransformTest, MovesStackAndFollowManualMoves) {
    auto* node = sg::Node::make();
    node->setPositionXY(10.0f, 20.0f);
    manager->attachAction(sg::MoveBy::make(1.0f, sg::Vec2(100.0f, 0.0f)), node, false);
    manager->attachAction(sg::MoveBy::make(1.0f, sg::Vec2(0.0f, 100.0f)), node, false);
    manager->update(0.0f);
    manager->update(0.5f);
    node->setPositionX(node->getPositionX() + 5.0f);  // by hand, midway
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 115.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 120.0f);

    auto* to = sg::MoveTo::make(1.0f, sg::Vec2(110.0f, 10.0f));
    node->setPositionXY(10.0f, 10.0f);
    runTo(to, node, 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(to->makeReverse(), nullptr);
    auto* back = sg::MoveBy::make(1.0f, sg::Vec3(1.0f, 2.0f, 3.0f))->makeReverse();
    node->setPosition3D(sg::Vec3(0.0f, 0.0f, 0.0f));
    runTo(back, node, 1.0f);
    EXPECT_FLOAT_EQ(node->getPositionZ(), -3.0f);
}

TEST_F(TransformTest, JumpsHopAlongTheLine) {
    auto* node = sg::Node::make();
    node->setPositionXY(10.0f, 10.0f);
    auto* jump = sg::JumpBy::make(1.0f, sg::Vec2(100.0f, 0.0f), 50.0f, 2);
    runTo(jump, node, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 35.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 60.0f);
    manager->update(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10.0f);

    auto* still = sg::Node::make();
    still->setPositionXY(3.0f, 4.0f);
    auto* none = sg::JumpBy::make(1.0f, sg::Vec2(100.0f, 0.0f), 50.0f, -1);
    ASSERT_NE(none, nullptr);
    runTo(none, still, 0.5f);
    EXPECT_FLOAT_EQ(still->getPositionX(), 3.0f);
    EXPECT_FLOAT_EQ(still->getPositionY(), 4.0f);

    auto* copy = sg::JumpTo::make(1.0f, sg::Vec2(200.0f, 50.0f), 10.0f, 3)->cloneAction();
    runTo(copy, still, 1.0f);
    EXPECT_FLOAT_EQ(still->getPositionX(), 200.0f);
    EXPECT_FLOAT_EQ(still->getPositionY(), 50.0f);
}

TEST_F(TransformTest, BezierFollowsItsPathAndReverses) {
    auto* node = sg::Node::make();
    node->setPositionXY(10.0f, 10.0f);
    sg::BezierPath path{sg::Vec2(100.0f, 0.0f), sg::Vec2(0.0f, 100.0f), sg::Vec2(100.0f, 100.0f)};
    auto* curve = sg::BezierBy::make(1.0f, path);
    runTo(curve, node, 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 85.0f);
    manager->update(0.5f);

    runTo(curve->makeReverse(), node, 1.0f);  // back where it started
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-4f);

    runTo(sg::BezierTo::make(1.0f, path), node, 1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0.0f);
}

TEST_F(TransformTest, SkewsFoldTheirStart) {
    auto* node = sg::Node::make();
    node->setHorizontalSkew(200.0f);
    runTo(sg::SkewTo::make(1.0f, 40.0f, 0.0f), node, 0.5f);
    EXPECT_FLOAT_EQ(node->getHorizontalSkew(), 30.0f);  // from 20

    auto* by = sg::SkewBy::make(1.0f, 270.0f, -10.0f);
    runTo(by, node, 1.0f);
    EXPECT_FLOAT_EQ(node->getHorizontalSkew(), 30.0f + 270.0f);
    EXPECT_FLOAT_EQ(node->getVerticalSkew(), -10.0f);
    runTo(by->makeReverse(), node, 1.0f);
    EXPECT_FLOAT_EQ(node->getVerticalSkew(), 0.0f);
}

TEST_F(TransformTest, Scales) {
    auto* node = sg::Node::make();
    node->setUniformScale(3.0f);
    auto* by = sg::ScaleBy::make(1.0f, 2.0f);
    runTo(by, node, 1.0f);
    EXPECT_FLOAT_EQ(node->getHorizontalScale(), 6.0f);
    EXPECT_FLOAT_EQ(node->getDepthScale(), 6.0f);
    runTo(by->makeReverse(), node, 1.0f);
    EXPECT_FLOAT_EQ(node->getVerticalScale(), 3.0f);

    runTo(sg::ScaleTo::make(1.0f, 2.0f, 4.0f), node, 0.5f);
    EXPECT_FLOAT_EQ(node->getHorizontalScale(), 2.5f);
    EXPECT_FLOAT_EQ(node->getVerticalScale(), 3.5f);
    EXPECT_FLOAT_EQ(node->getDepthScale(), 2.0f);  // heading for 1
}

// ---- appearance

class AppearanceTest : public TransformTest {};

TEST_F(AppearanceTest, BlinkTogglesBySliceAndRestoresAtStop) {
    auto* node = sg::Node::make();
    auto* blink = sg::Blink::make(1.0f, 2);
    startOn(blink, node);
    const std::vector<std::pair<float, bool>> steps = {
        {0.2f, false}, {0.1f, true}, {0.25f, false}, {0.25f, true}};  // t = 0.2, 0.3, 0.55, 0.8
    for (const auto& [dt, visible] : steps) {
        manager->update(dt);
        EXPECT_EQ(node->isVisible(), visible) << "at elapsed " << blink->getElapsed();
    }
    node->setVisible(false);
    manager->update(1.0f);  // finishes: the start visibility comes back
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(sg::Blink::make(1.0f, -3)->cloneAction()->getDuration(), 1.0f);
}

TEST_F(AppearanceTest, FadesDropTheFraction) {
    auto* node = sg::Node::make();
    runTo(sg::FadeTo::make(1.0f, 0), node, 0.5f);
    EXPECT_EQ(node->getOpacity(), 127);
    EXPECT_EQ(sg::FadeTo::make(1.0f, 0)->makeReverse(), nullptr);
}

TEST_F(AppearanceTest, FadeReverseReturnsToWhereThePartnerStartedAndKeepsItAlive) {
    auto* node = sg::Node::make();
    node->retain();  // across the drain below
    node->setOpacity(100);
    auto* in = sg::FadeIn::make(1.0f);
    in->retain();
    runTo(in, node, 1.0f);
    EXPECT_EQ(node->getOpacity(), 255);

    auto* out = static_cast<sg::FadeOut*>(in->makeReverse());
    out->retain();
    EXPECT_EQ(out->getPartner(), in);
    in->release();
    drain();  // only the reverse holds the FadeIn now
    EXPECT_EQ(in->getRetainCount(), 1u);

    runTo(out, node, 1.0f);
    EXPECT_EQ(node->getOpacity(), 100);

    auto* again = static_cast<sg::FadeIn*>(out->makeReverse());
    EXPECT_EQ(again->getPartner(), out);
    runTo(again, node, 1.0f);
    EXPECT_EQ(node->getOpacity(), 255);  // out started from 255
    EXPECT_EQ(out->cloneAction()->getPartner(), nullptr);
    out->release();
    node->release();
}

TEST_F(AppearanceTest, TintsAndWrapping) {
    auto* node = sg::Node::make();
    node->setColor(sg::Color3B(30, 100, 200));
    auto* by = sg::TintBy::make(1.0f, -50, 0, 100);
    runTo(by, node, 1.0f);
    EXPECT_EQ(node->getColor().r, 236);  // -20 wraps
    EXPECT_EQ(node->getColor().g, 100);
    EXPECT_EQ(node->getColor().b, 44);  // 300 wraps

    auto* copy = by->cloneAction();
    node->setColor(sg::Color3B(30, 100, 200));
    runTo(copy, node, 1.0f);
    EXPECT_EQ(node->getColor().r, 236);
    runTo(by->makeReverse(), node, 1.0f);
    EXPECT_EQ(node->getColor().r, 30);

    node->setColor(sg::Color3B(0, 0, 0));
    runTo(sg::TintTo::make(1.0f, 255, 10, 0), node, 0.5f);
    EXPECT_EQ(node->getColor().r, 127);
    EXPECT_EQ(node->getColor().g, 5);
}

}  // namespace
