#include "biz/AdManager.h"

#include "common/Notif/NC.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

AdManager& AdManager::instance()
{
    static AdManager manager;
    return manager;
}

AdManager::AdManager()
{
    Notif::NC<Notif::Generic>::instance().subscribe<ViewChangedNote>(
        LifetimeCallback<void()>(&AdManager::onViewChanged, *this));
    ScreenLocationSource::install(this);
}

void AdManager::onViewChanged()
{
    const std::shared_ptr<ViewController> top = ViewControllerManager::getInstance().getTopViewController();
    m_previousLocation = m_currentLocation;
    m_currentLocation = top ? top->getName() : std::string();
}

}  // namespace Vrn
