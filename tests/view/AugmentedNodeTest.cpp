#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "2d/Node.h"
#include "ViewTestSupport.h"
#include "base/Scheduler.h"
#include "common/Error.h"
#include "view/AugmentedNode.h"

namespace {

using namespace Vrn;

// A plain augmented scene node that records what its responders are told.
class TestNode : public sg::Node, public AugmentedNode {
public:
    static TestNode* make(const std::string& name = "")
    {
        auto* node = new TestNode();
        node->init();
        node->autorelease();
        node->setAugmentedName(name);
        return node;
    }
    void setLayoutWidth(float) override {}
    void setLayoutHeight(float) override {}
    float getWidth() override { return 10.0f; }
    float getHeight() override { return 4.0f; }
    void onAsyncNodeReady(AugmentedNode* node, const bool& success) override { told.emplace_back(node, success); }
    void setDimmed(bool dimmed) override
    {
        dimmedState = dimmed;
        AugmentedNode::setDimmed(dimmed);
    }

    std::vector<std::pair<AugmentedNode*, bool>> told;
    bool dimmedState = false;

private:
    TestNode() : AugmentedNode(this) {}
};

class AugmentedNodeTest : public viewtest::ViewTest {};

TEST_F(AugmentedNodeTest, RespondersAreToldOnceInRegistrationOrder)
{
    TestNode* node = TestNode::make();
    TestNode* a = TestNode::make();
    TestNode* b = TestNode::make();
    EXPECT_TRUE(node->isReady());
    node->addAsyncResponder(a);  // ready: told at once, not kept
    ASSERT_EQ(a->told.size(), 1u);
    EXPECT_TRUE(a->told[0].second);

    node->markNotReady();
    node->addAsyncResponder(b);
    node->addAsyncResponder(a);
    EXPECT_EQ(b->told.size(), 0u);
    node->markReady();
    EXPECT_EQ(b->told.size(), 1u);
    EXPECT_EQ(a->told.size(), 2u);
    node->markReady();  // nobody left
    EXPECT_EQ(b->told.size(), 1u);

    node->markNotReady();
    node->addAsyncResponder(b);
    node->cancelAsyncResponders();
    ASSERT_EQ(b->told.size(), 2u);
    EXPECT_FALSE(b->told[1].second);
    EXPECT_FALSE(node->isReady());
    EXPECT_THROW(node->addAsyncResponder(nullptr), std::runtime_error);
}

TEST_F(AugmentedNodeTest, MarginsMoveTheNodeByTheirChange)
{
    TestNode* node = TestNode::make();
    node->setPositionFromVec2(sg::Vec2(100, 100));
    node->setMargins({10, 0, 10, 0});
    EXPECT_TRUE(viewtest::samePoint(node->getPositionRef(), 100, 100));
    node->setMargins({20, 5, 10, 2});
    EXPECT_TRUE(viewtest::samePoint(node->getPositionRef(), 110, 97));
    node->setMargins({20, 5, 10, 2});
    EXPECT_TRUE(viewtest::samePoint(node->getPositionRef(), 110, 97));
    EXPECT_EQ(node->getMargins().left, 20.0f);
    EXPECT_FLOAT_EQ(node->getHalfWidth(), 5.0f);
}

TEST_F(AugmentedNodeTest, DimmingAndEnabledPassToAugmentedChildren)
{
    TestNode* root = TestNode::make();
    TestNode* child = TestNode::make();
    sg::Node* plain = sg::Node::make();
    TestNode* grandchild = TestNode::make();
    root->attachChild(child);
    root->attachChild(plain);
    plain->attachChild(grandchild);
    root->setDimmed(true);
    EXPECT_TRUE(child->dimmedState);
    EXPECT_FALSE(grandchild->dimmedState);  // direct augmented children only

    root->setDimmable(false);
    EXPECT_FALSE(child->isDimmable());
    child->dimmedState = false;
    root->setDimmed(true);
    EXPECT_FALSE(child->dimmedState);

    EXPECT_TRUE(root->isEnabled() && root->isTouchEnabled() && !root->eatsTouches());
    root->setEnabledRecursive(false);
    EXPECT_FALSE(child->isEnabled());
    EXPECT_TRUE(grandchild->isEnabled());

    EXPECT_TRUE(child->isVisibleInHierarchy());
    root->setVisible(false);
    EXPECT_FALSE(child->isVisibleInHierarchy());
}

TEST_F(AugmentedNodeTest, LookupsFindTheFirstMatchInPreOrderAndReportMisses)
{
    TestNode* root = TestNode::make("root");
    TestNode* first = TestNode::make("panel");
    TestNode* deep = TestNode::make("title");
    TestNode* second = TestNode::make("title");
    TestNode* unnamed = TestNode::make();
    root->attachChild(first);
    first->attachChild(deep);
    root->attachChild(second);
    deep->attachChild(unnamed);

    EXPECT_EQ(AugmentedNode::findChild<TestNode>(root, "title"), deep);
    EXPECT_EQ(AugmentedNode::findChild<TestNode>(root, "titl"), nullptr);
    EXPECT_EQ(AugmentedNode::getChild<TestNode>(root, "panel"), first);
    EXPECT_THROW(AugmentedNode::getChild<TestNode>(root, "missing"), std::runtime_error);
    EXPECT_EQ(AugmentedNode::findChildByPath(root, "panel.title"), deep);
    EXPECT_EQ(unnamed->getPath(), "root.panel.title");

    viewtest::ContentErrors errors;
    EXPECT_EQ(AugmentedNode::findChildByPath(root, "panel.nothing"), nullptr);
    EXPECT_EQ(errors.count("Child '%.*s' not found"), 1);
    EXPECT_EQ(errors.count("Wrong type for child '%.*s'"), 1);
    EXPECT_EQ(AugmentedNode::findChildByPath(root, "nope"), nullptr);
    EXPECT_EQ(errors.count("Child '%.*s' not found"), 2);
    EXPECT_THROW(AugmentedNode::findChildByPath(root, ""), std::runtime_error);
    EXPECT_THROW(AugmentedNode::findChildByPath(root, "panel."), std::runtime_error);
}

TEST_F(AugmentedNodeTest, FailingScheduledCallbackShowsTheErrorAndStops)
{
    std::vector<std::pair<std::string, std::string>> shown;
    Error::clearReentrancy();
    Error::setErrorHandler([&](const std::string& title, const std::string& message) { shown.emplace_back(title, message); });
    TestNode* node = TestNode::make();
    node->onEnterScene();
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            throw std::runtime_error("broken step");
        },
        "step");
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "ENGINE_NODE_CALLBACK_ERROR");
    EXPECT_NE(shown[0].second.find("broken step"), std::string::npos);
    EXPECT_FALSE(node->isKeyScheduled("step"));
    node->onExitScene();
    Error::setErrorHandler(nullptr);
    Error::clearReentrancy();
}

}  // namespace
