#pragma once
// Keeps the registered listeners per listener id and delivers events to them synchronously.
// Listeners bound to a node are ordered by where their node is drawn (front-most first);
// listeners with a fixed priority come before them (negative) or after them (positive).
// Listeners may be added or removed from inside handlers; such changes settle when the
// outermost delivery ends.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "base/EventListener.h"

namespace sg {

class Node;

class EventDispatcher : public Ref {
public:
    // The listeners of one id.
    class ListenerLists {
    public:
        ListenerLists() = default;
        ~ListenerLists();
        ListenerLists(const ListenerLists&) = delete;
        ListenerLists& operator=(const ListenerLists&) = delete;

        // Fixed priority 0 goes to the node list, any other to the fixed list.
        void append(EventListener* listener);
        void dropNodeList();
        void dropFixedList();
        bool empty() const;

        std::vector<EventListener*>* fixedList = nullptr;
        std::vector<EventListener*>* nodeList = nullptr;
        // After sorting: how many listeners at the front of the fixed list have a negative priority.
        int32_t firstNonNegative = 0;
    };

    enum DirtyBits : uint32_t { FixedOrderDirty = 1, NodeOrderDirty = 2 };

    EventDispatcher();
    ~EventDispatcher() override;

    // Registration. Invalid listeners are ignored. A node-ordered listener stays paused until
    // its node runs.
    void addListenerForNode(EventListener* listener, Node* node);
    void addListenerWithFixedPriority(EventListener* listener, int32_t priority);
    // Makes and registers (fixed priority 1) a listener for the named event; returned in every
    // case, unregistered when the handler is empty.
    EventListenerCustom* addCustomListener(const std::string& eventName, const EventListenerCustom::Handler& handler);

    // Removal.
    void removeListener(EventListener* listener);
    void removeListenersWithId(const std::string& listenerId);
    void removeListenersOfNode(Node* node, bool recursive);
    // Every listener except those of the reserved event names.
    void removeAllListeners();

    // Pausing and order changes of nodes.
    void pauseListenersOfNode(Node* node, bool recursive);
    void resumeListenersOfNode(Node* node, bool recursive);
    // The node and its subtree must be re-ranked before the next delivery.
    void markNodeDirty(Node* node);

    void setDispatchEnabled(bool enabled) { dispatchEnabled_ = enabled; }
    bool isDispatchEnabled() const { return dispatchEnabled_; }
    void setEnabled(bool enabled) { setDispatchEnabled(enabled); }
    bool isEnabled() const { return isDispatchEnabled(); }

    // Delivery. Nothing happens while dispatching is disabled.
    void dispatchEvent(Event* event);
    void postCustomEvent(const std::string& eventName, void* payload);
    static std::string listenerIdForEvent(const Event* event);

    // Older name of removeListener.
    void removeEventListener(EventListener* listener) { removeListener(listener); }

    // Read access for inspection.
    const ListenerLists* findListeners(const std::string& listenerId) const;
    const std::vector<EventListener*>* findListenersOfNode(Node* node) const;
    uint32_t getDirtyBits(const std::string& listenerId) const;
    std::size_t pendingCount() const { return pendingAdds_.size(); }
    bool isNodeStale(Node* node) const { return staleNodes_.count(node) != 0; }

private:
    void registerListener(EventListener* listener);
    void insertListener(EventListener* listener);
    void linkNodeListener(Node* node, EventListener* listener);
    void unlinkNodeListener(Node* node, EventListener* listener);
    void markDirty(const std::string& listenerId, uint32_t bits);
    void flushStaleNodes();
    // Erases the entry when both lists are empty; true when it did.
    bool eraseIfEmpty(const std::string& listenerId);

    void sortListeners(const std::string& listenerId);
    void sortFixedPriorityListeners(const std::string& listenerId);
    void sortNodeListeners(const std::string& listenerId, Node* root);
    void rankNodes(Node* node, bool isRoot);

    // Offers the event to the eligible listeners in delivery order until the predicate answers true.
    void deliverToListeners(ListenerLists* lists, const std::function<bool(EventListener*)>& predicate);
    void dispatchTouchEvent(EventTouch* event);
    void settleListeners(Event* event);
    void purgeUnregistered(const std::string& listenerId);
    // A listener removed and registered again during one delivery is still in its old place;
    // that place is dropped before the listener is inserted, so it is never listed twice.
    void dropStaleEntry(EventListener* listener);

    std::unordered_map<std::string, ListenerLists*> listenersById_;
    std::unordered_map<std::string, uint32_t> dirtyById_;
    std::unordered_map<Node*, std::vector<EventListener*>*> listenersByNode_;
    std::unordered_map<Node*, int32_t> rankByNode_;
    std::unordered_map<float, std::vector<Node*>> nodesByGlobalOrder_;
    std::vector<EventListener*> pendingAdds_;
    std::set<Node*> staleNodes_;
    int32_t dispatchDepth_ = 0;
    bool dispatchEnabled_ = false;
    int32_t rankCounter_ = 0;
    std::set<std::string> reservedEventNames_;
};

}  // namespace sg
