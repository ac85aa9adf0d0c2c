#pragma once
// What a table asks of the screen that owns it: the number of cells, their sizes and the cell
// of an index, with hooks for scrolling, dragging and cells coming on screen. The table passes
// itself so one source can serve several tables.

#include "math/Vec2.h"

namespace Vrn {

class TableView;
class TableViewCell;

class TableViewDataSourceBase {
public:
    virtual ~TableViewDataSourceBase() = default;

    // Hooks.
    virtual void onScroll(TableView*) {}
    virtual void onDragBegan(TableView*, const sg::Vec2&) {}
    virtual void onDragEnded(TableView*, const sg::Vec2&) {}

    // Content.
    virtual float horizontalMargin(const TableView*) { return 0.0f; }
    virtual float verticalMargin(const TableView*) { return 0.0f; }
    virtual TableViewCell* cellForIndex(int index, const TableView* table) = 0;
    virtual int numberOfCells(const TableView* table) = 0;
    virtual float cellWidth(int index, const TableView* table) = 0;
    virtual float cellHeight(int index, const TableView* table) = 0;
    virtual void onCellShown(TableViewCell*, int, const TableView*) {}
};

// Sizes are asked by cell index.
class TableViewDataSource : public TableViewDataSourceBase {};

// Widths are asked by column and heights by row.
class TableViewDataSourceExt : public TableViewDataSourceBase {};

}  // namespace Vrn
