#include "2d/ProtectedNode.h"
#include "GraphTestSupport.h"

namespace {

using graphtest::GraphTest;
using graphtest::Log;
using graphtest::LoggingNode;

class LoggingProtectedNode : public sg::ProtectedNode {
public:
    explicit LoggingProtectedNode(Log* log) : log(log) {}
    void draw(sg::Renderer*, const sg::Mat4&, uint32_t) override { log->push_back("self"); }
    Log* log;
};

class ProtectedNodeTest : public GraphTest {
protected:
    LoggingProtectedNode* makeNode() {
        auto* node = new LoggingProtectedNode(&log);
        node->autorelease();
        return node;
    }
};

TEST_F(ProtectedNodeTest, DrawOrderInterleavesBothLists) {
    auto* node = makeNode();
    node->attachChildWithOrder(LoggingNode::make("ordinary 1", &log), 1);
    node->attachProtectedChildWithOrder(LoggingNode::make("protected 1", &log), 1);
    node->attachChildWithOrder(LoggingNode::make("ordinary -1", &log), -1);
    node->attachProtectedChildWithOrder(LoggingNode::make("protected -1", &log), -1);
    visit(node);
    EXPECT_EQ(log, (Log{"ordinary -1", "protected -1", "self", "protected 1", "ordinary 1"}));

    // The ordinary child operations leave the protected children alone.
    node->removeAllChildNodes();
    EXPECT_EQ(node->getProtectedChildNodes().size(), 2u);
    log.clear();
    visit(node);
    EXPECT_EQ(log, (Log{"protected -1", "self", "protected 1"}));
}

TEST_F(ProtectedNodeTest, CameraThatMayNotDrawTheNodeSkipsItsWholeSubtree) {
    auto* camera = new sg::Camera();
    auto* node = makeNode();
    node->attachChild(LoggingNode::make("ordinary", &log));
    node->attachProtectedChild(LoggingNode::make("protected", &log));
    node->setCameraMask(2, false);  // children keep mask 1
    sg::Camera::setVisitingCamera(camera);
    visit(node);
    sg::Camera::setVisitingCamera(nullptr);
    EXPECT_TRUE(log.empty());
    camera->release();
}

TEST_F(ProtectedNodeTest, ProtectedChildrenAlwaysReceiveOpacityAndColour) {
    auto* node = makeNode();
    auto* ordinary = sg::Node::make();
    auto* protectedChild = sg::Node::make();
    node->attachChild(ordinary);
    node->attachProtectedChild(protectedChild);
    node->setOpacity(128);
    node->setColor(sg::Color3B(0, 255, 255));
    EXPECT_EQ(protectedChild->getDisplayedOpacity(), 128);
    EXPECT_EQ(protectedChild->getDisplayedColor(), sg::Color3B(0, 255, 255));
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 255);
    EXPECT_EQ(ordinary->getDisplayedColor(), sg::Color3B(255, 255, 255));

    node->setCascadeOpacityEnabled(true);
    node->setCascadeOpacityEnabled(false);
    EXPECT_EQ(protectedChild->getDisplayedOpacity(), 255);
}

TEST_F(ProtectedNodeTest, ReorderingWithTheSameOrderLeavesOrdinaryChildrenSorted) {
    auto* node = makeNode();
    auto* a = LoggingNode::make("a", &log);
    auto* b = LoggingNode::make("b", &log);
    node->attachProtectedChild(a);
    node->attachProtectedChild(b);
    node->attachChildWithOrder(LoggingNode::make("late", &log), 5);
    node->attachChildWithOrder(LoggingNode::make("early", &log), 4);
    visit(node);
    log.clear();

    node->reorderProtectedChildNode(a, 0);  // same order: a moves behind b
    visit(node);
    EXPECT_EQ(log, (Log{"self", "b", "a", "early", "late"}));

    log.clear();
    node->reorderProtectedChildNode(b, -1);
    visit(node);
    EXPECT_EQ(log, (Log{"b", "self", "a", "early", "late"}));
}

TEST_F(ProtectedNodeTest, LifecycleReachesProtectedChildrenAfterTheOrdinaryOnes) {
    auto* node = makeNode();
    node->attachChild(LoggingNode::make("ordinary", &log));
    node->attachProtectedChild(LoggingNode::make("protected", &log));
    node->onEnterScene();
    node->onExitScene();
    EXPECT_EQ(log, (Log{"enter:ordinary", "enter:protected", "exit:ordinary", "exit:protected"}));

    // Added to a running node it enters at once; removed it exits.
    node->onEnterScene();
    log.clear();
    auto* late = LoggingNode::make("late", &log);
    node->attachProtectedChild(late);
    EXPECT_TRUE(late->isRunning());
    late->setTag(9);
    node->removeProtectedChildWithTag(9, true);
    EXPECT_EQ(log, (Log{"enter:late", "exitStarted:late", "exit:late"}));
    node->onExitScene();
}

TEST_F(ProtectedNodeTest, DestroyingTheNodeClearsTheParentOfSurvivingProtectedChildren) {
    auto* node = makeNode();
    auto* survivor = sg::Node::make();
    node->attachProtectedChild(survivor);
    ASSERT_EQ(survivor->getParentNode(), node);
    survivor->retain();
    drain();
    EXPECT_EQ(survivor->getParentNode(), nullptr);
    EXPECT_EQ(survivor->getRetainCount(), 1u);
    survivor->release();
}

}  // namespace
