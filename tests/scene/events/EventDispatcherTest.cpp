#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/EventDispatcher.h"
#include "base/Touch.h"

namespace {

using sg::EventDispatcher;
using sg::EventListener;

class EventDispatcherTest : public ::testing::Test {
protected:
    EventDispatcherTest() { dispatcher->setDispatchEnabled(true); }
    ~EventDispatcherTest() override { dispatcher->release(); }

    // A custom listener for "e" that logs its name, registered with the priority.
    sg::EventListenerCustom* logger(const std::string& name, int priority, std::function<void(sg::EventCustom*)> also = {}) {
        auto* listener = sg::EventListenerCustom::make("e", [this, name, also](sg::EventCustom* e) {
            log.push_back(name);
            if (also) also(e);
        });
        dispatcher->addListenerWithFixedPriority(listener, priority);
        return listener;
    }
    void post(const std::string& name = "e") { dispatcher->postCustomEvent(name, nullptr); }
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    EventDispatcher* dispatcher = new EventDispatcher();
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, FixedPrioritiesDeliverAscendingInRegistrationOrderForEquals) {
    logger("p2", 2);
    logger("m1", -1);
    logger("p1a", 1);
    logger("m5", -5);
    logger("p1b", 1);
    EXPECT_EQ(dispatcher->getDirtyBits("e"), EventDispatcher::FixedOrderDirty);
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"m5", "m1", "p1a", "p1b", "p2"}));
    EXPECT_EQ(dispatcher->findListeners("e")->firstNonNegative, 2);
    EXPECT_EQ(dispatcher->getDirtyBits("e"), 0u);
}

TEST_F(EventDispatcherTest, RegistrationStateAndReferences) {
    auto* listener = sg::EventListenerCustom::make("e", [](sg::EventCustom*) {});
    listener->retain();
    const auto before = listener->getRetainCount();
    dispatcher->addListenerWithFixedPriority(listener, -3);
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_FALSE(listener->isPaused());
    EXPECT_EQ(listener->getFixedPriority(), -3);
    EXPECT_EQ(listener->getRetainCount(), before + 1);

    dispatcher->removeListener(listener);
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getRetainCount(), before);
    EXPECT_EQ(dispatcher->findListeners("e"), nullptr);  // the empty entry goes too
    EXPECT_EQ(dispatcher->getDirtyBits("e"), 0u);
    dispatcher->removeListener(listener);  // not registered: nothing
    dispatcher->removeListener(nullptr);
    EXPECT_EQ(listener->getRetainCount(), before);
    listener->release();
}

TEST_F(EventDispatcherTest, InvalidListenersAreNotRegistered) {
    sg::EventListenerCustom* empty = dispatcher->addCustomListener("e", nullptr);
    ASSERT_NE(empty, nullptr);  // handed back, but unregistered
    EXPECT_FALSE(empty->isRegistered());
    dispatcher->addListenerWithFixedPriority(sg::EventListenerKeyboard::make(), 1);
    dispatcher->addListenerWithFixedPriority(sg::EventListenerTouchOneByOne::make(), 1);
    EXPECT_EQ(dispatcher->findListeners("e"), nullptr);
    EXPECT_EQ(dispatcher->findListeners("__cc_keyboard"), nullptr);
    EXPECT_EQ(dispatcher->findListeners("__cc_touch_one_by_one"), nullptr);

    // The empty name is a name like any other.
    int heard = 0;
    dispatcher->addCustomListener("", [&](sg::EventCustom*) { ++heard; });
    post("");
    EXPECT_EQ(heard, 1);
}

TEST_F(EventDispatcherTest, ListenerAddedInsideAHandlerHearsOnlyTheNextEvent) {
    logger("first", 1, [this](sg::EventCustom*) {
        if (log.size() == 1) logger("added", -1);
    });
    logger("second", 2);
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"added", "first", "second"}));
}

