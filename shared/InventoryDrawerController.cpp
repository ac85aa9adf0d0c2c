#include "InventoryDrawerController.h"

#include "view/View.h"

namespace Vrn {

InventoryDrawerController::InventoryDrawerController(View* view, View* tab, ZOPlayArea* playArea)
    : m_view(view), m_tab(tab), m_playArea(playArea)
{
}

InventoryDrawerController::~InventoryDrawerController() = default;

void InventoryDrawerController::open()
{
    m_open = true;
}

void InventoryDrawerController::close()
{
    m_open = false;
}

void InventoryDrawerController::hide()
{
    close();
}

void InventoryDrawerController::showItem(const std::string& itemId)
{
    m_item = itemId;
}

void InventoryDrawerController::selectItem(const std::string& itemId)
{
    m_item = itemId;
    open();
}

void InventoryDrawerController::selectEntry(const std::string& itemId)
{
    m_item = itemId;
}

}  // namespace Vrn
