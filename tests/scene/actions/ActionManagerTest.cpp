#include "2d/Action.h"
#include "2d/Scene.h"
#include "ActionTestSupport.h"
#include "base/RefArray.h"
#include "base/Scheduler.h"

namespace {

using actiontest::ActionTest;
using actiontest::Counter;
using actiontest::Log;
using actiontest::Probe;

class ActionManagerTest : public ActionTest {};

TEST_F(ActionManagerTest, FirstStepDropsItsTimeAndFinishedActionsAreStoppedAndDropped) {
    auto* node = sg::Node::make();
    auto* probe = Probe::make("a", 1.0f, &log);
    manager->attachAction(probe, node, false);
    EXPECT_EQ(probe->getTarget(), node);
    EXPECT_EQ(manager->countActionsOfTarget(node), 1);

    manager->update(0.5f);
    manager->update(0.5f);
    manager->update(0.5f);
    EXPECT_EQ(log, (Log{"a:start", "a:p=0", "a:p=0.5", "a:p=1", "a:stop"}));
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);
    EXPECT_EQ(manager->getTargetActions(node), nullptr);  // the entry went with its last action
    EXPECT_EQ(probe->getTarget(), nullptr);
    EXPECT_EQ(probe->getStartTarget(), node);
}

TEST_F(ActionManagerTest, AdvanceOnFirstTickCountsTheFirstStep) {
    auto* node = sg::Node::make();
    auto* probe = Probe::make("a", 1.0f, &log);
    probe->advanceOnFirstTick = true;
    manager->attachAction(probe, node, false);
    manager->update(0.5f);
    manager->update(0.5f);
    EXPECT_EQ(log, (Log{"a:start", "a:p=0.5", "a:p=1", "a:stop"}));
}

TEST_F(ActionManagerTest, ZeroDurationBecomesEpsilonAndEndsAtTheSecondStep) {
    auto* delay = sg::DelayTime::make(0.0f);
    EXPECT_EQ(delay->getDuration(), 1.1920929e-7f);
    auto* negative = sg::DelayTime::make(-1.0f);
    EXPECT_EQ(negative->getDuration(), -1.0f);

    auto* node = sg::Node::make();
    manager->attachAction(delay, node, false);
    manager->update(1.0f);
    EXPECT_EQ(manager->countActionsOfTarget(node), 1);  // the first step's time is dropped
    manager->update(1.1920929e-7f);
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);
}

TEST_F(ActionManagerTest, InstantActionRunsAndTheNextActionMovesUpInTheSameFrame) {
    auto* node = sg::Node::make();
    int runs = 0;
    manager->attachAction(Counter::make(&runs), node, false);
    manager->attachAction(Probe::make("b", 1.0f, &log), node, false);
    manager->update(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log, (Log{"b:start", "b:p=0"}));
    EXPECT_EQ(manager->countActionsOfTarget(node), 1);
}

TEST_F(ActionManagerTest, ActionThatDetachesItselfSurvivesItsStepAndIsNotStopped) {
    auto* node = sg::Node::make();
    auto* probe = Probe::make("a", 0.0f, &log);
    probe->retain();
    probe->onApply = [this, probe](float) { manager->detachAction(probe); };
    manager->attachAction(probe, node, false);
    auto* next = Probe::make("b", 1.0f, &log);
    manager->attachAction(next, node, false);
    EXPECT_EQ(probe->getRetainCount(), 3u);  // mine, the pool's, the manager's

    manager->update(1.0f);
    // Not stopped by the manager; the following action still advanced this frame.
    EXPECT_EQ(log, (Log{"a:start", "b:start", "a:p=0", "b:p=0"}));
    EXPECT_EQ(probe->getRetainCount(), 2u);
    EXPECT_EQ(manager->countActionsOfTarget(node), 1);
    probe->release();
}

TEST_F(ActionManagerTest, RemovingEveryActionOfTheCurrentTargetKeepsTheEntryUntilItsTurnEnds) {
    auto* node = sg::Node::make();
    auto* other = sg::Node::make();
    auto* a = Probe::make("a", 1.0f, &log);
    a->onApply = [this, node](float) { manager->detachAllActionsFromTarget(node); };
    manager->attachAction(a, node, false);
    manager->attachAction(Probe::make("b", 1.0f, &log), node, false);
    manager->attachAction(Probe::make("c", 1.0f, &log), other, false);
    log.clear();

    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"a:p=0", "c:p=0"}));  // b went before its turn
    EXPECT_EQ(manager->getTargetActions(node), nullptr);
    EXPECT_EQ(manager->countActionsOfTarget(other), 1);

    // An action added during the emptying keeps the entry.
    auto* d = Probe::make("d", 1.0f, &log);
    d->onApply = [this, node](float) {
        manager->detachAllActionsFromTarget(node);
        manager->attachAction(Probe::make("e", 1.0f, &log), node, false);
    };
    manager->attachAction(d, node, false);
    log.clear();
    manager->update(0.1f);
    // The emptied entry was recreated behind the other target's; e takes d's place and waits
    // for the next frame.
    EXPECT_EQ(log, (Log{"c:p=0.1", "d:p=0", "e:start"}));
    EXPECT_EQ(manager->countActionsOfTarget(node), 1);
}

