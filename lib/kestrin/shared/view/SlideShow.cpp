#include "view/SlideShow.h"

#include "common/JsonCache.h"
#include "common/Notif/NC.h"
#include "common/Tracking.h"
#include "view/SlideViewController.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

std::string layoutNameOf(const std::shared_ptr<ViewController>& controller)
{
    if (!controller || !controller->getView()) return "";
    return controller->getView()->getLayoutFileName();
}

}  // namespace

SlideShow::SlideShow(const std::string& fileName, SlideShowHook* hook)
{
    const JsonMap& document = JsonCache::registry().get(fileName);
    if (document.isEmpty()) return;
    m_slides = document.getMap("slides");
    centre().subscribe<ViewChangedNote>(LifetimeCallback<void()>(&SlideShow::onViewChanged, *this));
    m_hook = hook;
}

SlideShow::~SlideShow()
{
    if (m_hook) m_hook->onSlideShowReleased();
    m_lifetime.release();
    centre().unsubscribe(this);
}

std::shared_ptr<SlideViewController> SlideShow::createSlide(const JsonMap& description)
{
    return std::make_shared<SlideViewController>(description, this);
}

void SlideShow::onViewChanged()
{
    if (m_current && m_current->hasNextSlide()) return;
    goToSlide(topJsonName());
}

void SlideShow::goToSlide(const std::string& name)
{
    if (name == "end") {
        end();
        return;
    }
    const JsonMap description = m_slides.getMap(name);
    if (description.isEmpty()) {
        m_current.reset();
        dismissOverlayController(false);
        centre().post(SlideChangedNote{nullptr});
        return;
    }
    m_current = createSlide(description);
    // The slide is held here: its own dismissal may move the show on while it is shown.
    const std::shared_ptr<SlideViewController> slide = m_current;
    showOverlayController(slide);
    if (slide->hasNextSlide())
        if (Tracking::EventTracker* tracker = Tracking::tracker())
            tracker->trackEvent("slide", "slide-" + name, -1, JsonMap(), JsonMap(), JsonMap(), JsonMap());
    slide->handleEvent("onEnterSlide");
    centre().post(SlideChangedNote{slide});
}

void SlideShow::start()
{
    goToSlide("start");
}

void SlideShow::end()
{
    dismissOverlayController(true);
    centre().post(SlideChangedNote{nullptr});
    if (m_hook) m_hook->onSlideShowEnded();
}

void SlideShow::onButtonTapped(const std::string& buttonName)
{
    if (m_current) m_current->handleEvent(buttonName);
}

void SlideShow::showOverlayController(const std::shared_ptr<ViewController>& controller)
{
    dismissOverlayController(false);
    ViewControllerManager& manager = ViewControllerManager::getInstance();
    manager.setOverlayViewController(controller);
    if (!controller) return;
    controller->viewDidAppear();
    centre().post(ViewOpenedNote{controller->getName()});
}

void SlideShow::dismissOverlayController(bool silent)
{
    ViewControllerManager& manager = ViewControllerManager::getInstance();
    const std::shared_ptr<ViewController> overlay = manager.getOverlayViewController();
    if (!overlay) return;
    manager.setOverlayViewController(nullptr);
    if (silent) return;
    overlay->viewDidDisappear();
    centre().post(ViewClosedNote{overlay->getName()});
}

std::string SlideShow::topJsonName()
{
    ViewControllerManager& manager = ViewControllerManager::getInstance();
    if (std::shared_ptr<ViewController> top = manager.getTopViewController()) return layoutNameOf(top);
    return layoutNameOf(manager.getBackgroundViewController());
}

}  // namespace Vrn
