#include <gtest/gtest.h>

#include "SceneFixture.h"

#include "base/Ref.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using eventstest::Names;

class NodeOrderTest : public eventstest::SceneFixture {};

TEST_F(NodeOrderTest, NegativePrioritiesThenFrontMostNodesThenPositive) {
    sg::Node* back = child(scene);
    sg::Node* front = child(scene);
    fixed(2, "p2");
    bind(back, "back");
    fixed(-1, "m1");
    bind(front, "front");
    fixed(1, "p1");
    EXPECT_EQ(post(), (Names{"m1", "front", "back", "p1", "p2"}));
}

TEST_F(NodeOrderTest, GlobalOrderWinsOverTreePlace) {
    sg::Node* a = child(scene);
    sg::Node* deep = child(a);
    sg::Node* b = child(scene);
    sg::Node* c = child(scene);
    bind(a, "a");
    bind(deep, "deep");
    bind(b, "b");
    bind(c, "c");
    deep->setGlobalOrder(5.0f);  // drawn above everything though it sits first in the tree
    a->setGlobalOrder(-1.0f);
    // Equal global order (b, c at 0): the one drawn later hears first.
    EXPECT_EQ(post(), (Names{"deep", "c", "b", "a"}));
}

TEST_F(NodeOrderTest, NegativeLocalOrderChildrenRankBelowTheirParent) {
    sg::Node* parent = child(scene);
    sg::Node* below = child(parent, -1);
    sg::Node* above = child(parent, 0);
    sg::Node* top = child(parent, 3);
    bind(top, "top");
    bind(below, "below");
    bind(parent, "parent");
    bind(above, "above");
    EXPECT_EQ(post(), (Names{"top", "above", "parent", "below"}));
}

TEST_F(NodeOrderTest, ChangingLocalOrderResortsAtTheNextDelivery) {
    sg::Node* first = child(scene, 1);
    sg::Node* second = child(scene, 2);
    bind(first, "first");
    bind(second, "second");
    EXPECT_EQ(post(), (Names{"second", "first"}));
    first->setLocalOrder(3);
    EXPECT_TRUE(dispatcher->isNodeStale(first));
    scene->sortChildNodes();  // the visit sorts the children before the next delivery
    EXPECT_EQ(post(), (Names{"first", "second"}));
    EXPECT_FALSE(dispatcher->isNodeStale(first));
}

TEST_F(NodeOrderTest, ListenersOfNodesOutsideTheSceneComeLast) {
    sg::Node* inScene = child(scene);
    sg::Node* detached = sg::Node::make();
    // A detached node's listener stays paused until the node runs.
    sg::EventListenerCustom* outside = bind(detached, "outside");
    EXPECT_TRUE(outside->isPaused());
    outside->setPaused(false);
    bind(inScene, "inScene");
    EXPECT_EQ(post(), (Names{"inScene", "outside"}));
}

TEST_F(NodeOrderTest, NodeListenersFollowTheNodesLifecycle) {
    sg::Node* node = sg::Node::make();
    node->retain();
    sg::EventListenerCustom* listener = bind(node, "node");
    listener->retain();
    EXPECT_TRUE(listener->isPaused());
    EXPECT_EQ(post(), Names{});

    scene->attachChild(node);  // entering runs it
    EXPECT_FALSE(listener->isPaused());
    EXPECT_EQ(post(), Names{"node"});

    node->detachFromParentWithCleanup(false);
    EXPECT_TRUE(listener->isPaused());
    EXPECT_EQ(post(), Names{});
    EXPECT_TRUE(listener->isRegistered());  // cleanup leaves listeners in place

    // Destroying the node takes its listeners.
    node->release();
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getNode(), nullptr);
    listener->release();
}

TEST_F(NodeOrderTest, ListenerAddedToARunningNodeIsLiveAtOnce) {
    sg::Node* node = child(scene);
    sg::EventListenerCustom* listener = bind(node, "node");
    EXPECT_FALSE(listener->isPaused());
    ASSERT_NE(dispatcher->findListenersOfNode(node), nullptr);
    EXPECT_EQ(dispatcher->findListenersOfNode(node)->size(), 1u);
    EXPECT_EQ(post(), Names{"node"});
}

