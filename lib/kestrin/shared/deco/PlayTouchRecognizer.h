#pragma once
// The process-wide recognizer of play-space gestures: turns the touches that no screen took into
// touch-down, tap, object drag, one-finger pan, two-finger pinch (zoom, rotation and pan at once)
// and force-press calls on the delegate on top of its stack.
//
// It owns its all-at-once touch listener, registered with the director's event dispatcher at
// fixed priority -100 exactly while the stack holds a delegate. Delegates and their nodes are
// neither retained nor owned: each delegate removes itself before it goes. Tracked touches are
// compared by address and not retained; they are forgotten when they end or are cancelled, and
// all at once when the stack becomes empty. Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {
class Event;
class EventListenerTouchAllAtOnce;
class Node;
class Touch;
struct Ray;
}  // namespace sg

namespace Vrn {

class PlayTouchDelegate;

class PlayTouchRecognizer {
public:
    // The listener's fixed priority: ahead of every listener ordered by the scene graph.
    static constexpr int32_t kListenerPriority = -100;

    // Made on first use; lives until the process exits.
    static PlayTouchRecognizer& getInstance();

    PlayTouchRecognizer(const PlayTouchRecognizer&) = delete;
    PlayTouchRecognizer& operator=(const PlayTouchRecognizer&) = delete;

    // Delegates. Tile points are taken in the node's space, touch distances in its parent's.
    // The flag is the registering party's own ("is a play area"); recognition ignores it.
    // setDelegate drops every entry, then (unless the delegate is null) pushes the new one.
    void setDelegate(PlayTouchDelegate* delegate, sg::Node* node, bool isPlayArea);
    // Pushes on top; both must be non-null.
    void addDelegate(PlayTouchDelegate* delegate, sg::Node* node, bool isPlayArea);
    // Erases the lowest entry of the delegate; an unknown or null delegate changes nothing.
    void removeDelegate(PlayTouchDelegate* delegate);
    PlayTouchDelegate* getTopDelegate() const;
    std::size_t getDelegateCount() const { return _delegates.size(); }

    // The all-at-once listener the handlers below are bound to.
    sg::EventListenerTouchAllAtOnce* getListener() const { return _listener; }

    // A synthetic touch (autoreleased, id 0, no force) at a point of the top delegate's node;
    // a delegate must be registered.
    sg::Touch* touchAtNodePoint(const sg::Vec2& point);

    // The listener's handlers. Exceptions are shown in the engine's error modal, never passed on.
    void sgTouchesBegan(const std::vector<sg::Touch*>& touches, sg::Event* event);
    void sgTouchesMoved(const std::vector<sg::Touch*>& touches, sg::Event* event);
    void sgTouchesEnded(const std::vector<sg::Touch*>& touches, sg::Event* event);
    void sgTouchesCancelled(const std::vector<sg::Touch*>& touches, sg::Event* event);

    // Gesture state.
    int32_t getTouchCount() const { return _touchCount; }
    bool isDragging() const { return _dragging; }
    bool isPanning() const { return _panning; }
    bool isPinching() const { return _pinching; }

private:
    struct DelegateEntry {
        PlayTouchDelegate* delegate = nullptr;
        sg::Node* node = nullptr;
        bool isPlayArea = false;
    };
    // A touch cast through the top delegate's camera onto the ground.
    struct CastTouch;

    PlayTouchRecognizer();

    // Listener registration and the stack.
    void registerListener();
    void unregisterListener();
    const DelegateEntry& top() const;
    PlayTouchDelegate& delegate() const { return *top().delegate; }
    // True once a delegate call left the stack empty: the handler stops.
    bool stackEmptied() const { return _delegates.empty(); }
    void forgetAllTouches();

    // Casting.
    sg::Vec2 parentLocation(const sg::Touch* touch) const;
    sg::Vec3 groundOffset(const sg::Ray& ray) const;
    sg::Ray rayThrough(const sg::Vec2& viewLocation) const;
    CastTouch cast(const sg::Touch* touch) const;

    // Tracking.
    void addTouches(const std::vector<sg::Touch*>& touches);
    // True when some tracked touch of the list was not claimed by a force press.
    bool removeTouches(const std::vector<sg::Touch*>& touches);
    sg::Touch* firstTouch() const;

    // Steps of the handlers.
    bool acceptsTouches(const char* handlerName);
    void touchesBegan(const std::vector<sg::Touch*>& touches);
    void touchesMoved(const std::vector<sg::Touch*>& touches);
    void touchesEnded(const std::vector<sg::Touch*>& touches);
    void touchesCancelled(const std::vector<sg::Touch*>& touches);
    void pinchStep();
    void forcePressStep(sg::Touch* touch, const sg::Ray& ray);

    sg::EventListenerTouchAllAtOnce* _listener = nullptr;
    int32_t _touchCount = 0;
    std::vector<sg::Touch*> _touchList;
    float _dragThreshold = 0.0f;
    std::map<const sg::Touch*, int32_t> _3dTouchStates;
    sg::Vec2 _startLocation;
    sg::Vec2 _startTilePoint;
    sg::Vec2 _lastViewLocation;
    sg::Vec3 _panAnchor;
    float _lastForce = 0.0f;
    float _lastPinchDistance = 0.0f;
    float _lastPinchAngle = 0.0f;
    sg::Vec2 _lastPinchCentre;
    bool _dragging = false;
    bool _dragAccepted = false;
    bool _panning = false;
    bool _pinching = false;
    std::deque<DelegateEntry> _delegates;
};

}  // namespace Vrn
