#include "2d/ParallaxNode.h"
#include "GraphTestSupport.h"
#include "base/RefArray.h"

namespace {

using graphtest::GraphTest;

class ParallaxNodeTest : public GraphTest {};

TEST_F(ParallaxNodeTest, ChildrenMoveAtTheirRatio) {
    auto* holder = sg::Node::make();
    auto* parallax = sg::ParallaxNode::make();
    holder->attachChild(parallax);
    parallax->setPositionXY(0, 0);
    auto* slow = sg::Node::make();
    auto* fixed = sg::Node::make();
    parallax->attachChildWithRatio(slow, 0, sg::Vec2(0.5f, 0.5f), sg::Vec2(10, 0));
    parallax->attachChildWithRatio(fixed, 0, sg::Vec2(1, 1), sg::Vec2(3, 4));
    EXPECT_EQ(slow->getPositionX(), 10.0f);

    parallax->setPositionXY(100, 0);
    visit(holder);
    EXPECT_EQ(slow->getPositionX(), -40.0f);
    EXPECT_EQ(fixed->getPositionX(), 3.0f);
    EXPECT_EQ(fixed->getPositionY(), 4.0f);

    // An ancestor's move counts as well.
    holder->setPositionXY(100, 0);
    visit(holder);
    EXPECT_EQ(slow->getPositionX(), -90.0f);

    // Below the epsilon nothing is repositioned.
    slow->setPositionXY(0, 0);
    parallax->setPositionXY(100 + 1e-8f, 0);
    visit(holder);
    EXPECT_EQ(slow->getPositionX(), 0.0f);
}

TEST_F(ParallaxNodeTest, OrdinaryAttachIsIgnoredAndRemovalDropsTheEntry) {
    auto* parallax = sg::ParallaxNode::make();
    parallax->attachChild(sg::Node::make());
    EXPECT_EQ(parallax->getChildCount(), 0u);

    auto* a = sg::Node::make();
    auto* b = sg::Node::make();
    parallax->attachChildWithRatio(a, 0, sg::Vec2(1, 1), sg::Vec2());
    parallax->attachChildWithRatio(b, 0, sg::Vec2(1, 1), sg::Vec2());
    a->detachFromParent();
    EXPECT_EQ(parallax->getChildCount(), 1u);
    EXPECT_EQ(parallax->getParallaxEntries()->count, 1);
    parallax->removeAllChildNodes();
    EXPECT_EQ(parallax->getParallaxEntries()->count, 0);
}

TEST_F(ParallaxNodeTest, StartingAtTheInitialPositionDoesNotReposition) {
    auto* parallax = sg::ParallaxNode::make();
    parallax->setPositionXY(-100, -100);
    auto* child = sg::Node::make();
    parallax->attachChildWithRatio(child, 0, sg::Vec2(0, 0), sg::Vec2(0, 0));
    child->setPositionXY(7, 7);
    visit(parallax);
    EXPECT_EQ(child->getPositionX(), 7.0f);
    parallax->setPositionXY(-90, -100);
    visit(parallax);
    EXPECT_EQ(child->getPositionX(), 90.0f);
}

}  // namespace
