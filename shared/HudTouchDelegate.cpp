#include "HudTouchDelegate.h"

#include "HudController.h"
#include "2d/Node.h"
#include "ZOPlayAreaNotes.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "common/Notif/NC.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

HudTouchDelegate::HudTouchDelegate(HudController& hud) : m_hud(hud)
{
    auto* listener = sg::EventListenerTouchOneByOne::make();
    listener->beganHandler = [this](sg::Touch* t, sg::Event* e) { return onTouchBegan(t, e); };
    listener->movedHandler = [this](sg::Touch* t, sg::Event* e) { onTouchMoved(t, e); };
    listener->endedHandler = [this](sg::Touch* t, sg::Event* e) { onTouchEnded(t, e); };
    m_listener = listener;
    if (sg::EventDispatcher* dispatcher = sg::Director::getInstance()->getEventDispatcher())
        dispatcher->addListenerWithFixedPriority(listener, HudController::kTouchPriority);
}

HudTouchDelegate::~HudTouchDelegate()
{
    if (sg::EventDispatcher* dispatcher = sg::Director::getInstance()->getEventDispatcher())
        dispatcher->removeListener(m_listener.get());
}

bool HudTouchDelegate::onTouchBegan(sg::Touch*, sg::Event*)
{
    if (!ViewControllerManager::getInstance().getViewControllers().empty()) return false;
    m_hud.hideHudTimeout();
    return true;
}

void HudTouchDelegate::onTouchMoved(sg::Touch*, sg::Event*) {}

void HudTouchDelegate::onTouchEnded(sg::Touch*, sg::Event*)
{
    m_hud.hideHudTimeout();
    Notif::NC<Notif::Generic>::instance().post(HudTouchedNote{});
}

}  // namespace Vrn
