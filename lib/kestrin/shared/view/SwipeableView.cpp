#include "view/SwipeableView.h"

#include "common/JsonMap.h"
#include "view/LayoutKeys.h"
#include "view/VrnTouch.h"

namespace Vrn {

namespace K = LayoutKeys;

SwipeableView::SwipeableView()
{
    scheduleCallback([this](float seconds) { updateSwipe(seconds); }, "SwipeableView::updateSwipe");
}

SwipeableView* SwipeableView::createFromJson(const JsonMap& entry)
{
    auto* view = new SwipeableView();
    view->autorelease();
    view->buildFromLayout(entry, nullptr);
    view->setShouldClip(entry.getBoolOr(K::kShouldClip, false));
    view->setSwipeableAxis(axisFromName(entry.getStringOr(K::kSwipeableAxis, "all")));
    view->setSwipeableAxisRange(entry.getIntOr(K::kSwipeableAxisRange, 0));
    return view;
}

SwipeableAxis SwipeableView::axisFromName(const std::string& name)
{
    if (name == "none") return kSwipeableAxisNone;
    if (name == "x") return kSwipeableAxisX;
    if (name == "y") return kSwipeableAxisY;
    return kSwipeableAxisAll;
}

void SwipeableView::updateSwipe(float seconds)
{
    if (!m_touching) return;
    m_timeSinceTouchBegan += double(seconds);
    m_timeSinceLastMove += double(seconds);
}

sg::Vec2 SwipeableView::positionInParent(const std::shared_ptr<VrnTouch>& touch)
{
    sg::Node* parent = getParentNode();
    return parent && touch ? parent->touchToNodeSpace(touch->getTouch()) : sg::Vec2();
}

void SwipeableView::onTouchBegan(const std::shared_ptr<VrnTouch>& touch)
{
    m_touching = true;
    m_timeSinceTouchBegan = 0.0;
    m_timeSinceLastMove = 0.0;
    const sg::Vec2 position = positionInParent(touch);
    if (m_responder) m_responder->onTouchBegan(this, position);
}

void SwipeableView::onTouchMoved(const std::shared_ptr<VrnTouch>& touch)
{
    m_timeSinceLastMove = 0.0;
    if (!getParentNode()) return;
    if (m_responder) m_responder->onTouchMoved(this, positionInParent(touch));
}

void SwipeableView::onTouchEnded(const std::shared_ptr<VrnTouch>& touch)
{
    endTouch(touch, false);
}

void SwipeableView::onTouchCancelled(const std::shared_ptr<VrnTouch>& touch)
{
    endTouch(touch, true);
}

void SwipeableView::endTouch(const std::shared_ptr<VrnTouch>& touch, bool cancelled)
{
    if (!getParentNode()) return;
    const sg::Vec2 position = positionInParent(touch);
    // The responder may remove this view: keep it to the end of the frame.
    retain();
    autorelease();
    if (m_responder) {
        if (cancelled) m_responder->onTouchCancelled(this, position);
        else m_responder->onTouchEnded(this, position);
    }
    m_touching = false;
}

}  // namespace Vrn
