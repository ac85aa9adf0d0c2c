#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Event.h"
#include "base/EventListener.h"
#include "base/Touch.h"

namespace {

using sg::EventKeyboard;
using Key = EventKeyboard::KeyCode;

TEST(EventListener, KeyboardCallsTheHandlerOfThePressedFlag) {
    auto* listener = sg::EventListenerKeyboard::make();
    ASSERT_NE(listener, nullptr);
    EXPECT_FALSE(listener->checkValid());
    std::vector<std::string> log;
    listener->pressedHandler = [&](Key key, sg::Event*) { log.push_back("pressed " + std::to_string(int(key))); };
    EXPECT_TRUE(listener->checkValid());

    EventKeyboard press(Key::Enter, true);
    EventKeyboard release(Key::Escape, false);
    listener->getCallback()(&press);
    listener->getCallback()(&release);  // no released handler: nothing
    listener->releasedHandler = [&](Key key, sg::Event*) { log.push_back("released " + std::to_string(int(key))); };
    listener->getCallback()(&release);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed " + std::to_string(int(Key::Enter)),
                                             "released " + std::to_string(int(Key::Escape))}));
}

TEST(EventListener, NewListenersAreUnregisteredPausedAndEnabled) {
    std::vector<sg::EventListener*> listeners = {
        sg::EventListenerTouchOneByOne::make(), sg::EventListenerTouchAllAtOnce::make(),
        sg::EventListenerKeyboard::make(), sg::EventListenerAcceleration::make([](sg::Acceleration*, sg::Event*) {}),
        sg::EventListenerCustom::make("n", [](sg::EventCustom*) {})};
    const std::vector<std::string> ids = {"__cc_touch_one_by_one", "__cc_touch_all_at_once", "__cc_keyboard",
                                          "__cc_acceleration", "n"};
    const std::vector<int> kinds = {1, 2, 3, 5, 8};
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        ASSERT_NE(listeners[i], nullptr);
        EXPECT_EQ(listeners[i]->getListenerId(), ids[i]);
        EXPECT_EQ(static_cast<int>(listeners[i]->getListenerType()), kinds[i]);
        EXPECT_FALSE(listeners[i]->isRegistered());
        EXPECT_TRUE(listeners[i]->isPaused());
        EXPECT_TRUE(listeners[i]->isEnabled());
        EXPECT_EQ(listeners[i]->getNode(), nullptr);
        EXPECT_EQ(listeners[i]->getFixedPriority(), 0);
    }
    // The touch kinds have no generic callback; the dispatcher calls their handlers itself.
    EXPECT_FALSE(listeners[0]->getCallback());
    EXPECT_FALSE(listeners[1]->getCallback());
    EXPECT_TRUE(listeners[2]->getCallback());
}

TEST(EventListener, ValidityOfEachKind) {
    auto* one = sg::EventListenerTouchOneByOne::make();
    one->movedHandler = [](sg::Touch*, sg::Event*) {};
    EXPECT_FALSE(one->checkValid());  // only the began handler counts
    one->beganHandler = [](sg::Touch*, sg::Event*) { return true; };
    EXPECT_TRUE(one->checkValid());

    auto* all = sg::EventListenerTouchAllAtOnce::make();
    EXPECT_FALSE(all->checkValid());
    all->cancelledHandler = [](const std::vector<sg::Touch*>&, sg::Event*) {};
    EXPECT_TRUE(all->checkValid());

    EXPECT_TRUE(sg::EventListenerAcceleration::make(nullptr)->checkValid());
    EXPECT_FALSE(sg::EventListenerCustom::make("n", nullptr)->checkValid());
}

TEST(EventListener, CustomListenerPassesTheEvent) {
    sg::EventCustom* heard = nullptr;
    auto* listener = sg::EventListenerCustom::make("", [&](sg::EventCustom* e) { heard = e; });
    EXPECT_EQ(listener->getListenerId(), "");
    sg::EventCustom event("");
    listener->getCallback()(&event);
    EXPECT_EQ(heard, &event);
}

