#pragma once
// A table's data source over a list of elements, one cell each: the owner gives the functions that
// fill a cell and size it (by default the measured cell layout of the table wrapper) and fills the
// list. An index outside the list fails, naming "index" and "m_data"; an emptied function throws
// std::bad_function_call.

#include <functional>
#include <string>
#include <vector>

#include "common/CheckedAt.h"
#include "view/LazyTableViewWrapper.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/TableViewDataSource.h"

namespace Vrn {

template <class Element>
class TableViewBuilder : public TableViewDataSource {
public:
    TableViewBuilder()
        : m_cellFunc([](const Element&, TableViewCell*) {}),
          m_widthFunc([this](const Element&) { return m_tableWrapper.getCellWidth(); }),
          m_heightFunc([this](const Element&) { return m_tableWrapper.getCellHeight(); })
    {
    }
    TableViewBuilder(const TableViewBuilder&) = delete;
    TableViewBuilder& operator=(const TableViewBuilder&) = delete;

    // A free cell of the layout's identifier, else a new autoreleased one, filled for the element.
    TableViewCell* cellForIndex(int index, const TableView* tableView) override
    {
        const std::string& name = m_tableWrapper.getCellJsonName();
        TableViewCell* cell = tableView ? const_cast<TableView*>(tableView)->dequeueCell(name) : nullptr;
        if (!cell) cell = TableViewCell::createWithFile(name, name);
        m_cellFunc(at(index, __FILE__, __LINE__), cell);
        return cell;
    }
    int numberOfCells(const TableView*) override { return static_cast<int>(m_data.size()); }
    float cellWidth(int index, const TableView*) override { return m_widthFunc(at(index, __FILE__, __LINE__)); }
    float cellHeight(int index, const TableView*) override { return m_heightFunc(at(index, __FILE__, __LINE__)); }

    std::function<void(const Element&, TableViewCell*)> m_cellFunc;
    std::function<float(const Element&)> m_widthFunc;
    std::function<float(const Element&)> m_heightFunc;
    std::vector<Element> m_data;
    LazyTableViewWrapper m_tableWrapper;

private:
    const Element& at(int index, const char* file, uint64_t line) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= m_data.size())
            raiseInvalidKey("m_data", "index", std::to_string(index), file, line);
        return m_data[static_cast<std::size_t>(index)];
    }
};

class CharacterActionInfo;
extern template class TableViewBuilder<const CharacterActionInfo*>;

}  // namespace Vrn
