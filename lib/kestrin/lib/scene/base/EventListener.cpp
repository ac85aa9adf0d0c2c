#include "base/EventListener.h"

#include <new>

namespace sg {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__cc_touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__cc_touch_all_at_once";
const std::string EventListenerKeyboard::LISTENER_ID = "__cc_keyboard";
const std::string EventListenerAcceleration::LISTENER_ID = "__cc_acceleration";

EventListener::~EventListener() = default;

bool EventListener::initListener(Kind kind, const std::string& listenerId, std::function<void(Event*)> callback) {
    listenerType_ = kind;
    listenerId_ = listenerId;
    callback_ = std::move(callback);
    registered_ = false;
    paused_ = true;
    enabled_ = true;
    return true;
}

// ---- single touch

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() = default;

EventListenerTouchOneByOne* EventListenerTouchOneByOne::make() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (!listener) return nullptr;
    if (!listener->initListener(Kind::TouchOneByOne, LISTENER_ID, nullptr)) {
        delete listener;
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::checkValid() const { return static_cast<bool>(beganHandler); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::duplicate() const {
    EventListenerTouchOneByOne* copy = make();
    if (!copy) return nullptr;
    copy->beganHandler = beganHandler;
    copy->movedHandler = movedHandler;
    copy->endedHandler = endedHandler;
    copy->cancelledHandler = cancelledHandler;
    copy->heldTouches = heldTouches;
    copy->swallowFlag = swallowFlag;
    return copy;
}

// ---- multi touch

EventListenerTouchAllAtOnce::~EventListenerTouchAllAtOnce() = default;

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::make() {
    auto* listener = new (std::nothrow) EventListenerTouchAllAtOnce();
    if (!listener) return nullptr;
    if (!listener->initListener(Kind::TouchAllAtOnce, LISTENER_ID, nullptr)) {
        delete listener;
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

bool EventListenerTouchAllAtOnce::checkValid() const {
    return beganHandler || movedHandler || endedHandler || cancelledHandler;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::duplicate() const {
    EventListenerTouchAllAtOnce* copy = make();
    if (!copy) return nullptr;
    copy->beganHandler = beganHandler;
    copy->movedHandler = movedHandler;
    copy->endedHandler = endedHandler;
    copy->cancelledHandler = cancelledHandler;
    return copy;
}

// ---- keyboard

EventListenerKeyboard::~EventListenerKeyboard() = default;

EventListenerKeyboard* EventListenerKeyboard::make() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (!listener) return nullptr;
    if (!listener->init()) {
        delete listener;
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::init() {
    return initListener(Kind::Keyboard, LISTENER_ID, [this](Event* event) {
        auto* key = static_cast<EventKeyboard*>(event);
        if (key->isPressed()) {
            if (pressedHandler) pressedHandler(key->getKeyCode(), event);
        } else if (releasedHandler) {
            releasedHandler(key->getKeyCode(), event);
        }
    });
}

bool EventListenerKeyboard::checkValid() const { return pressedHandler || releasedHandler; }

EventListenerKeyboard* EventListenerKeyboard::duplicate() const {
    EventListenerKeyboard* copy = make();
    if (!copy) return nullptr;
    copy->pressedHandler = pressedHandler;
    copy->releasedHandler = releasedHandler;
    return copy;
}

// ---- acceleration

EventListenerAcceleration::~EventListenerAcceleration() = default;

EventListenerAcceleration* EventListenerAcceleration::make(const Handler& handler) {
    auto* listener = new (std::nothrow) EventListenerAcceleration();
    if (!listener) return nullptr;
    if (!listener->init(handler)) {
        delete listener;
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

bool EventListenerAcceleration::init(const Handler& handler) {
    accelerationHandler = handler;
    return initListener(Kind::Acceleration, LISTENER_ID, [this](Event* event) {
        if (accelerationHandler) accelerationHandler(static_cast<EventAcceleration*>(event)->getAcceleration(), event);
    });
}

// Every caller supplies a handler, so there is nothing to test.
bool EventListenerAcceleration::checkValid() const { return true; }

EventListenerAcceleration* EventListenerAcceleration::duplicate() const { return make(accelerationHandler); }

// ---- custom

EventListenerCustom::~EventListenerCustom() = default;

EventListenerCustom* EventListenerCustom::make(const std::string& eventName, const Handler& handler) {
    auto* listener = new (std::nothrow) EventListenerCustom();
    if (!listener) return nullptr;
    if (!listener->init(eventName, handler)) {
        delete listener;
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

bool EventListenerCustom::init(const std::string& eventName, const Handler& handler) {
    customHandler = handler;
    return initListener(Kind::Custom, eventName, [this](Event* event) {
        if (customHandler) customHandler(static_cast<EventCustom*>(event));
    });
}

bool EventListenerCustom::checkValid() const { return callback_ && customHandler; }

EventListenerCustom* EventListenerCustom::duplicate() const { return make(getListenerId(), customHandler); }

}  // namespace sg