TEST(EventListener, AccelerationHandlerGetsTheEventsCopy) {
    sg::Acceleration sample(0.5, -1.0, 0.25, 12.0);
    sg::EventAcceleration event(sample);
    sample.x = 9.0;
    sg::Acceleration* seen = nullptr;
    auto* listener = sg::EventListenerAcceleration::make([&](sg::Acceleration* a, sg::Event* e) {
        seen = a;
        EXPECT_EQ(e, &event);
    });
    listener->getCallback()(&event);
    ASSERT_EQ(seen, event.getAcceleration());
    EXPECT_EQ(seen->x, 0.5);
    EXPECT_EQ(seen->y, -1.0);
    EXPECT_EQ(seen->z, 0.25);
    EXPECT_EQ(seen->timestamp, 12.0);
    // Without a handler the event is ignored rather than crashing.
    sg::EventListenerAcceleration::make(nullptr)->getCallback()(&event);
}

TEST(EventListener, DuplicateCopiesHandlersButStartsAfresh) {
    auto* one = sg::EventListenerTouchOneByOne::make();
    int began = 0;
    one->beganHandler = [&](sg::Touch*, sg::Event*) { return ++began > 0; };
    one->setTouchFlag(true);
    sg::Touch a, b;
    one->heldTouches = {&a, &b};
    one->setRegistered(true);
    one->setPaused(false);
    one->setFixedPriority(4);
    one->setEnabled(false);

    sg::EventListenerTouchOneByOne* copy = one->duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, one);
    EXPECT_EQ(copy->heldTouches, (std::vector<sg::Touch*>{&a, &b}));
    EXPECT_TRUE(copy->getTouchFlag());
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isPaused());
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(copy->getFixedPriority(), 0);
    copy->beganHandler(&a, nullptr);
    EXPECT_EQ(began, 1);

    int heard = 0;
    auto* custom = sg::EventListenerCustom::make("name", [&](sg::EventCustom*) { ++heard; });
    sg::EventListenerCustom* customCopy = custom->duplicate();
    EXPECT_EQ(customCopy->getListenerId(), "name");
    EXPECT_TRUE(customCopy->checkValid());
    sg::EventCustom event("name");
    customCopy->getCallback()(&event);
    EXPECT_EQ(heard, 1);

    auto* keyboard = sg::EventListenerKeyboard::make();
    keyboard->releasedHandler = [&](Key, sg::Event*) { ++heard; };
    sg::EventListenerKeyboard* keyboardCopy = keyboard->duplicate();
    EventKeyboard release(Key::Back, false);
    keyboardCopy->getCallback()(&release);  // calls the copy's own handler
    EXPECT_EQ(heard, 2);
}

TEST(Touch, FirstPositionSetsStartPreviousAndCurrent) {
    sg::Touch touch;
    touch.recordPosition(3, 10.0f, 20.0f);
    EXPECT_EQ(touch.getTouchId(), 3);
    EXPECT_TRUE(touch.getStartViewLocation().equals(sg::Vec2(10, 20)));
    EXPECT_TRUE(touch.getPreviousViewLocation().equals(sg::Vec2(10, 20)));
    EXPECT_TRUE(touch.getViewLocation().equals(sg::Vec2(10, 20)));

    touch.recordPosition(3, 15.0f, 25.0f);
    touch.recordPosition(3, 18.0f, 30.0f);
    EXPECT_TRUE(touch.getStartViewLocation().equals(sg::Vec2(10, 20)));
    EXPECT_TRUE(touch.getPreviousViewLocation().equals(sg::Vec2(15, 25)));
    EXPECT_TRUE(touch.getViewLocation().equals(sg::Vec2(18, 30)));

    touch.recordForce(0.5f, 6.0f);
    EXPECT_EQ(touch.getForceValue(), 0.5f);
    EXPECT_EQ(touch.getForceMaximum(), 6.0f);
}

TEST(Event, StopFlagAndTouchEventRoom) {
    sg::EventTouch touches;
    EXPECT_EQ(touches.getType(), sg::Event::Kind::Touch);
    EXPECT_GE(touches.getTouches().capacity(), 15u);
    EXPECT_FALSE(touches.isDeliveryStopped());
    EXPECT_EQ(touches.getTargetNode(), nullptr);
    touches.stopDelivery();
    EXPECT_TRUE(touches.isDeliveryStopped());

    sg::EventFocus focus(reinterpret_cast<sg::ui::Widget*>(0x10), reinterpret_cast<sg::ui::Widget*>(0x20));
    EXPECT_EQ(focus.getType(), sg::Event::Kind::Focus);
    EXPECT_EQ(focus.getLosingWidget(), reinterpret_cast<sg::ui::Widget*>(0x10));
    EXPECT_EQ(focus.getGainingWidget(), reinterpret_cast<sg::ui::Widget*>(0x20));
}

}  // namespace
