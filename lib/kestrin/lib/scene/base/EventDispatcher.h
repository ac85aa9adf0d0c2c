#pragma once
// Delivers events to the listeners registered for them. This holds the named (custom) events
// of the director and its frame; the input kinds come with their listeners.

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"

namespace sg {

class Node;

class EventListenerCustom : public Ref {
public:
    // A listener for the named event; autoreleased, null when the handler is empty.
    static EventListenerCustom* make(const std::string& eventName, const std::function<void(EventCustom*)>& handler);

    const std::string& getListenerId() const { return listenerId_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void deliver(EventCustom* event) const;

private:
    EventListenerCustom(const std::string& eventName, const std::function<void(EventCustom*)>& handler)
        : listenerId_(eventName), handler_(handler) {}

    std::string listenerId_;
    std::function<void(EventCustom*)> handler_;
    bool enabled_ = true;
};

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Registers a handler for a named event; the dispatcher retains the listener.
    EventListenerCustom* addCustomListener(const std::string& eventName,
                                           const std::function<void(EventCustom*)>& handler);
    void removeEventListener(EventListenerCustom* listener);
    // Null does nothing.
    void removeListener(EventListenerCustom* listener);

    // Hooks of the scene graph for listeners bound to nodes.
    void removeListenersOfNode(Node* node, bool recursive);
    void pauseListenersOfNode(Node* node, bool recursive);
    void resumeListenersOfNode(Node* node, bool recursive);
    // The node's draw order changed: its listeners (and its subtree's) need sorting again.
    void markNodeDirty(Node* node);

    // Delivers the event to its listeners in registration order, unless dispatching is off.
    void dispatchEvent(Event* event);
    // Builds the named event with the payload and dispatches it.
    void postCustomEvent(const std::string& eventName, void* payload);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    std::vector<EventListenerCustom*> listeners_;
    bool enabled_ = false;
};

}  // namespace sg
