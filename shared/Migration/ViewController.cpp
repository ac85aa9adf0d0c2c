#include "Migration/ViewController.h"

#include "LootFactory.h"
#include "LootItem.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"

namespace Vrn::Migration {

namespace {

// The loot item's name, else the material id (a currency type).
std::string itemName(const std::string& id)
{
    if (!id.empty() && LootFactory::instance().hasConfig(id)) {
        const std::string& name = LootFactory::instance().getConfig(id)->friendlyName.get();
        if (!name.empty()) return name;
    }
    return id;
}

void showItem(View* cell, const char* part, const ExchangeItem& item)
{
    View* view = AugmentedNode::findChild<View>(cell, part);
    if (!view) return;
    Vrn::ViewController::setChildText(view, "amount", std::to_string(item.amount));
    Vrn::ViewController::setChildText(view, "name", itemName(item.materialId));
}

}  // namespace

ViewController::ViewController(Material* converter, std::vector<ExchangeItem> items, std::function<void()> completion)
    : m_converter(converter), m_items(std::move(items)), m_completion(std::move(completion))
{
}

void ViewController::show()
{
    loadView(kModalFile, false, 0.75f);
}

void ViewController::onViewLoaded()
{
    Vrn::ViewController::onViewLoaded();
    setChildText("title", m_converter->title().get());
    setChildText("description", m_converter->description().get());
    auto* table = AugmentedNode::findChild<TableView>(getView(), "tableview");
    if (!table) VRN_FAIL("Missing required child 'tableview' in %s", kModalFile);
    m_tableWrapper.setupWithoutCallback(kCellFile, table, this);
    setChildButtonAction("button", [this] { confirm(); });
}

void ViewController::confirm()
{
    if (m_completion) m_completion();
    dismissWithEvent();
}

TableViewCell* ViewController::cellForIndex(int index, const TableView* table)
{
    TableViewCell* cell = const_cast<TableView*>(table)->dequeueCell("migration_cell");
    if (!cell) cell = TableViewCell::createWithFile(m_tableWrapper.getCellJsonName(), "migration_cell");
    const std::size_t i = std::size_t(index) * 2;
    showItem(cell, "material_from", VRN_CHECKED_AT(m_items, i));
    showItem(cell, "material_to", VRN_CHECKED_AT(m_items, i + 1));
    return cell;
}

int ViewController::numberOfCells(const TableView*)
{
    return int(m_items.size() / 2);
}

float ViewController::cellWidth(int, const TableView*)
{
    return m_tableWrapper.getCellWidth();
}

float ViewController::cellHeight(int, const TableView*)
{
    return m_tableWrapper.getCellHeight();
}

}  // namespace Vrn::Migration