// Run in a fresh process: there the director has not run a scene yet.
void sortBeforeAnySceneRuns() {
    sg::Director* director = sg::Director::getInstance();
    if (director->getRunningScene()) std::exit(2);
    sg::EventDispatcher* dispatcher = director->getEventDispatcher();
    dispatcher->setDispatchEnabled(true);
    std::vector<std::string> log;
    sg::Scene* scene = sg::Scene::make();
    sg::Node* back = sg::Node::make();
    sg::Node* front = sg::Node::make();
    scene->attachChild(back);
    scene->attachChild(front);
    for (auto [node, name] : {std::pair{back, "back"}, std::pair{front, "front"}}) {
        auto* listener = sg::EventListenerCustom::make("e", [&log, label = name](sg::EventCustom*) { log.push_back(label); });
        dispatcher->addListenerForNode(listener, node);
        listener->setPaused(false);
    }
    dispatcher->postCustomEvent("e", nullptr);
    // Unsorted, in registration order, and the sort still owed.
    if (log != Names{"back", "front"}) std::exit(3);
    if (dispatcher->getDirtyBits("e") != sg::EventDispatcher::NodeOrderDirty) std::exit(4);

    log.clear();
    director->presentScene(scene);
    director->drawFrame();
    dispatcher->postCustomEvent("e", nullptr);
    if (log != Names{"front", "back"}) std::exit(5);
    if (dispatcher->getDirtyBits("e") != 0) std::exit(6);
    std::exit(0);
}

TEST(NodeOrderDeathTest, SortWithoutARunningSceneIsPostponed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(sortBeforeAnySceneRuns(), ::testing::ExitedWithCode(0), "");
}

TEST_F(NodeOrderTest, PausingANodePausesItsPendingListeners) {
    sg::Node* node = child(scene);
    node->retain();
    sg::EventListenerCustom* queued = nullptr;
    auto* adder = sg::EventListenerCustom::make("e", [&](sg::EventCustom*) {
        if (queued) return;
        queued = sg::EventListenerCustom::make("e", [this](sg::EventCustom*) { log.push_back("queued"); });
        dispatcher->addListenerForNode(queued, node);
        dispatcher->resumeListenersOfNode(node, false);
        EXPECT_FALSE(queued->isPaused());
        node->detachFromParentWithCleanup(false);  // leaving the scene pauses the node
        EXPECT_TRUE(queued->isPaused());
    });
    dispatcher->addListenerWithFixedPriority(adder, 2);
    EXPECT_EQ(post(), Names{});
    EXPECT_EQ(post(), Names{});  // inserted, still paused
    scene->attachChild(node);
    EXPECT_EQ(post(), Names{"queued"});
    node->release();
}

TEST_F(NodeOrderTest, DisabledDispatcherLeavesStaleNodesUnflushed) {
    sg::Node* node = child(scene);
    bind(node, "node");
    post();
    node->setLocalOrder(4);
    dispatcher->setDispatchEnabled(false);
    EXPECT_EQ(post(), Names{});
    EXPECT_TRUE(dispatcher->isNodeStale(node));
    dispatcher->setDispatchEnabled(true);
    EXPECT_EQ(post(), Names{"node"});
    EXPECT_FALSE(dispatcher->isNodeStale(node));
}

TEST_F(NodeOrderTest, TargetNodeIsTheListenersNode) {
    sg::Node* back = child(scene);
    sg::Node* front = child(scene);
    sg::EventCustom event("e");
    std::vector<sg::Node*> targets;
    for (sg::Node* node : {back, front}) {
        dispatcher->addListenerForNode(
            sg::EventListenerCustom::make("e", [&](sg::EventCustom* e) { targets.push_back(e->getTargetNode()); }), node);
    }
    EXPECT_EQ(event.getTargetNode(), nullptr);
    dispatcher->dispatchEvent(&event);
    EXPECT_EQ(targets, (std::vector<sg::Node*>{front, back}));
    EXPECT_EQ(event.getTargetNode(), back);
}

TEST_F(NodeOrderTest, RemovingListenersOfASubtree) {
    sg::Node* parent = child(scene);
    sg::Node* kid = child(parent);
    bind(parent, "parent");
    bind(kid, "kid");
    fixed(1, "fixed");
    dispatcher->removeListenersOfNode(parent, false);
    EXPECT_EQ(post(), (Names{"kid", "fixed"}));
    bind(parent, "parent");
    dispatcher->removeListenersOfNode(parent, true);
    EXPECT_EQ(post(), Names{"fixed"});
    EXPECT_EQ(dispatcher->findListenersOfNode(parent), nullptr);
    EXPECT_EQ(dispatcher->findListenersOfNode(kid), nullptr);
}

}  // namespace
