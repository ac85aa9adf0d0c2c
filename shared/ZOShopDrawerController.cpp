#include "ZOShopDrawerController.h"

#include "ZOEventManager.h"
#include "common/Notif/NC.h"
#include "model/GoalProgressManager.h"
#include "view/View.h"

namespace Vrn {

ZOShopDrawerController::ZOShopDrawerController(View* view, View* tab, ZOPlayArea* playArea)
    : m_view(view), m_tab(tab), m_playArea(playArea)
{
}

ZOShopDrawerController::~ZOShopDrawerController()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
}

void ZOShopDrawerController::open()
{
    if (m_enabled) m_open = true;
}

void ZOShopDrawerController::close()
{
    m_open = false;
}

void ZOShopDrawerController::hide()
{
    if (m_tab) m_tab->setVisible(false);
}

void ZOShopDrawerController::showTab()
{
    if (m_tab) m_tab->setVisible(true);
}

void ZOShopDrawerController::enable()
{
    m_enabled = true;
}

void ZOShopDrawerController::disable()
{
    m_enabled = false;
    m_open = false;
}

void ZOShopDrawerController::selectCategory(const std::string& categoryId)
{
    m_category = categoryId;
}

bool ZOShopDrawerController::hasOffer(const std::string&) const
{
    return false;
}

void ZOShopDrawerController::scrollToOffer(const std::string&) {}

void ZOShopDrawerController::showEntry(const std::string&) {}

void ZOShopDrawerController::closeInfoScreen() {}

void ZOShopDrawerController::onViewLoaded()
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    const LifetimeCallback<void()> rebuild(&ZOShopDrawerController::rebuildCategories, *this);
    nc.subscribe<EventEndedNote>(rebuild);
    nc.subscribe<GoalAcknowledgedNote>(rebuild);
}

void ZOShopDrawerController::rebuildCategories()
{
    // The offer lists and tab buttons come with the shop's offers; there are none to lay out yet.
    ++m_categoryRebuilds;
}

}  // namespace Vrn
