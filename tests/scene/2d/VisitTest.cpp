#include "GraphTestSupport.h"

namespace {

using graphtest::GraphTest;
using graphtest::Log;
using graphtest::LoggingNode;

class VisitTest : public GraphTest {};

TEST_F(VisitTest, InvisibleSubtreeIsSkippedAndRecomputedWhenShownAgain) {
    auto* root = LoggingNode::make("root", &log);
    auto* hidden = LoggingNode::make("hidden", &log);
    auto* below = LoggingNode::make("below", &log);
    root->attachChild(hidden);
    hidden->attachChild(below);
    visit(root);
    hidden->setVisible(false);
    log.clear();
    visit(root);
    EXPECT_EQ(log, (Log{"root"}));

    hidden->setVisible(true);
    visit(root);
    EXPECT_EQ(hidden->lastFlags & sg::VisitFlagTransform, sg::VisitFlagTransform);
    EXPECT_EQ(below->lastFlags & sg::VisitFlagTransform, sg::VisitFlagTransform);
}

TEST_F(VisitTest, MovingAParentRecomputesOnlyItsSubtree) {
    auto* root = LoggingNode::make("root", &log);
    auto* moved = LoggingNode::make("moved", &log);
    auto* child = LoggingNode::make("child", &log);
    auto* sibling = LoggingNode::make("sibling", &log);
    root->attachChild(moved);
    moved->attachChild(child);
    root->attachChild(sibling);
    visit(root);
    visit(root);
    EXPECT_EQ(child->lastFlags, 0u);

    moved->setPositionXY(5, 7);
    visit(root);
    EXPECT_EQ(moved->lastFlags, sg::VisitFlagTransform);
    EXPECT_EQ(child->lastFlags, sg::VisitFlagTransform);
    EXPECT_EQ(sibling->lastFlags, 0u);
    EXPECT_EQ(child->getModelView().m[12], 5.0f);
    EXPECT_EQ(child->getModelView().m[13], 7.0f);
}

TEST_F(VisitTest, NormalizedPositionFollowsTheParentsSize) {
    auto* parent = sg::Node::make();
    parent->setContentSize(sg::Size(200, 100));
    auto* child = sg::Node::make();
    parent->attachChild(child);
    child->setNormalizedPosition(sg::Vec2(0.5f, 0.5f));
    visit(parent);
    EXPECT_EQ(child->getPositionX(), 100.0f);
    EXPECT_EQ(child->getPositionY(), 50.0f);
    parent->setContentSize(sg::Size(400, 300));
    visit(parent);
    EXPECT_EQ(child->getPositionX(), 200.0f);
    EXPECT_EQ(child->getPositionY(), 150.0f);
}

TEST_F(VisitTest, CameraMaskGatesOnlyTheNodesOwnDraw) {
    auto* camera = new sg::Camera();
    camera->setCameraFlag(1);
    auto* outside = LoggingNode::make("outside", &log);
    auto* inside = LoggingNode::make("inside", &log);
    outside->attachChild(inside);
    outside->setCameraMask(2, false);
    sg::Camera::setVisitingCamera(camera);
    visit(outside);
    sg::Camera::setVisitingCamera(nullptr);
    EXPECT_EQ(log, (Log{"inside"}));
    camera->release();
}

TEST_F(VisitTest, OpacityCascade) {
    auto* parent = LoggingNode::make("parent", nullptr);
    auto* child = LoggingNode::make("child", nullptr);
    parent->attachChild(child);
    child->setOpacity(200);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);  // 200 x 128 / 255 = 100.39
    EXPECT_GT(child->colorUpdates, 0);

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);

    // A child inserted into a cascading node shows the combined value at once.
    parent->setCascadeOpacityEnabled(true);
    auto* late = sg::Node::make();
    late->setOpacity(100);
    parent->attachChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 50);  // 100 x 128 / 255 = 50.2
}

TEST_F(VisitTest, ColourCascade) {
    auto* grandparent = sg::Node::make();
    auto* parent = sg::Node::make();
    auto* child = sg::Node::make();
    grandparent->attachChild(parent);
    parent->attachChild(child);
    grandparent->setCascadeColorEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setColor(sg::Color3B(255, 128, 0));
    grandparent->setColor(sg::Color3B(100, 255, 255));
    EXPECT_EQ(parent->getDisplayedColor(), sg::Color3B(100, 128, 0));
    EXPECT_EQ(child->getDisplayedColor(), sg::Color3B(100, 128, 0));

    // The parent's displayed colour stays; its children get white as the parent colour.
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(parent->getDisplayedColor(), sg::Color3B(100, 128, 0));
    EXPECT_EQ(child->getDisplayedColor(), sg::Color3B(255, 255, 255));
}

}  // namespace
