#pragma once
// Event records handed to the event dispatcher. They are built by whoever posts them, usually on
// the stack, and live only for the synchronous delivery.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace sg {

class Node;
class Touch;
namespace ui {
class Widget;
}

class Event : public Ref {
public:
    enum class Kind : int32_t { Touch = 0, Keyboard, Acceleration, Mouse, Focus, Controller, Custom };

    ~Event() override;

    Kind getType() const { return eventType_; }
    // Keeps the event from every listener after the current one; never cleared.
    void stopDelivery() { stopFlag_ = true; }
    bool isDeliveryStopped() const { return stopFlag_; }
    // The node of the listener being called (not retained).
    Node* getTargetNode() const { return targetNode_; }
    void setTargetNode(Node* node) { targetNode_ = node; }

protected:
    explicit Event(Kind kind) : eventType_(kind) {}

private:
    Kind eventType_;
    bool stopFlag_ = false;
    Node* targetNode_ = nullptr;
};

// One platform touch callback: its phase and the touches it reports (not retained).
class EventTouch : public Event {
public:
    enum class Phase : int32_t { Began = 0, Moved, Ended, Cancelled };
    static constexpr std::size_t kMaxTouches = 15;

    EventTouch();
    ~EventTouch() override;

    Phase getPhase() const { return phase_; }
    void setPhase(Phase phase) { phase_ = phase; }
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }
    void addTouch(Touch* touch) { touches_.push_back(touch); }

private:
    Phase phase_ = Phase::Began;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
public:
    // Nothing in the engine produces key events; these are the keys a listener may ask about.
    enum class KeyCode : int32_t {
        None = 0,
        Back,
        Menu,
        Enter,
        Escape,
        Space,
        Backspace,
        Tab,
        LeftArrow,
        RightArrow,
        UpArrow,
        DownArrow,
    };

    EventKeyboard(KeyCode keyCode, bool pressed) : Event(Kind::Keyboard), keyCode_(keyCode), pressed_(pressed) {}
    ~EventKeyboard() override;

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode keyCode_;
    bool pressed_;
};

// One accelerometer sample, in units of gravity, already turned to the interface orientation.
class Acceleration : public Ref {
public:
    Acceleration() = default;
    Acceleration(double x, double y, double z, double timestamp) : x(x), y(y), z(z), timestamp(timestamp) {}
    ~Acceleration() override;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class EventAcceleration : public Event {
public:
    // Keeps a copy of the sample.
    explicit EventAcceleration(const Acceleration& sample);
    ~EventAcceleration() override;

    Acceleration* getAcceleration() { return &sample_; }
    const Acceleration* getAcceleration() const { return &sample_; }

private:
    Acceleration sample_;
};

// A focus change between two widgets (neither retained).
class EventFocus : public Event {
public:
    EventFocus(ui::Widget* losing, ui::Widget* gaining)
        : Event(Kind::Focus), gainingWidget_(gaining), losingWidget_(losing) {}
    ~EventFocus() override;

    ui::Widget* getGainingWidget() const { return gainingWidget_; }
    ui::Widget* getLosingWidget() const { return losingWidget_; }

private:
    ui::Widget* gainingWidget_;
    ui::Widget* losingWidget_;
};

// A named event; the name is also the listener id that it reaches.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Kind::Custom), eventName_(eventName) {}
    ~EventCustom() override;

    void setUserData(void* data) { payload_ = data; }
    void* getUserData() const { return payload_; }
    const std::string& getEventName() const { return eventName_; }

private:
    void* payload_ = nullptr;
    std::string eventName_;
};

}  // namespace sg
