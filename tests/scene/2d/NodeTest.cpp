#include <regex>

#include "2d/Scene.h"
#include "GraphTestSupport.h"
#include "base/Scheduler.h"

namespace {

using graphtest::GraphTest;
using graphtest::Log;
using graphtest::LoggingNode;

class NodeTest : public GraphTest {};

TEST_F(NodeTest, NegativeChildrenDrawBeforeTheParentAndTiesKeepArrival) {
    auto* parent = LoggingNode::make("P", &log);
    parent->attachChildWithOrder(LoggingNode::make("1", &log), 1);
    parent->attachChildWithOrder(LoggingNode::make("0a", &log), 0);
    parent->attachChildWithOrder(LoggingNode::make("-1", &log), -1);
    parent->attachChildWithOrder(LoggingNode::make("0b", &log), 0);
    visit(parent);
    EXPECT_EQ(log, (Log{"-1", "P", "0a", "0b", "1"}));

    // The same order again still moves the child behind its equals; setLocalOrder with the
    // current value does nothing.
    log.clear();
    parent->reorderChildNode(parent->getChildNodes()[1], 0);  // "0a"
    parent->getChildNodes()[2]->setLocalOrder(0);
    visit(parent);
    EXPECT_EQ(log, (Log{"-1", "P", "0b", "0a", "1"}));

    log.clear();
    parent->getChildNodes()[3]->setLocalOrder(-5);  // "1"
    visit(parent);
    EXPECT_EQ(log, (Log{"1", "-1", "P", "0b", "0a"}));
}

TEST_F(NodeTest, TagsNamesAndDescription) {
    auto* parent = sg::Node::make();
    auto* a = sg::Node::make();
    auto* b = sg::Node::make();
    parent->attachChildWithName(a, 0, "alpha");
    parent->attachChildWithName(b, 0, "beta");
    EXPECT_EQ(parent->findChildByTag(-1), a);  // name mode keeps the tags at -1
    EXPECT_EQ(parent->findChildByName("beta"), b);
    EXPECT_EQ(parent->findChildByName("gamma"), nullptr);

    auto* c = sg::Node::make();
    parent->attachChildWithTag(c, 0, 7);
    EXPECT_EQ(parent->findChildByTag(7), c);
    EXPECT_EQ(c->getDescriptionText(), "<Node | Tag = 7");

    parent->removeChildWithName("alpha", true);
    parent->removeChildWithTag(7, true);
    ASSERT_EQ(parent->getChildCount(), 1u);
    EXPECT_EQ(a->getParentNode(), nullptr);
}

TEST_F(NodeTest, EnumerateChildrenFollowsThePatternRules) {
    // root
    //   a1 -> b1, x -> b2
    //   b3
    //   c  -> b4
    auto* root = sg::Node::make();
    auto named = [](sg::Node* parent, const std::string& name) {
        auto* n = sg::Node::make();
        parent->attachChildWithName(n, 0, name);
        return n;
    };
    sg::Node* a1 = named(root, "a1");
    named(a1, "b1");
    named(named(a1, "x"), "b2");
    named(root, "b3");
    named(named(root, "c"), "b4");

    auto collect = [&](const std::string& pattern, int stopAfter = 0) {
        std::vector<std::string> found;
        root->enumerateChildrenMatching(pattern, [&](sg::Node* n) {
            found.push_back(n->getName());
            return stopAfter && static_cast<int>(found.size()) == stopAfter;
        });
        return found;
    };
    EXPECT_EQ(collect("b[0-9]"), (std::vector<std::string>{"b3"}));
    EXPECT_EQ(collect("//b[0-9]"), (std::vector<std::string>{"b3", "b1", "b2", "b4"}));
    EXPECT_EQ(collect("//b[0-9]", 2), (std::vector<std::string>{"b3", "b1"}));
    EXPECT_EQ(collect("a1/b.*"), (std::vector<std::string>{"b1"}));
    EXPECT_EQ(collect("b"), (std::vector<std::string>{}));  // a full match, not a search
    // x/.. looks one level below any alphanumeric child: a1/x, not the deeper b2.
    EXPECT_EQ(collect("x/.."), (std::vector<std::string>{"x"}));
    // Two characters are a plain, non-recursive path.
    EXPECT_EQ(collect("//"), (std::vector<std::string>{}));
    EXPECT_THROW(collect("//b[0-"), std::regex_error);
}

TEST_F(NodeTest, GlobalOrderReachesChildrenWithoutOneOfTheirOwn) {
    auto* parent = sg::Node::make();
    auto* zero = sg::Node::make();
    zero->setGlobalOrder(5.0f);
    parent->attachChild(zero);
    EXPECT_EQ(zero->getGlobalOrder(), 0.0f);  // insertion overwrites it

    auto* half = sg::Node::make();
    parent->attachChild(half);
    half->setGlobalOrder(0.5f);
    auto* own = sg::Node::make();
    parent->attachChild(own);
    own->setGlobalOrder(2.0f);
    auto* grandchildOfHalf = sg::Node::make();
    half->attachChild(grandchildOfHalf);
    auto* grandchildOfOwn = sg::Node::make();
    own->attachChild(grandchildOfOwn);

    parent->setGlobalOrder(3.0f);
    EXPECT_EQ(zero->getGlobalOrder(), 3.0f);
    EXPECT_EQ(half->getGlobalOrder(), 3.0f);
    EXPECT_EQ(grandchildOfHalf->getGlobalOrder(), 3.0f);
    EXPECT_EQ(own->getGlobalOrder(), 2.0f);
    EXPECT_EQ(grandchildOfOwn->getGlobalOrder(), 2.0f);
}

TEST_F(NodeTest, LifecycleOfChildrenOfARunningParent) {
    auto* parent = LoggingNode::make("P", &log);
    parent->onEnterScene();
    parent->onEnterTransitionFinished();
    ASSERT_TRUE(parent->isRunning());

    auto* child = LoggingNode::make("C", &log);
    int ticks = 0;
    child->scheduleCallback([&](float) { ++ticks; }, "tick");
    director->getScheduler()->tick(0.1f);  // starts the timer's clock, if it were not paused
    director->getScheduler()->tick(0.1f);
    EXPECT_EQ(ticks, 0);  // registered paused: the child is not running yet
    parent->attachChild(child);
    EXPECT_TRUE(child->isRunning());
    director->getScheduler()->tick(0.1f);
    director->getScheduler()->tick(0.1f);
    EXPECT_GE(ticks, 1);  // resumed on entering
    const int ticksBefore = ticks;

    // Removed without cleanup: still registered, but paused.
    child->retain();
    parent->removeChildNode(child, false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_TRUE(child->isKeyScheduled("tick"));
    director->getScheduler()->tick(0.1f);
    EXPECT_EQ(ticks, ticksBefore);
    // With cleanup the registration ends.
    parent->attachChild(child);
    child->release();
    parent->removeChildNode(child, true);
    EXPECT_FALSE(child->isKeyScheduled("tick"));

    log.clear();
    parent->attachChild(LoggingNode::make("A", &log));
    parent->attachChild(LoggingNode::make("B", &log));
    log.clear();
    parent->removeAllChildNodes();
    EXPECT_EQ(log, (Log{"exitStarted:A", "exit:A", "exitStarted:B", "exit:B"}));
    parent->onExitScene();
}

TEST_F(NodeTest, ChildrenEnterBeforeTheParentRuns) {
    auto* parent = sg::Node::make();
    auto* child = sg::Node::make();
    parent->attachChild(child);
    bool parentRunningWhenChildEntered = true;
    child->setEnterCallback([&] { parentRunningWhenChildEntered = parent->isRunning(); });
    parent->onEnterScene();
    EXPECT_FALSE(parentRunningWhenChildEntered);
    EXPECT_TRUE(child->isRunning());
    parent->onExitScene();
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, DestroyedParentLeavesSurvivingChildrenWithoutParent) {
    auto* parent = sg::Node::make();
    auto* child = sg::Node::make();
    parent->attachChild(child);
    child->retain();
    drain();  // the parent goes; the child lives on through our reference
    EXPECT_EQ(child->getParentNode(), nullptr);
    EXPECT_EQ(child->getRetainCount(), 1u);
    child->release();
}

TEST_F(NodeTest, OwningSceneIsTheRootScene) {
    auto* scene = sg::Scene::make();
    auto* middle = sg::Node::make();
    auto* leaf = sg::Node::make();
    scene->attachChild(middle);
    middle->attachChild(leaf);
    EXPECT_EQ(leaf->getOwningScene(), scene);
    EXPECT_EQ(scene->getOwningScene(), nullptr);
    auto* loose = sg::Node::make();
    auto* under = sg::Node::make();
    loose->attachChild(under);
    EXPECT_EQ(under->getOwningScene(), nullptr);
}

TEST_F(NodeTest, InsertionPassesTheCameraMaskDown) {
    auto* parent = sg::Node::make();
    parent->setCameraMask(4, false);
    auto* child = sg::Node::make();
    auto* grandchild = sg::Node::make();
    child->attachChild(grandchild);
    parent->attachChild(child);
    EXPECT_EQ(child->getCameraMask(), 4);
    EXPECT_EQ(grandchild->getCameraMask(), 4);
}

}  // namespace