TEST_F(EventDispatcherTest, ListenerRemovedInsideAHandlerHearsNothingMore) {
    sg::EventListenerCustom* later = nullptr;
    sg::EventListenerCustom* self = nullptr;
    self = logger("self", -1, [&](sg::EventCustom*) {
        dispatcher->removeListener(later);
        dispatcher->removeListener(self);
    });
    later = logger("later", 1);
    later->retain();
    EXPECT_EQ(later->getRetainCount(), 3u);  // ours, the release pool's and the dispatcher's
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"self"}));
    // Purged when the delivery of its id ended.
    EXPECT_EQ(later->getRetainCount(), 2u);
    EXPECT_EQ(dispatcher->findListeners("e"), nullptr);
    post();
    EXPECT_TRUE(takeLog().empty());
    later->release();
}

TEST_F(EventDispatcherTest, ListenerOfAnotherIdRemovedDuringDeliveryStaysUntilItsOwnIdIsDelivered) {
    auto* other = sg::EventListenerCustom::make("other", [this](sg::EventCustom*) { log.push_back("other"); });
    dispatcher->addListenerWithFixedPriority(other, 1);
    logger("remover", 1, [&](sg::EventCustom*) { dispatcher->removeListener(other); });
    post();
    ASSERT_NE(dispatcher->findListeners("other"), nullptr);
    EXPECT_EQ(dispatcher->findListeners("other")->fixedList->size(), 1u);
    EXPECT_FALSE(other->isRegistered());
    post("other");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"remover"}));
    EXPECT_EQ(dispatcher->findListeners("other"), nullptr);
}

TEST_F(EventDispatcherTest, NestedDispatchDefersChangesToTheOutermost) {
    sg::EventListenerCustom* inner = nullptr;
    inner = sg::EventListenerCustom::make("inner", [&](sg::EventCustom*) {
        log.push_back("inner");
        logger("late", 9);
        dispatcher->removeListener(inner);
    });
    dispatcher->addListenerWithFixedPriority(inner, 1);
    bool first = true;
    logger("outer", 1, [&](sg::EventCustom*) {
        post("inner");
        if (!first) return;
        first = false;
        // The nested delivery settled nothing: the removed listener and the new one wait.
        EXPECT_EQ(dispatcher->pendingCount(), 1u);
        EXPECT_NE(dispatcher->findListeners("inner"), nullptr);
    });
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"outer", "late"}));
    // The inner listener is purged at the next delivery of its own id.
    post("inner");
    EXPECT_EQ(dispatcher->findListeners("inner"), nullptr);
}

TEST_F(EventDispatcherTest, StoppingEndsTheDelivery) {
    logger("a", -2);
    logger("b", -1, [](sg::EventCustom* e) { e->stopDelivery(); });
    logger("c", 1);
    sg::EventCustom event("e");
    dispatcher->dispatchEvent(&event);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a", "b"}));
    // A stopped event stays stopped: posted again, it ends after the first listener.
    dispatcher->dispatchEvent(&event);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a"}));
}

TEST_F(EventDispatcherTest, PausedAndDisabledListenersAreSkipped) {
    auto* paused = logger("paused", 1);
    auto* disabled = logger("disabled", 2);
    logger("on", 3);
    paused->setPaused(true);
    disabled->setEnabled(false);
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"on"}));
}

TEST_F(EventDispatcherTest, DisabledDispatcherDeliversNothingButStillRegisters) {
    dispatcher->setDispatchEnabled(false);
    logger("a", 1);
    post();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(dispatcher->getDirtyBits("e"), EventDispatcher::FixedOrderDirty);
    dispatcher->setDispatchEnabled(true);
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a"}));
}

TEST_F(EventDispatcherTest, AHandlersExceptionLeavesTheDispatcherUsable) {
    logger("thrower", 1, [](sg::EventCustom*) { throw std::runtime_error("boom"); });
    EXPECT_THROW(post(), std::runtime_error);
    // No delivery is running any more: a new listener goes straight into its list.
    logger("after", 2);
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
    EXPECT_EQ(dispatcher->findListeners("e")->fixedList->size(), 2u);
}

