#include "view/TableViewCell.h"

namespace Vrn {

TableViewCell* TableViewCell::create(const std::string& identifier)
{
    auto* cell = new TableViewCell(identifier);
    cell->init();
    cell->autorelease();
    return cell;
}

TableViewCell* TableViewCell::createWithFile(const std::string& fileName, const std::string& identifier)
{
    TableViewCell* cell = create(identifier);
    cell->loadJsonFile(fileName, nullptr, nullptr);
    return cell;
}

void TableViewCell::setSelected(bool selected)
{
    _selected = selected;
    if (_onSelectionChanged) _onSelectionChanged();
}

}  // namespace Vrn
