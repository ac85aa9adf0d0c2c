#pragma once
// Listeners that the event dispatcher calls: the base with its registration state, and the
// single-touch, multi-touch, keyboard, acceleration and custom (named event) kinds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"

namespace sg {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Kind : int32_t {
        TouchOneByOne = 1,
        TouchAllAtOnce = 2,
        Keyboard = 3,
        Acceleration = 5,
        Custom = 8,
    };

    ~EventListener() override;

    // Whether the listener may be registered.
    virtual bool checkValid() const = 0;
    // A fresh, unregistered listener of the same kind with the same handlers; autoreleased.
    virtual EventListener* duplicate() const = 0;

    // Stores kind, id and callback; the listener starts unregistered, paused and enabled.
    bool initListener(Kind kind, const std::string& listenerId, std::function<void(Event*)> callback);

    Kind getListenerType() const { return listenerType_; }
    const std::string& getListenerId() const { return listenerId_; }
    const std::function<void(Event*)>& getCallback() const { return callback_; }

    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    // 0: ordered by the node's place in the scene; negative before node-ordered listeners,
    // positive after them.
    int32_t getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int32_t priority) { fixedPriority_ = priority; }
    // The node of a node-ordered listener (not retained).
    Node* getNode() const { return node_; }
    void setNode(Node* node) { node_ = node; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    EventListener() = default;

    std::function<void(Event*)> callback_;

private:
    Kind listenerType_ = Kind::Custom;
    std::string listenerId_;
    bool registered_ = false;
    int32_t fixedPriority_ = 0;
    Node* node_ = nullptr;
    bool paused_ = true;
    bool enabled_ = true;
};

// Gets the touches of an event one at a time; a listener that claims a touch on began hears its
// later phases, and with the swallow flag set keeps it from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;  // "__cc_touch_one_by_one"

    static EventListenerTouchOneByOne* make();
    ~EventListenerTouchOneByOne() override;

    bool checkValid() const override;
    EventListenerTouchOneByOne* duplicate() const override;

    void setTouchFlag(bool swallow) { swallowFlag = swallow; }
    bool getTouchFlag() const { return swallowFlag; }

    std::function<bool(Touch*, Event*)> beganHandler;
    std::function<void(Touch*, Event*)> movedHandler;
    std::function<void(Touch*, Event*)> endedHandler;
    std::function<void(Touch*, Event*)> cancelledHandler;
    // Touches claimed and not yet seen end or be cancelled; compared by address only.
    std::vector<Touch*> heldTouches;
    bool swallowFlag = false;

private:
    EventListenerTouchOneByOne() = default;
};

// Gets, in one call per phase, the touches that no single-touch listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const std::string LISTENER_ID;  // "__cc_touch_all_at_once"
    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* make();
    ~EventListenerTouchAllAtOnce() override;

    bool checkValid() const override;
    EventListenerTouchAllAtOnce* duplicate() const override;

    Handler beganHandler;
    Handler movedHandler;
    Handler endedHandler;
    Handler cancelledHandler;

private:
    EventListenerTouchAllAtOnce() = default;
};

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;  // "__cc_keyboard"
    using Handler = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* make();
    ~EventListenerKeyboard() override;

    bool init();
    bool checkValid() const override;
    EventListenerKeyboard* duplicate() const override;

    Handler pressedHandler;
    Handler releasedHandler;

private:
    EventListenerKeyboard() = default;
};

class EventListenerAcceleration : public EventListener {
public:
    static const std::string LISTENER_ID;  // "__cc_acceleration"
    using Handler = std::function<void(Acceleration*, Event*)>;

    static EventListenerAcceleration* make(const Handler& handler);
    ~EventListenerAcceleration() override;

    bool init(const Handler& handler);
    bool checkValid() const override;
    EventListenerAcceleration* duplicate() const override;

    Handler accelerationHandler;

private:
    EventListenerAcceleration() = default;
};

// Hears the custom events posted under its name.
class EventListenerCustom : public EventListener {
public:
    using Handler = std::function<void(EventCustom*)>;

    static EventListenerCustom* make(const std::string& eventName, const Handler& handler);
    ~EventListenerCustom() override;

    bool init(const std::string& eventName, const Handler& handler);
    bool checkValid() const override;
    EventListenerCustom* duplicate() const override;

    Handler customHandler;

private:
    EventListenerCustom() = default;
};

}  // namespace sg
