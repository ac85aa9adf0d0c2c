#include "ZOShopDrawerController.h"

#include "view/View.h"

namespace Vrn {

ZOShopDrawerController::ZOShopDrawerController(View* view, View* tab, ZOPlayArea* playArea)
    : m_view(view), m_tab(tab), m_playArea(playArea)
{
}

ZOShopDrawerController::~ZOShopDrawerController() = default;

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

}  // namespace Vrn
