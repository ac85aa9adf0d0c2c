#pragma once
// The HUD's notification drawer: a small screen over one layout view that slides queued
// notification views in from the right edge, shows each for a while and slides out again.
// Owns its lifetime token, one reference on the drawer view (its main view) and the queued
// views; the per-frame update runs on the drawer view under "update".

#include <cstdint>
#include <deque>
#include <memory>

#include "2d/Node.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "math/Vec2.h"
#include "view/ViewController.h"

namespace Vrn {

class View;

class NotificationDrawerVC : public ViewController {
public:
    enum State : int32_t { Idle = 0, SlidingIn = 1, Showing = 2, SlidingOut = 3 };

    // Takes the view as main view, parks it off screen to the right and starts the update.
    explicit NotificationDrawerVC(View* drawerView);
    ~NotificationDrawerVC() override;

    // Queues a notification view (null: an empty entry that ends its turn at once) and slides
    // the drawer in when it is idle.
    void queueNotification(View* notification);

    // The state machine: the per-frame step, entering a state, taking the next queued view.
    void update(float elapsed);
    void enterState(int32_t state);
    void showNext();

    // State and timings.
    int32_t state() const { return m_state; }
    float elapsed() const { return m_elapsed; }
    std::size_t queuedCount() const { return m_queue.size(); }
    float slideInTime() const { return m_slideInTime; }
    float showTime() const { return m_showTime; }
    float slideOutTime() const { return m_slideOutTime; }
    const sg::Vec2& hiddenPosition() const { return m_hiddenPosition; }
    const sg::Vec2& restingPosition() const { return m_restingPosition; }

    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    // The duration of a state; 0 for idle.
    float durationOf(int32_t state) const;

    std::shared_ptr<Lifetime::tag> m_lifetime;
    float m_slideInTime = 0.25f;
    float m_slideOutTime = 0.25f;
    float m_showTime = 1.0f;
    int32_t m_state = Idle;
    float m_elapsed = 0.0f;
    std::deque<scene_ptr<View>> m_queue;
    sg::Vec2 m_hiddenPosition;
    sg::Vec2 m_restingPosition;
};

}  // namespace Vrn