TEST_F(ActionManagerTest, TargetAddedDuringUpdateAdvancesInTheSameFrame) {
    auto* node = sg::Node::make();
    auto* late = sg::Node::make();
    auto* a = Probe::make("a", 1.0f, &log);
    a->onApply = [this, late](float t) {
        if (t == 0.0f) manager->attachAction(Probe::make("late", 1.0f, &log), late, false);
    };
    manager->attachAction(a, node, false);
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"a:start", "a:p=0", "late:start", "late:p=0"}));
}

TEST_F(ActionManagerTest, TagsFindAndDetachInInsertionOrder) {
    auto* node = sg::Node::make();
    auto* stranger = sg::Node::make();
    auto* first = Probe::make("first", 1.0f, &log);
    auto* second = Probe::make("second", 1.0f, &log);
    auto* third = Probe::make("third", 1.0f, &log);
    first->setTag(5);
    second->setTag(5);
    third->setTag(6);
    manager->attachAction(first, node, false);
    manager->attachAction(third, node, false);
    manager->attachAction(second, node, false);

    EXPECT_EQ(manager->findActionByTag(5, node), first);
    EXPECT_EQ(manager->findActionByTag(7, node), nullptr);
    EXPECT_EQ(manager->findActionByTag(5, stranger), nullptr);

    manager->detachActionByTag(5, node);
    EXPECT_EQ(manager->countActionsOfTarget(node), 2);
    EXPECT_EQ(manager->findActionByTag(5, node), second);

    manager->attachAction(Probe::make("again", 1.0f, &log), node, false);
    manager->findActionByTag(-1, node)->setTag(5);
    manager->detachAllActionsByTag(5, node);
    ASSERT_EQ(manager->countActionsOfTarget(node), 1);
    EXPECT_EQ(manager->getTargetActions(node)->items[0], third);

    manager->detachAllActionsByTag(6, node);
    EXPECT_EQ(manager->getTargetActions(node), nullptr);

    // An action not held, and one whose start target has no entry, are ignored.
    manager->detachAction(first);
    manager->detachAction(nullptr);
    manager->detachAllActionsFromTarget(nullptr);
}

TEST_F(ActionManagerTest, FindByTagDoesNotCompareTheStartTarget) {
    auto* node = sg::Node::make();
    auto* elsewhere = sg::Node::make();
    auto* probe = Probe::make("a", 1.0f, &log);
    probe->setTag(3);
    manager->attachAction(probe, node, false);
    probe->startWithTarget(elsewhere);  // restarted on another node behind the manager's back
    EXPECT_EQ(manager->findActionByTag(3, node), probe);
    manager->detachActionByTag(3, node);  // the start target differs: kept
    EXPECT_EQ(manager->countActionsOfTarget(node), 1);
}

TEST_F(ActionManagerTest, PausedEntryStartsNewActionsButDoesNotAdvanceThem) {
    auto* node = sg::Node::make();
    manager->pauseTargetActions(node);  // no entry: no effect later
    manager->attachAction(Probe::make("a", 1.0f, &log), node, false);
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"a:start", "a:p=0"}));

    manager->pauseTargetActions(node);
    manager->attachAction(Probe::make("b", 1.0f, &log), node, false);  // the entry keeps its flag
    log.clear();
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{}));

    manager->resumeTargetActions(node);
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"a:p=0.1", "b:p=0"}));
}

TEST_F(ActionManagerTest, EntryKeepsTheTargetAliveAndTheManagerReleasesEverything) {
    auto* node = sg::Node::make();
    auto* probe = Probe::make("a", 1.0f, &log);
    probe->retain();
    manager->attachAction(probe, node, false);
    drain();
    EXPECT_EQ(node->getRetainCount(), 1u);  // held by the entry alone
    EXPECT_EQ(probe->getRetainCount(), 2u);

    auto* spare = new sg::ActionManager();
    spare->attachAction(Probe::make("b", 1.0f, &log), sg::Node::make(), false);
    spare->release();

    manager->detachAllActionsFromTarget(node);  // releases the node
    EXPECT_EQ(probe->getRetainCount(), 1u);
    probe->release();
}