TEST_F(EventDispatcherTest, RemoveAllKeepsReservedNames) {
    int heard = 0;
    auto* reserved = dispatcher->addCustomListener("event_come_to_background", [&](sg::EventCustom*) { ++heard; });
    reserved->retain();
    logger("a", 1);
    dispatcher->addListenerWithFixedPriority(sg::EventListenerAcceleration::make([](sg::Acceleration*, sg::Event*) {}), -1);
    dispatcher->removeAllListeners();
    EXPECT_EQ(dispatcher->findListeners("e"), nullptr);
    EXPECT_EQ(dispatcher->findListeners("__cc_acceleration"), nullptr);
    post("event_come_to_background");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(reserved->getRetainCount(), 3u);  // ours, the pool's, the dispatcher's

    dispatcher->release();
    dispatcher = nullptr;
    EXPECT_EQ(reserved->getRetainCount(), 2u);
    EXPECT_FALSE(reserved->isRegistered());
    reserved->release();
    dispatcher = new EventDispatcher();
}

TEST_F(EventDispatcherTest, RemoveListenersWithIdDuringDelivery) {
    logger("a", 1, [this](sg::EventCustom*) {
        logger("pending", 5);
        dispatcher->removeListenersWithId("e");
    });
    logger("b", 2);
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
    EXPECT_EQ(dispatcher->findListeners("e"), nullptr);
    post();
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(EventDispatcherTest, ListenerIdsOfEventKinds) {
    sg::EventKeyboard key(sg::EventKeyboard::KeyCode::Back, true);
    sg::EventAcceleration acceleration(sg::Acceleration{});
    sg::EventFocus focus(nullptr, nullptr);
    sg::EventCustom custom("name");
    sg::EventTouch touch;
    EXPECT_EQ(EventDispatcher::listenerIdForEvent(&key), "__cc_keyboard");
    EXPECT_EQ(EventDispatcher::listenerIdForEvent(&acceleration), "__cc_acceleration");
    EXPECT_EQ(EventDispatcher::listenerIdForEvent(&focus), "__cc_focus_event");
    EXPECT_EQ(EventDispatcher::listenerIdForEvent(&custom), "name");
    EXPECT_EQ(EventDispatcher::listenerIdForEvent(&touch), "");
}

TEST_F(EventDispatcherTest, KeyboardAndAccelerationEventsReachTheirListeners) {
    auto* keyboard = sg::EventListenerKeyboard::make();
    keyboard->pressedHandler = [&](sg::EventKeyboard::KeyCode, sg::Event*) { log.push_back("key"); };
    dispatcher->addListenerWithFixedPriority(keyboard, 1);
    double x = 0;
    dispatcher->addListenerWithFixedPriority(
        sg::EventListenerAcceleration::make([&](sg::Acceleration* a, sg::Event*) { x = a->x; }), 1);
    sg::EventKeyboard key(sg::EventKeyboard::KeyCode::Menu, true);
    dispatcher->dispatchEvent(&key);
    dispatcher->dispatchEvent(&key);
    sg::EventAcceleration acceleration(sg::Acceleration(0.75, 0, 0, 1));
    dispatcher->dispatchEvent(&acceleration);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"key", "key"}));
    EXPECT_EQ(x, 0.75);
}

}  // namespace

namespace {

TEST_F(EventDispatcherTest, ReRegisteringInsideAHandlerListsTheListenerOnce) {
    sg::EventListenerCustom* mover = nullptr;
    mover = logger("mover", 5, [&](sg::EventCustom*) {
        if (mover->getFixedPriority() != 5) return;
        // Move ahead of the others: remove and register again with a new priority.
        dispatcher->removeListener(mover);
        dispatcher->addListenerWithFixedPriority(mover, -5);
    });
    logger("other", 1);
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"other", "mover"}));
    post();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"mover", "other"}));
    EXPECT_EQ(dispatcher->findListeners("e")->fixedList->size(), 2u);
    EXPECT_EQ(mover->getRetainCount(), 2u);  // the release pool's and the dispatcher's
}

}  // namespace
