#pragma once
// Events handed to the event dispatcher.

#include <string>

#include "base/Ref.h"

namespace sg {

class Event : public Ref {
public:
    enum class Type : int { Touch = 0, Keyboard, Acceleration, Mouse, Focus, GameController, Custom };

    Type getType() const { return type_; }
    // Set by a listener to keep the event from the listeners after it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    Type type_;
    bool stopped_ = false;
};

// A named event; the name is also the listener id that it reaches.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::Custom), eventName_(eventName) {}

    void setUserData(void* data) { payload_ = data; }
    void* getUserData() const { return payload_; }
    const std::string& getEventName() const { return eventName_; }

private:
    void* payload_ = nullptr;
    std::string eventName_;
};

}  // namespace sg
