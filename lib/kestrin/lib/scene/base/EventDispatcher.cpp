#include "base/EventDispatcher.h"

#include <algorithm>
#include <new>

namespace sg {

EventListenerCustom* EventListenerCustom::make(const std::string& eventName,
                                               const std::function<void(EventCustom*)>& handler) {
    if (!handler) return nullptr;
    auto* listener = new (std::nothrow) EventListenerCustom(eventName, handler);
    if (!listener) return nullptr;
    listener->autorelease();
    return listener;
}

void EventListenerCustom::deliver(EventCustom* event) const {
    if (handler_) handler_(event);
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (EventListenerCustom* listener : listeners_) listener->release();
}

EventListenerCustom* EventDispatcher::addCustomListener(const std::string& eventName,
                                                        const std::function<void(EventCustom*)>& handler) {
    EventListenerCustom* listener = EventListenerCustom::make(eventName, handler);
    if (!listener) return nullptr;
    listener->retain();
    listeners_.push_back(listener);
    return listener;
}

void EventDispatcher::removeEventListener(EventListenerCustom* listener) {
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end()) return;
    listeners_.erase(found);
    listener->release();
}

void EventDispatcher::removeListener(EventListenerCustom* listener) {
    if (listener) removeEventListener(listener);
}

// No listener is bound to a node yet: the node hooks have nothing to act on.
void EventDispatcher::removeListenersOfNode(Node*, bool) {}
void EventDispatcher::pauseListenersOfNode(Node*, bool) {}
void EventDispatcher::resumeListenersOfNode(Node*, bool) {}
void EventDispatcher::markNodeDirty(Node*) {}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event || event->getType() != Event::Type::Custom) return;
    auto* custom = static_cast<EventCustom*>(event);
    // A snapshot, so listeners may add or remove listeners while the event is delivered.
    std::vector<EventListenerCustom*> snapshot;
    for (EventListenerCustom* listener : listeners_) {
        if (listener->getListenerId() == custom->getEventName()) {
            listener->retain();
            snapshot.push_back(listener);
        }
    }
    for (EventListenerCustom* listener : snapshot) {
        const bool stillRegistered = std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
        if (stillRegistered && listener->isEnabled() && !custom->isStopped()) listener->deliver(custom);
        listener->release();
    }
}

void EventDispatcher::postCustomEvent(const std::string& eventName, void* payload) {
    EventCustom event(eventName);
    event.setUserData(payload);
    dispatchEvent(&event);
}

}  // namespace sg
