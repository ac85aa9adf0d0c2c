#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "base/Touch.h"

namespace {

using eventstest::Names;
using Phase = sg::EventTouch::Phase;

class TouchDispatchTest : public eventstest::SceneFixture {
protected:
    TouchDispatchTest() {
        for (int i = 0; i < 3; ++i) {
            touches[i] = new sg::Touch();
            touches[i]->recordPosition(i, 10.0f * i, 5.0f);
        }
    }
    ~TouchDispatchTest() override {
        for (sg::Touch* t : touches) t->release();
    }

    // A single-touch listener that logs "name began 0" and so on; claims on began when the touch
    // id is in `claims`.
    sg::EventListenerTouchOneByOne* single(const std::string& name, std::vector<int> claims, bool swallow) {
        auto* listener = sg::EventListenerTouchOneByOne::make();
        auto note = [this, name](const char* phase, sg::Touch* t) {
            log.push_back(name + " " + phase + " " + std::to_string(t->getTouchId()));
        };
        listener->beganHandler = [note, claims](sg::Touch* t, sg::Event*) {
            note("began", t);
            for (int id : claims)
                if (id == t->getTouchId()) return true;
            return false;
        };
        listener->movedHandler = [note](sg::Touch* t, sg::Event*) { note("moved", t); };
        listener->endedHandler = [note](sg::Touch* t, sg::Event*) { note("ended", t); };
        listener->cancelledHandler = [note](sg::Touch* t, sg::Event*) { note("cancelled", t); };
        listener->setTouchFlag(swallow);
        return listener;
    }
    // A multi-touch listener that logs "name began 0,2".
    sg::EventListenerTouchAllAtOnce* multi(const std::string& name) {
        auto* listener = sg::EventListenerTouchAllAtOnce::make();
        auto note = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<sg::Touch*>& ts, sg::Event*) {
                std::string ids;
                for (sg::Touch* t : ts) ids += (ids.empty() ? "" : ",") + std::to_string(t->getTouchId());
                log.push_back(name + " " + phase + " " + ids);
            };
        };
        listener->beganHandler = note("began");
        listener->movedHandler = note("moved");
        listener->endedHandler = note("ended");
        listener->cancelledHandler = note("cancelled");
        return listener;
    }
    Names touch(Phase phase, std::vector<int> ids) {
        sg::EventTouch event;
        event.setPhase(phase);
        for (int id : ids) event.addTouch(touches[id]);
        dispatcher->dispatchEvent(&event);
        Names out;
        out.swap(log);
        return out;
    }

    sg::Touch* touches[3] = {};
};

TEST_F(TouchDispatchTest, SwallowedTouchReachesNobodyBehind) {
    sg::Node* back = child(scene);
    sg::Node* front = child(scene);
    dispatcher->addListenerForNode(single("back", {0}, false), back);
    auto* claimer = single("front", {0}, true);
    dispatcher->addListenerForNode(claimer, front);
    dispatcher->addListenerWithFixedPriority(multi("all"), 1);

    EXPECT_EQ(touch(Phase::Began, {0}), Names{"front began 0"});
    EXPECT_EQ(claimer->heldTouches, std::vector<sg::Touch*>{touches[0]});
    EXPECT_EQ(touch(Phase::Moved, {0}), Names{"front moved 0"});
    EXPECT_EQ(touch(Phase::Ended, {0}), Names{"front ended 0"});
    EXPECT_TRUE(claimer->heldTouches.empty());
}

TEST_F(TouchDispatchTest, ClaimWithoutSwallowingSharesTheTouch) {
    sg::Node* back = child(scene);
    sg::Node* front = child(scene);
    auto* behind = single("back", {0}, false);
    dispatcher->addListenerForNode(behind, back);
    dispatcher->addListenerForNode(single("front", {0}, false), front);
    dispatcher->addListenerWithFixedPriority(multi("all"), 1);

    EXPECT_EQ(touch(Phase::Began, {0}), (Names{"front began 0", "back began 0", "all began 0"}));
    EXPECT_EQ(touch(Phase::Moved, {0}), (Names{"front moved 0", "back moved 0", "all moved 0"}));
    EXPECT_EQ(touch(Phase::Cancelled, {0}), (Names{"front cancelled 0", "back cancelled 0", "all cancelled 0"}));
    EXPECT_TRUE(behind->heldTouches.empty());
}

TEST_F(TouchDispatchTest, UnclaimedTouchIsNotFollowed) {
    auto* declines = single("declines", {}, false);
    dispatcher->addListenerWithFixedPriority(declines, -1);
    dispatcher->addListenerWithFixedPriority(multi("all"), 1);
    EXPECT_EQ(touch(Phase::Began, {0}), (Names{"declines began 0", "all began 0"}));
    EXPECT_TRUE(declines->heldTouches.empty());
    // Multi-touch listeners get the later phases of every unswallowed touch, held or not.
    EXPECT_EQ(touch(Phase::Moved, {0}), Names{"all moved 0"});
    EXPECT_EQ(touch(Phase::Ended, {0}), Names{"all ended 0"});
}

TEST_F(TouchDispatchTest, SwallowingOneOfTwoTouchesLeavesTheOtherForMultiTouch) {
    dispatcher->addListenerWithFixedPriority(single("second", {1}, true), -1);
    dispatcher->addListenerWithFixedPriority(multi("all"), 1);
    EXPECT_EQ(touch(Phase::Began, {0, 1, 2}), (Names{"second began 0", "second began 1", "second began 2", "all began 0,2"}));
    EXPECT_EQ(touch(Phase::Moved, {0, 1, 2}), (Names{"second moved 1", "all moved 0,2"}));
}

