#pragma once
// A table's data source that holds only a cell count and a cell filler (a function of the cell
// and its index): cells come from the cell layout that the wrapper measured, reused by the
// layout's identifier. The table view is not owned.

#include <functional>
#include <string>

#include "view/LazyTableViewWrapper.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/TableViewDataSource.h"

namespace Vrn {

template <class Cell = TableViewCell>
class TableWidget : public TableViewDataSource {
public:
    using Filler = std::function<void(Cell* cell, int index)>;

    TableWidget() = default;
    TableWidget(const TableWidget&) = delete;
    TableWidget& operator=(const TableWidget&) = delete;

    void setCellCount(int count) { m_count = count; }
    void setFiller(Filler filler) { m_filler = std::move(filler); }
    int cellCount() const { return m_count; }
    // Measures the cell layout (fetched when missing), then serves the table.
    void setup(const std::string& cellJson, TableView* table) { m_wrapper.setupWithoutCallback(cellJson, table, this); }
    const LazyTableViewWrapper& wrapper() const { return m_wrapper; }

    TableViewCell* cellForIndex(int index, const TableView* tableView) override
    {
        const std::string& name = m_wrapper.getCellJsonName();
        TableViewCell* cell = tableView ? const_cast<TableView*>(tableView)->dequeueCell(name) : nullptr;
        if (!cell) cell = TableViewCell::createWithFile(name, name);
        if (m_filler) m_filler(dynamic_cast<Cell*>(cell), index);
        return cell;
    }
    int numberOfCells(const TableView*) override { return m_count; }
    float cellWidth(int, const TableView*) override { return m_wrapper.getCellWidth(); }
    float cellHeight(int, const TableView*) override { return m_wrapper.getCellHeight(); }

private:
    int m_count = 0;
    Filler m_filler;
    LazyTableViewWrapper m_wrapper;
};

}  // namespace Vrn
