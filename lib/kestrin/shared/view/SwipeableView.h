#pragma once
// A view that touches drag: the base of tables and pan views. It receives the four touch phases
// from the view-controller manager's routing, times the current touch (since it began and since
// it last moved) and hands every phase, with the touch position in its parent's space, to an
// optional responder (not owned). Holds the swipe axis and range of its layout; scrolling is
// the subclasses'.

#include <memory>
#include <string>

#include "common/scene_ptr.h"
#include "math/Vec2.h"
#include "view/View.h"

namespace Vrn {

class JsonMap;
class SwipeableView;
class VrnTouch;

enum SwipeableAxis { kSwipeableAxisNone = 0, kSwipeableAxisX = 1, kSwipeableAxisY = 2, kSwipeableAxisAll = 3 };

// Told of the touch phases of a swipeable view, with positions in the view's parent's space.
class SwipeableResponder {
public:
    virtual ~SwipeableResponder() = default;
    virtual void onTouchBegan(SwipeableView* view, const sg::Vec2& position) = 0;
    virtual void onTouchMoved(SwipeableView* view, const sg::Vec2& position) = 0;
    virtual void onTouchEnded(SwipeableView* view, const sg::Vec2& position) = 0;
    virtual void onTouchCancelled(SwipeableView* view, const sg::Vec2& position) = 0;
};

class SwipeableView : public View {
public:
    // Creation: an autoreleased view of a "swipe-view" entry.
    static SwipeableView* createFromJson(const JsonMap& entry);
    // The axis of a layout word ("none", "x", "y", "all", exactly); all for anything else.
    static SwipeableAxis axisFromName(const std::string& name);

    // Axis and range.
    SwipeableAxis getSwipeableAxis() const { return m_axis; }
    void setSwipeableAxis(SwipeableAxis axis) { m_axis = axis; }
    int getSwipeableAxisRange() const { return m_axisRange; }
    void setSwipeableAxisRange(int degrees) { m_axisRange = degrees; }
    bool isSwipeEnabled() const { return m_swipeEnabled; }
    void setSwipeEnabled(bool enabled) { m_swipeEnabled = enabled; }

    // The responder (null removes it).
    void setDelegate(SwipeableResponder* responder) { m_responder = responder; }
    SwipeableResponder* getDelegate() const { return m_responder; }

    // Touch timing.
    bool isTouching() const { return m_touching; }
    double getTimeSinceTouchBegan() const { return m_timeSinceTouchBegan; }
    double getTimeSinceLastMove() const { return m_timeSinceLastMove; }

    // Per-frame step and the touch phases routed by the manager.
    virtual void updateSwipe(float seconds);
    virtual bool canSwipe(const std::shared_ptr<VrnTouch>&) { return true; }
    virtual void onTouchBegan(const std::shared_ptr<VrnTouch>& touch);
    virtual void onTouchMoved(const std::shared_ptr<VrnTouch>& touch);
    virtual void onTouchEnded(const std::shared_ptr<VrnTouch>& touch);
    virtual void onTouchCancelled(const std::shared_ptr<VrnTouch>& touch);

protected:
    SwipeableView();

private:
    // The touch in the parent's space; (0, 0) without a parent.
    sg::Vec2 positionInParent(const std::shared_ptr<VrnTouch>& touch);
    // The end or cancellation of a touch: reported while the view has a parent.
    void endTouch(const std::shared_ptr<VrnTouch>& touch, bool cancelled);

    bool m_touching = false;
    double m_timeSinceTouchBegan = 0.0;
    double m_timeSinceLastMove = 0.0;
    bool m_swipeEnabled = true;
    SwipeableAxis m_axis = kSwipeableAxisAll;
    int m_axisRange = 0;
    SwipeableResponder* m_responder = nullptr;
};

}  // namespace Vrn
