#pragma once
// The HUD's touch listener: a single-touch listener at fixed priority -1000 on the scene's event
// dispatcher, so it sees every touch before any node does. It never swallows a touch. Owns the
// listener (removed from the dispatcher when the delegate goes); the HUD owns the delegate.

#include "common/scene_ptr.h"

namespace sg {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace sg

namespace Vrn {

class HudController;

class HudTouchDelegate {
public:
    explicit HudTouchDelegate(HudController& hud);
    virtual ~HudTouchDelegate();
    HudTouchDelegate(const HudTouchDelegate&) = delete;
    HudTouchDelegate& operator=(const HudTouchDelegate&) = delete;

    // A touch begins: not claimed while a screen is on the stack; otherwise the HUD comes back.
    virtual bool onTouchBegan(sg::Touch* touch, sg::Event* event);
    virtual void onTouchMoved(sg::Touch* touch, sg::Event* event);
    // A touch ends: the HUD comes back and HudTouchedNote is posted.
    virtual void onTouchEnded(sg::Touch* touch, sg::Event* event);

    sg::EventListenerTouchOneByOne* listener() const { return m_listener.get(); }

private:
    HudController& m_hud;
    scene_ptr<sg::EventListenerTouchOneByOne> m_listener;
};

}  // namespace Vrn