TEST_F(ActionManagerTest, DescriptionAndCopy) {
    auto* probe = Probe::make("a", 1.0f, &log);
    probe->setTag(7);
    EXPECT_EQ(probe->getDescriptionText(), "<Action | Tag = 7");

    sg::Clonable* copy = static_cast<sg::Clonable*>(probe)->makeCopy();
    auto* clone = dynamic_cast<Probe*>(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name, "a'");
    EXPECT_EQ(clone->getTag(), -1);

    auto* plain = new sg::Action();
    EXPECT_EQ(plain->makeCopy(), nullptr);
    EXPECT_TRUE(plain->isFinished());
    delete static_cast<sg::Clonable*>(plain);  // destroys the whole action
}

TEST_F(ActionManagerTest, SpeedScalesTheInnerTime) {
    auto* node = sg::Node::make();
    auto* probe = Probe::make("a", 1.0f, &log);
    auto* speed = sg::Speed::make(probe, 0.5f);
    manager->attachAction(speed, node, false);
    manager->update(5.0f);  // dropped by the inner action
    manager->update(1.0f);
    EXPECT_FALSE(speed->isFinished());
    manager->update(1.0f);
    EXPECT_EQ(log, (Log{"a:start", "a:p=0", "a:p=0.5", "a:p=1", "a:stop"}));
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);

    auto* reverse = speed->makeReverse();
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->getSpeed(), 0.5f);
    EXPECT_EQ(static_cast<Probe*>(reverse->getInnerAction())->name, "a~");
    EXPECT_EQ(sg::Speed::make(nullptr, 1.0f), nullptr);
}

// ---- the node's operations and the director's manager

class NodeActionTest : public ActionTest {};

TEST_F(NodeActionTest, NodeForwardsToItsManagerAndPausesWhileNotRunning) {
    auto* director = sg::Director::getInstance();
    sg::ActionManager* shared = director->getActionManager();
    ASSERT_NE(shared, nullptr);

    auto* node = sg::Node::make();
    EXPECT_EQ(node->getActionManager(), shared);
    auto* probe = Probe::make("a", 1.0f, &log);
    probe->setTag(4);
    EXPECT_EQ(node->runNodeAction(probe), probe);
    EXPECT_EQ(node->countRunningActions(), 1);
    EXPECT_EQ(node->findActionWithTag(4), probe);

    // Not running: registered paused; the director's tick drives the shared manager.
    director->getScheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"a:start"}));
    node->onEnterScene();
    director->getScheduler()->tick(0.1f);
    director->getScheduler()->tick(0.5f);
    EXPECT_EQ(log, (Log{"a:start", "a:p=0", "a:p=0.5"}));
    node->onExitScene();
    director->getScheduler()->tick(0.5f);
    EXPECT_EQ(log.size(), 3u);

    node->stopActionWithTag(4);
    EXPECT_EQ(node->countRunningActions(), 0);
    node->runNodeAction(Probe::make("b", 1.0f, &log))->setTag(9);
    node->runNodeAction(Probe::make("c", 1.0f, &log))->setTag(9);
    node->stopAllActionsWithTag(9);
    EXPECT_EQ(node->countRunningActions(), 0);
    node->runNodeAction(Probe::make("d", 1.0f, &log));
    node->stopAllNodeActions();
    EXPECT_EQ(node->countRunningActions(), 0);
}

TEST_F(NodeActionTest, CleanupAndManagerSwitchDropTheActions) {
    auto* parent = sg::Node::make();
    auto* child = sg::Node::make();
    parent->attachChild(child);
    child->runNodeAction(Probe::make("a", 1.0f, &log));
    parent->cleanupNode();
    EXPECT_EQ(child->countRunningActions(), 0);

    child->runNodeAction(Probe::make("b", 1.0f, &log));
    sg::ActionManager* shared = child->getActionManager();
    child->setActionManager(manager);
    EXPECT_EQ(shared->countActionsOfTarget(child), 0);
    EXPECT_EQ(child->getActionManagerConst(), manager);
    child->runNodeAction(Probe::make("c", 1.0f, &log));
    EXPECT_EQ(manager->countActionsOfTarget(child), 1);
    parent->removeChildNode(child, true);
    EXPECT_EQ(manager->countActionsOfTarget(child), 0);
}

}  // namespace
