#include "NotificationDrawerVC.h"

#include "2d/ActionTransform.h"
#include "GameLogicParameters.h"
#include "common/DLog.h"
#include "view/ScreenScale.h"
#include "view/View.h"

namespace Vrn {

namespace {

const char* const kUpdateKey = "update";
constexpr int32_t kSlideActionTag = 0x4e44;  // the drawer's slide

// The next state once a state has run its time.
int32_t nextState(int32_t state)
{
    switch (state) {
    case NotificationDrawerVC::SlidingIn:
        return NotificationDrawerVC::Showing;
    case NotificationDrawerVC::Showing:
        return NotificationDrawerVC::SlidingOut;
    default:
        return NotificationDrawerVC::Idle;
    }
}

void slide(View* view, const sg::Vec2& to, float seconds)
{
    view->stopAllActionsWithTag(kSlideActionTag);
    sg::Action* move = sg::MoveTo::make(seconds, to);
    move->setTag(kSlideActionTag);
    view->runNodeAction(move);
}

}  // namespace

NotificationDrawerVC::NotificationDrawerVC(View* drawerView) : m_lifetime(std::make_shared<Lifetime::tag>())
{
    VRN_ASSERT(drawerView != nullptr, "NotificationDrawerVC needs a drawer view");
    drawerView->retain();
    if (_view) _view->release();
    _view = drawerView;

    m_restingPosition = drawerView->getPositionRef();
    m_hiddenPosition = sg::Vec2(ScreenScale::getVirtualSize().width, m_restingPosition.y);
    drawerView->setPositionFromVec2(m_hiddenPosition);

    const GameLogicParameters& parameters = GameLogicParameters::instance();
    m_slideInTime = parameters.notificationDrawerSlideInTime;
    m_showTime = parameters.notificationDrawerShowTime;
    m_slideOutTime = parameters.notificationDrawerSlideOutTime;

    const std::weak_ptr<Lifetime::tag> alive = m_lifetime;
    drawerView->schedule(
        [this, alive](float elapsed) {
            if (alive.lock()) update(elapsed);
        },
        kUpdateKey);
}

NotificationDrawerVC::~NotificationDrawerVC()
{
    m_lifetime.reset();
    // The layout keeps the view; the update must not outlive the controller.
    if (_view) {
        _view->unscheduleCallback(kUpdateKey);
        _view->stopAllActionsWithTag(kSlideActionTag);
    }
}

void NotificationDrawerVC::queueNotification(View* notification)
{
    m_queue.emplace_back(notification);
    if (m_state == Idle) enterState(SlidingIn);
}

float NotificationDrawerVC::durationOf(int32_t state) const
{
    switch (state) {
    case SlidingIn:
        return m_slideInTime;
    case Showing:
        return m_showTime;
    case SlidingOut:
        return m_slideOutTime;
    default:
        return 0.0f;
    }
}

void NotificationDrawerVC::update(float elapsed)
{
    m_elapsed += elapsed;
    if (m_state == Idle) return;
    if (m_elapsed <= durationOf(m_state)) return;
    if (m_state == Showing && !m_queue.empty()) {
        // The next notification follows without sliding out.
        m_elapsed = 0.0f;
        showNext();
        return;
    }
    enterState(nextState(m_state));
}

void NotificationDrawerVC::enterState(int32_t state)
{
    m_state = state;
    m_elapsed = 0.0f;
    switch (state) {
    case Idle:
        if (_view) _view->removeAllChildNodesWithCleanup(true);
        break;
    case SlidingIn:
        showNext();
        if (_view) slide(_view, m_restingPosition, m_slideInTime);
        break;
    case SlidingOut:
        if (_view) slide(_view, m_hiddenPosition, m_slideOutTime);
        break;
    default:
        break;
    }
}

void NotificationDrawerVC::showNext()
{
    VRN_ASSERT(!m_queue.empty(), "No next view in queue");
    const scene_ptr<View> next = std::move(m_queue.front());
    m_queue.pop_front();
    if (next && _view) {
        _view->attachChild(next);
    } else if (!next) {
        // An empty entry ends the current state at the next frame.
        m_elapsed = durationOf(m_state);
    }
}

}  // namespace Vrn
