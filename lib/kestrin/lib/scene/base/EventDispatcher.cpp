#include "base/EventDispatcher.h"

#include <algorithm>

#include "base/Director.h"
#include "base/Touch.h"
#include "2d/Node.h"
#include "2d/Scene.h"

namespace sg {

namespace {

constexpr std::size_t kListRoom = 100;
constexpr std::size_t kPendingRoom = 50;

Node* runningSceneRoot() { return Director::getInstance()->getRunningScene(); }

// Undoes a raised dispatch depth on every way out, exceptions included.
class DepthGuard {
public:
    explicit DepthGuard(int32_t& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t& depth_;
};

}  // namespace

// ---- listener lists

EventDispatcher::ListenerLists::~ListenerLists() {
    delete fixedList;
    delete nodeList;
}

void EventDispatcher::ListenerLists::append(EventListener* listener) {
    std::vector<EventListener*>*& list = listener->getFixedPriority() == 0 ? nodeList : fixedList;
    if (!list) {
        list = new std::vector<EventListener*>();
        list->reserve(kListRoom);
    }
    list->push_back(listener);
}

void EventDispatcher::ListenerLists::dropNodeList() {
    delete nodeList;
    nodeList = nullptr;
}

void EventDispatcher::ListenerLists::dropFixedList() {
    delete fixedList;
    fixedList = nullptr;
}

bool EventDispatcher::ListenerLists::empty() const {
    return (!fixedList || fixedList->empty()) && (!nodeList || nodeList->empty());
}

// ---- construction

EventDispatcher::EventDispatcher() {
    listenersById_.max_load_factor(1.0f);
    dirtyById_.max_load_factor(1.0f);
    listenersByNode_.max_load_factor(1.0f);
    rankByNode_.max_load_factor(1.0f);
    nodesByGlobalOrder_.max_load_factor(1.0f);
    pendingAdds_.reserve(kPendingRoom);
    reservedEventNames_.insert("event_come_to_foreground");
    reservedEventNames_.insert("event_come_to_background");
    reservedEventNames_.insert("event_renderer_recreated");
}

EventDispatcher::~EventDispatcher() {
    reservedEventNames_.clear();
    removeAllListeners();
    // Nothing dispatches any more, so everything above is gone; this covers a dispatcher
    // destroyed from inside one of its own handlers.
    for (auto& [id, lists] : listenersById_) {
        for (auto* list : {lists->nodeList, lists->fixedList}) {
            if (list)
                for (EventListener* listener : *list) listener->release();
        }
        delete lists;
    }
    for (auto& [node, list] : listenersByNode_) delete list;
    for (EventListener* listener : pendingAdds_) listener->release();
}

// ---- registration

void EventDispatcher::addListenerForNode(EventListener* listener, Node* node) {
    if (!listener || !listener->checkValid()) return;
    listener->setNode(node);
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    registerListener(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int32_t priority) {
    if (!listener || !listener->checkValid()) return;
    listener->setNode(nullptr);
    listener->setFixedPriority(priority);
    listener->setRegistered(true);
    listener->setPaused(false);
    registerListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomListener(const std::string& eventName,
                                                        const EventListenerCustom::Handler& handler) {
    EventListenerCustom* listener = EventListenerCustom::make(eventName, handler);
    if (listener && listener->checkValid()) addListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::registerListener(EventListener* listener) {
    if (dispatchDepth_ == 0)
        insertListener(listener);
    else
        pendingAdds_.push_back(listener);
    listener->retain();
}

void EventDispatcher::insertListener(EventListener* listener) {
    const std::string& id = listener->getListenerId();
    ListenerLists*& lists = listenersById_[id];
    if (!lists) lists = new ListenerLists();
    lists->append(listener);

    if (listener->getFixedPriority() != 0) {
        markDirty(id, FixedOrderDirty);
        return;
    }
    markDirty(id, NodeOrderDirty);
    Node* node = listener->getNode();
    linkNodeListener(node, listener);
    if (node && node->isRunning()) resumeListenersOfNode(node, false);
}

void EventDispatcher::linkNodeListener(Node* node, EventListener* listener) {
    std::vector<EventListener*>*& list = listenersByNode_[node];
    if (!list) list = new std::vector<EventListener*>();
    list->push_back(listener);
}

void EventDispatcher::unlinkNodeListener(Node* node, EventListener* listener) {
    auto found = listenersByNode_.find(node);
    if (found == listenersByNode_.end()) return;
    std::vector<EventListener*>* list = found->second;
    auto at = std::find(list->begin(), list->end(), listener);
    if (at != list->end()) list->erase(at);
    if (list->empty()) {
        delete list;
        listenersByNode_.erase(found);
    }
}

void EventDispatcher::markDirty(const std::string& listenerId, uint32_t bits) { dirtyById_[listenerId] |= bits; }

bool EventDispatcher::eraseIfEmpty(const std::string& listenerId) {
    auto found = listenersById_.find(listenerId);
    if (found == listenersById_.end() || !found->second->empty()) return false;
    delete found->second;
    listenersById_.erase(found);
    dirtyById_.erase(listenerId);
    return true;
}

// ---- removal

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener) return;

    // The ids are copied: empty entries are erased during the walk.
    std::vector<std::string> ids;
    ids.reserve(listenersById_.size());
    for (const auto& entry : listenersById_) ids.push_back(entry.first);

    for (const std::string& id : ids) {
        auto entry = listenersById_.find(id);
        if (entry == listenersById_.end()) continue;
        ListenerLists* lists = entry->second;

        bool found = false;
        uint32_t bit = 0;
        for (auto [list, listBit] : {std::pair{lists->nodeList, uint32_t{NodeOrderDirty}},
                                     std::pair{lists->fixedList, uint32_t{FixedOrderDirty}}}) {
            if (!list) continue;
            auto at = std::find(list->begin(), list->end(), listener);
            if (at == list->end()) continue;
            found = true;
            bit = listBit;
            listener->retain();
            listener->setRegistered(false);
            if (Node* node = listener->getNode()) unlinkNodeListener(node, listener);
            listener->setNode(nullptr);
            if (dispatchDepth_ == 0) {
                list->erase(at);
                listener->release();
            }
            break;
        }
        // Marked before the empty check, so an erased entry takes its dirty bits with it.
        if (found) markDirty(id, bit);
        eraseIfEmpty(id);
        if (found) {
            listener->release();
            return;
        }
    }

    auto pending = std::find(pendingAdds_.begin(), pendingAdds_.end(), listener);
    if (pending != pendingAdds_.end()) {
        listener->setRegistered(false);
        pendingAdds_.erase(pending);
        listener->release();
    }
}

void EventDispatcher::removeListenersWithId(const std::string& listenerId) {
    auto entry = listenersById_.find(listenerId);
    if (entry != listenersById_.end()) {
        ListenerLists* lists = entry->second;
        for (auto* list : {lists->nodeList, lists->fixedList}) {
            if (!list) continue;
            for (EventListener* listener : *list) {
                listener->setRegistered(false);
                if (Node* node = listener->getNode()) unlinkNodeListener(node, listener);
                listener->setNode(nullptr);
            }
            if (dispatchDepth_ == 0) {
                std::vector<EventListener*> released;
                released.swap(*list);
                for (EventListener* listener : released) listener->release();
            }
        }
        dirtyById_.erase(listenerId);
        if (dispatchDepth_ == 0) {
            // Releasing may have run destructors that touched the map, so look the entry up again.
            auto again = listenersById_.find(listenerId);
            if (again != listenersById_.end()) {
                delete again->second;
                listenersById_.erase(again);
            }
        }
    } else {
        dirtyById_.erase(listenerId);
    }

    for (std::size_t i = 0; i < pendingAdds_.size();) {
        EventListener* listener = pendingAdds_[i];
        if (listener->getListenerId() != listenerId) {
            ++i;
            continue;
        }
        listener->setRegistered(false);
        pendingAdds_.erase(pendingAdds_.begin() + static_cast<std::ptrdiff_t>(i));
        listener->release();
    }
}

void EventDispatcher::removeListenersOfNode(Node* node, bool recursive) {
    if (!node) return;
    rankByNode_.erase(node);
    staleNodes_.erase(node);

    auto found = listenersByNode_.find(node);
    if (found != listenersByNode_.end()) {
        const std::vector<EventListener*> copy = *found->second;
        for (EventListener* listener : copy) removeListener(listener);
    }

    for (std::size_t i = 0; i < pendingAdds_.size();) {
        EventListener* listener = pendingAdds_[i];
        if (listener->getNode() != node) {
            ++i;
            continue;
        }
        listener->setNode(nullptr);
        listener->setRegistered(false);
        pendingAdds_.erase(pendingAdds_.begin() + static_cast<std::ptrdiff_t>(i));
        listener->release();
    }

    if (!recursive) return;
    for (Node* child : node->getChildNodesConst())
        if (child) removeListenersOfNode(child, true);
}

void EventDispatcher::removeAllListeners() {
    bool reservedHad = false;
    std::vector<std::string> ids;
    for (const auto& entry : listenersById_) {
        if (reservedEventNames_.count(entry.first))
            reservedHad = true;
        else
            ids.push_back(entry.first);
    }
    for (const std::string& id : ids) removeListenersWithId(id);
    if (dispatchDepth_ == 0 && !reservedHad) {
        for (auto& entry : listenersById_) delete entry.second;
        listenersById_.clear();
    }
}

// ---- pausing and order changes

void EventDispatcher::pauseListenersOfNode(Node* node, bool recursive) {
    if (!node) return;
    auto found = listenersByNode_.find(node);
    if (found != listenersByNode_.end())
        for (EventListener* listener : *found->second) listener->setPaused(true);
    for (EventListener* listener : pendingAdds_)
        if (listener->getNode() == node) listener->setPaused(true);

    if (!recursive) return;
    for (Node* child : node->getChildNodesConst())
        if (child) pauseListenersOfNode(child, true);
}

void EventDispatcher::resumeListenersOfNode(Node* node, bool recursive) {
    if (!node) return;
    auto found = listenersByNode_.find(node);
    if (found != listenersByNode_.end())
        for (EventListener* listener : *found->second) listener->setPaused(false);
    for (EventListener* listener : pendingAdds_)
        if (listener->getNode() == node) listener->setPaused(false);
    markNodeDirty(node);

    if (!recursive) return;
    for (Node* child : node->getChildNodesConst())
        if (child) resumeListenersOfNode(child, true);
}

void EventDispatcher::markNodeDirty(Node* node) {
    if (!node) return;
    if (listenersByNode_.count(node)) staleNodes_.insert(node);
    for (Node* child : node->getChildNodesConst())
        if (child) markNodeDirty(child);
}

void EventDispatcher::flushStaleNodes() {
    for (Node* node : staleNodes_) {
        auto found = listenersByNode_.find(node);
        if (found == listenersByNode_.end()) continue;
        for (EventListener* listener : *found->second) markDirty(listener->getListenerId(), NodeOrderDirty);
    }
    staleNodes_.clear();
}

// ---- sorting

void EventDispatcher::sortListeners(const std::string& listenerId) {
    auto found = dirtyById_.find(listenerId);
    if (found == dirtyById_.end() || found->second == 0) return;
    const uint32_t bits = found->second;
    found->second = 0;
    if (bits & FixedOrderDirty) sortFixedPriorityListeners(listenerId);
    if (bits & NodeOrderDirty) {
        if (Node* root = runningSceneRoot())
            sortNodeListeners(listenerId, root);
        else
            dirtyById_[listenerId] = NodeOrderDirty;  // sorted at a delivery with a running scene
    }
}

void EventDispatcher::sortFixedPriorityListeners(const std::string& listenerId) {
    auto found = listenersById_.find(listenerId);
    if (found == listenersById_.end() || !found->second->fixedList) return;
    ListenerLists* lists = found->second;
    std::vector<EventListener*>& list = *lists->fixedList;
    std::stable_sort(list.begin(), list.end(), [](const EventListener* a, const EventListener* b) {
        return a->getFixedPriority() < b->getFixedPriority();
    });
    int32_t negative = 0;
    while (negative < static_cast<int32_t>(list.size()) && list[negative]->getFixedPriority() < 0) ++negative;
    lists->firstNonNegative = negative;
}

void EventDispatcher::sortNodeListeners(const std::string& listenerId, Node* root) {
    auto found = listenersById_.find(listenerId);
    if (found == listenersById_.end() || !found->second->nodeList) return;
    rankCounter_ = 0;
    rankByNode_.clear();
    rankNodes(root, true);
    std::vector<EventListener*>& list = *found->second->nodeList;
    // Nodes outside the running scene get rank 0 and come last.
    for (EventListener* listener : list) rankByNode_.try_emplace(listener->getNode(), 0);
    std::stable_sort(list.begin(), list.end(), [this](const EventListener* a, const EventListener* b) {
        return rankByNode_.at(a->getNode()) > rankByNode_.at(b->getNode());
    });
}

void EventDispatcher::rankNodes(Node* node, bool isRoot) {
    const auto& children = node->getChildNodesConst();
    const bool hasListeners = listenersByNode_.count(node) != 0;
    if (!children.empty()) {
        std::size_t i = 0;
        for (; i < children.size(); ++i) {
            Node* child = children[i];
            if (!child || child->getLocalOrder() >= 0) break;
            rankNodes(child, false);
        }
        if (hasListeners) nodesByGlobalOrder_[node->getGlobalOrder()].push_back(node);
        for (; i < children.size(); ++i)
            if (Node* child = children[i]) rankNodes(child, false);
    } else if (hasListeners) {
        nodesByGlobalOrder_[node->getGlobalOrder()].push_back(node);
    }

    if (!isRoot) return;
    std::vector<float> orders;
    orders.reserve(nodesByGlobalOrder_.size());
    for (const auto& entry : nodesByGlobalOrder_) orders.push_back(entry.first);
    std::sort(orders.begin(), orders.end());
    for (float order : orders)
        for (Node* ranked : nodesByGlobalOrder_[order]) rankByNode_[ranked] = ++rankCounter_;
    nodesByGlobalOrder_.clear();
}

// ---- delivery

std::string EventDispatcher::listenerIdForEvent(const Event* event) {
    switch (event->getType()) {
        case Event::Kind::Keyboard: return EventListenerKeyboard::LISTENER_ID;
        case Event::Kind::Acceleration: return EventListenerAcceleration::LISTENER_ID;
        case Event::Kind::Mouse: return "__cc_mouse";
        case Event::Kind::Focus: return "__cc_focus_event";
        case Event::Kind::Controller: return "__cc_controller";
        case Event::Kind::Custom: return static_cast<const EventCustom*>(event)->getEventName();
        default: return std::string();
    }
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!dispatchEnabled_ || !event) return;
    flushStaleNodes();
    DepthGuard depth(dispatchDepth_);

    if (event->getType() == Event::Kind::Touch) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }

    const std::string id = listenerIdForEvent(event);
    sortListeners(id);
    auto found = listenersById_.find(id);
    if (found != listenersById_.end()) {
        deliverToListeners(found->second, [event](EventListener* listener) {
            event->setTargetNode(listener->getNode());
            if (const auto& callback = listener->getCallback()) callback(event);
            return event->isDeliveryStopped();
        });
    }
    settleListeners(event);
}

void EventDispatcher::postCustomEvent(const std::string& eventName, void* payload) {
    EventCustom event(eventName);
    event.setUserData(payload);
    dispatchEvent(&event);
}

void EventDispatcher::deliverToListeners(ListenerLists* lists, const std::function<bool(EventListener*)>& predicate) {
    // Indexes are read afresh each step: nested deliveries may re-sort the lists in place, but
    // nothing changes their length before the outermost delivery settles.
    auto eligible = [](const EventListener* l) { return l->isEnabled() && !l->isPaused() && l->isRegistered(); };
    std::vector<EventListener*>* fixed = lists->fixedList;
    std::size_t index = 0;
    if (fixed) {
        for (; index < static_cast<std::size_t>(lists->firstNonNegative) && index < fixed->size(); ++index) {
            EventListener* listener = (*fixed)[index];
            if (eligible(listener) && predicate(listener)) return;
        }
    }
    if (std::vector<EventListener*>* nodes = lists->nodeList) {
        for (std::size_t i = 0; i < nodes->size(); ++i) {
            EventListener* listener = (*nodes)[i];
            if (eligible(listener) && predicate(listener)) return;
        }
    }
    if (fixed) {
        for (; index < fixed->size(); ++index) {
            EventListener* listener = (*fixed)[index];
            if (eligible(listener) && predicate(listener)) return;
        }
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const std::string& oneById = EventListenerTouchOneByOne::LISTENER_ID;
    const std::string& allAtOnceId = EventListenerTouchAllAtOnce::LISTENER_ID;
    sortListeners(oneById);
    sortListeners(allAtOnceId);

    auto oneFound = listenersById_.find(oneById);
    auto allFound = listenersById_.find(allAtOnceId);
    ListenerLists* oneByOne = oneFound == listenersById_.end() ? nullptr : oneFound->second;
    ListenerLists* allAtOnce = allFound == listenersById_.end() ? nullptr : allFound->second;
    if (!oneByOne && !allAtOnce) return;

    const bool needsRemaining = oneByOne && allAtOnce;
    const std::vector<Touch*> touches = event->getTouches();
    std::vector<Touch*> remainingTouches = touches;
    std::size_t cursor = 0;
    const EventTouch::Phase phase = event->getPhase();

    if (oneByOne) {
        for (Touch* touch : touches) {
            bool swallowed = false;
            deliverToListeners(oneByOne, [&](EventListener* base) {
                if (!base->isRegistered()) return false;
                auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
                event->setTargetNode(listener->getNode());
                bool claimed = false;
                auto& held = listener->heldTouches;
                if (phase == EventTouch::Phase::Began) {
                    if (listener->beganHandler) claimed = listener->beganHandler(touch, event);
                    if (claimed && listener->isRegistered()) held.push_back(touch);
                } else if (std::find(held.begin(), held.end(), touch) != held.end()) {
                    claimed = true;
                    auto dropHeld = [&] {
                        if (!listener->isRegistered()) return;
                        auto at = std::find(held.begin(), held.end(), touch);
                        if (at != held.end()) held.erase(at);
                    };
                    switch (phase) {
                        case EventTouch::Phase::Moved:
                            if (listener->movedHandler) listener->movedHandler(touch, event);
                            break;
                        case EventTouch::Phase::Ended:
                            if (listener->endedHandler) listener->endedHandler(touch, event);
                            dropHeld();
                            break;
                        case EventTouch::Phase::Cancelled:
                            if (listener->cancelledHandler) listener->cancelledHandler(touch, event);
                            dropHeld();
                            break;
                        default: break;
                    }
                }
                if (event->isDeliveryStopped()) {
                    settleListeners(event);
                    return true;
                }
                if (claimed && listener->isRegistered() && listener->swallowFlag) {
                    if (needsRemaining && cursor < remainingTouches.size()) {
                        remainingTouches.erase(remainingTouches.begin() + static_cast<std::ptrdiff_t>(cursor));
                        swallowed = true;
                    }
                    return true;
                }
                return false;
            });
            if (event->isDeliveryStopped()) return;
            if (!swallowed) ++cursor;
        }
    }

    if (allAtOnce && !remainingTouches.empty()) {
        deliverToListeners(allAtOnce, [&](EventListener* base) {
            if (!base->isRegistered()) return false;
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
            event->setTargetNode(listener->getNode());
            const EventListenerTouchAllAtOnce::Handler* handler = nullptr;
            switch (phase) {
                case EventTouch::Phase::Began: handler = &listener->beganHandler; break;
                case EventTouch::Phase::Moved: handler = &listener->movedHandler; break;
                case EventTouch::Phase::Ended: handler = &listener->endedHandler; break;
                case EventTouch::Phase::Cancelled: handler = &listener->cancelledHandler; break;
                default: break;
            }
            if (handler && *handler) (*handler)(remainingTouches, event);
            if (event->isDeliveryStopped()) {
                settleListeners(event);
                return true;
            }
            return false;
        });
        if (event->isDeliveryStopped()) return;
    }

    settleListeners(event);
}

void EventDispatcher::settleListeners(Event* event) {
    if (dispatchDepth_ > 1) return;
    if (event->getType() == Event::Kind::Touch) {
        purgeUnregistered(EventListenerTouchOneByOne::LISTENER_ID);
        purgeUnregistered(EventListenerTouchAllAtOnce::LISTENER_ID);
    } else {
        purgeUnregistered(listenerIdForEvent(event));
    }

    for (auto it = listenersById_.begin(); it != listenersById_.end();) {
        if (!it->second->empty()) {
            ++it;
            continue;
        }
        dirtyById_.erase(it->first);
        delete it->second;
        it = listenersById_.erase(it);
    }

    std::vector<EventListener*> pending;
    pending.swap(pendingAdds_);
    for (EventListener* listener : pending) {
        dropStaleEntry(listener);
        insertListener(listener);
    }
    pendingAdds_.reserve(kPendingRoom);
}

void EventDispatcher::dropStaleEntry(EventListener* listener) {
    auto found = listenersById_.find(listener->getListenerId());
    if (found == listenersById_.end()) return;
    for (auto* list : {found->second->nodeList, found->second->fixedList}) {
        if (!list) continue;
        auto at = std::find(list->begin(), list->end(), listener);
        if (at == list->end()) continue;
        list->erase(at);
        listener->release();  // the pending entry still holds it
        return;
    }
}

void EventDispatcher::purgeUnregistered(const std::string& listenerId) {
    auto found = listenersById_.find(listenerId);
    if (found == listenersById_.end()) return;
    ListenerLists* lists = found->second;
    std::vector<EventListener*> released;
    for (auto* list : {lists->nodeList, lists->fixedList}) {
        if (!list) continue;
        auto end = std::stable_partition(list->begin(), list->end(), [](const EventListener* l) { return l->isRegistered(); });
        released.insert(released.end(), end, list->end());
        list->erase(end, list->end());
    }
    if (lists->nodeList && lists->nodeList->empty()) lists->dropNodeList();
    if (lists->fixedList && lists->fixedList->empty()) lists->dropFixedList();
    for (EventListener* listener : released) listener->release();
}

// ---- inspection

const EventDispatcher::ListenerLists* EventDispatcher::findListeners(const std::string& listenerId) const {
    auto found = listenersById_.find(listenerId);
    return found == listenersById_.end() ? nullptr : found->second;
}

const std::vector<EventListener*>* EventDispatcher::findListenersOfNode(Node* node) const {
    auto found = listenersByNode_.find(node);
    return found == listenersByNode_.end() ? nullptr : found->second;
}

uint32_t EventDispatcher::getDirtyBits(const std::string& listenerId) const {
    auto found = dirtyById_.find(listenerId);
    return found == dirtyById_.end() ? 0 : found->second;
}

}  // namespace sg