TEST_F(TouchDispatchTest, SwallowingWithOnlySingleTouchListeners) {
    dispatcher->addListenerWithFixedPriority(single("first", {0}, true), 1);
    dispatcher->addListenerWithFixedPriority(single("second", {0, 1}, false), 2);
    EXPECT_EQ(touch(Phase::Began, {0, 1}), (Names{"first began 0", "first began 1", "second began 1"}));
    EXPECT_EQ(touch(Phase::Ended, {0, 1}), (Names{"first ended 0", "second ended 1"}));
}

TEST_F(TouchDispatchTest, ListenerRemovingItselfWhenTheTouchEndsKeepsIt) {
    auto* leaving = single("leaving", {0}, false);
    leaving->retain();
    auto* staying = single("staying", {0}, false);
    dispatcher->addListenerWithFixedPriority(leaving, -1);
    dispatcher->addListenerWithFixedPriority(staying, 1);
    touch(Phase::Began, {0});
    leaving->endedHandler = [this, leaving](sg::Touch*, sg::Event*) { dispatcher->removeListener(leaving); };
    EXPECT_EQ(touch(Phase::Ended, {0}), Names{"staying ended 0"});
    EXPECT_EQ(leaving->heldTouches, std::vector<sg::Touch*>{touches[0]});
    EXPECT_TRUE(staying->heldTouches.empty());
    EXPECT_EQ(dispatcher->findListeners("__cc_touch_one_by_one")->fixedList->size(), 1u);  // purged
    leaving->release();
}

TEST_F(TouchDispatchTest, StoppingInTheSingleTouchStepEndsTheEvent) {
    auto* stopper = single("stopper", {0}, false);
    stopper->beganHandler = [this](sg::Touch* t, sg::Event* e) {
        log.push_back("stopper began " + std::to_string(t->getTouchId()));
        e->stopDelivery();
        return false;
    };
    dispatcher->addListenerWithFixedPriority(stopper, -1);
    dispatcher->addListenerWithFixedPriority(single("later", {0}, false), 1);
    dispatcher->addListenerWithFixedPriority(multi("all"), 1);
    EXPECT_EQ(touch(Phase::Began, {0, 1}), Names{"stopper began 0"});
}

TEST_F(TouchDispatchTest, StoppingInTheMultiTouchStep) {
    auto* stopper = multi("stopper");
    stopper->beganHandler = [this](const std::vector<sg::Touch*>&, sg::Event* e) {
        log.push_back("stopper");
        e->stopDelivery();
    };
    dispatcher->addListenerWithFixedPriority(stopper, 1);
    dispatcher->addListenerWithFixedPriority(multi("later"), 2);
    EXPECT_EQ(touch(Phase::Began, {0}), Names{"stopper"});
}

TEST_F(TouchDispatchTest, TouchListenersAddedDuringATouchHearTheNextOne) {
    auto* adder = single("adder", {0}, false);
    sg::EventListenerTouchAllAtOnce* added = nullptr;
    adder->beganHandler = [&](sg::Touch*, sg::Event*) {
        if (!added) {
            added = multi("added");
            dispatcher->addListenerWithFixedPriority(added, 1);
        }
        return true;
    };
    dispatcher->addListenerWithFixedPriority(adder, 1);
    EXPECT_EQ(touch(Phase::Began, {0}), Names{});
    EXPECT_EQ(touch(Phase::Began, {1}), Names{"added began 1"});
}

TEST_F(TouchDispatchTest, TargetNodeAndTheFrontMostNodeFirst) {
    sg::Node* back = child(scene);
    sg::Node* front = child(scene);
    std::vector<sg::Node*> targets;
    for (sg::Node* node : {back, front}) {
        auto* listener = sg::EventListenerTouchOneByOne::make();
        listener->beganHandler = [&](sg::Touch*, sg::Event* e) {
            targets.push_back(e->getTargetNode());
            return false;
        };
        dispatcher->addListenerForNode(listener, node);
    }
    touch(Phase::Began, {0});
    EXPECT_EQ(targets, (std::vector<sg::Node*>{front, back}));
}

TEST_F(TouchDispatchTest, PausedNodeListenerHearsNothingButKeepsItsTouch) {
    sg::Node* node = child(scene);
    node->retain();
    auto* listener = single("node", {0}, false);
    dispatcher->addListenerForNode(listener, node);
    touch(Phase::Began, {0});
    node->detachFromParentWithCleanup(false);
    EXPECT_EQ(touch(Phase::Ended, {0}), Names{});
    EXPECT_EQ(listener->heldTouches, std::vector<sg::Touch*>{touches[0]});
    node->release();
}

}  // namespace

namespace {

class TouchLocationTest : public eventstest::SceneFixture {};

TEST_F(TouchLocationTest, GLLocationFlipsTheViewsYAxis) {
    director->setWindowSize(sg::Size(100.0f, 200.0f));
    director->setProjectionMode(sg::Director::Projection2D);
    sg::Touch touch;
    touch.recordPosition(0, 10.0f, 5.0f);
    touch.recordPosition(0, 30.0f, 50.0f);
    const sg::Vec2 now = touch.getGLLocation();
    const sg::Vec2 start = touch.getGLStartLocation();
    EXPECT_NEAR(now.x, 30.0f, 1e-3f);
    EXPECT_NEAR(now.y, 150.0f, 1e-3f);
    EXPECT_NEAR(start.x, 10.0f, 1e-3f);
    EXPECT_NEAR(start.y, 195.0f, 1e-3f);
}

}  // namespace
