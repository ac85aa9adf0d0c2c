#pragma once
// A view that a touch can swipe along one axis (or all): the manager's touch routing starts,
// follows and ends swipes on it. Carries the axis, the axis range in degrees and the
// swipe-enabled flag; subclasses (tables) implement the touch phases.

#include <memory>
#include <string>

#include "view/View.h"

namespace Vrn {

class JsonMap;
class VrnTouch;

enum SwipeableAxis { kSwipeableAxisNone = 0, kSwipeableAxisX = 1, kSwipeableAxisY = 2, kSwipeableAxisAll = 3 };

class SwipeableView : public View {
public:
    // The axis of a layout word ("none", "x", "y", "all"); all for anything else.
    static SwipeableAxis axisFromName(const std::string& name);

    // Axis and range.
    SwipeableAxis getSwipeableAxis() const { return m_axis; }
    void setSwipeableAxis(SwipeableAxis axis) { m_axis = axis; }
    int getSwipeableAxisRange() const { return m_axisRange; }
    void setSwipeableAxisRange(int degrees) { m_axisRange = degrees; }
    bool isSwipeEnabled() const { return m_swipeEnabled; }
    void setSwipeEnabled(bool enabled) { m_swipeEnabled = enabled; }

    // Touch phases routed by the manager.
    virtual bool canSwipe(const std::shared_ptr<VrnTouch>&) { return true; }
    virtual void onTouchBegan(const std::shared_ptr<VrnTouch>&) {}
    virtual void onTouchMoved(const std::shared_ptr<VrnTouch>&) {}
    virtual void onTouchEnded(const std::shared_ptr<VrnTouch>&) {}
    virtual void onTouchCancelled(const std::shared_ptr<VrnTouch>&) {}

protected:
    SwipeableView() = default;

private:
    SwipeableAxis m_axis = kSwipeableAxisAll;
    int m_axisRange = 0;
    bool m_swipeEnabled = true;
};

}  // namespace Vrn
