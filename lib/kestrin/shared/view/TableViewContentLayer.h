#pragma once
// The scrolling child of a table: its size is that of all cells together and its position is
// the scroll position. Keeps only the cells that intersect the table (plus one row ahead) as
// children; cells that leave go to a reuse pool keyed by identifier. Holds one reference on
// every visible and pooled cell; the table is its parent and is not retained.

#include <list>
#include <map>
#include <string>

#include "2d/Node.h"

namespace Vrn {

class TableView;
class TableViewCell;
class TableViewDataSourceBase;

class TableViewContentLayer : public sg::Node {
public:
    // Autoreleased.
    static TableViewContentLayer* create(TableView* owner);
    ~TableViewContentLayer() override;

    // Moves (posting the note first) and refreshes the visible cells.
    void setPositionFromVec2(const sg::Vec2& position) override;
    void setPosition3D(const sg::Vec3& position) override;
    void cleanupNode() override;
    uint8_t getOpacity() const override { return _opacity; }
    void setOpacity(uint8_t opacity) override;
    const sg::Color3B& getColor() const override;
    void setColor(const sg::Color3B&) override {}

    // Cells.
    virtual sg::Rect getViewport() const;
    virtual void refreshShownCells();
    virtual TableViewCell* dequeueCell(const std::string& identifier);
    virtual void updateVisibleCells();
    virtual void reloadData();
    virtual void insertCellAtFront(TableViewCell* cell, int index, int reserved, int contentHeight);
    virtual void insertCellAtBack(TableViewCell* cell, int index, int reserved, int contentHeight);
    virtual sg::Vec2 getStartOffset() const;
    virtual void markOwnerDirty();

    void setDataSource(TableViewDataSourceBase* source) { _dataSource = source; }
    void setSelectedIndex(int index);
    int getFirstVisible() const { return _firstVisible; }
    int getLastVisible() const { return _lastVisible; }
    const std::list<TableViewCell*>& getVisibleCells() const { return _visibleCells; }
    std::size_t pooledCount(const std::string& identifier) const;

    // Geometry of cells (sizes truncated to whole points).
    float cellWidth(int index) const;
    float cellHeight(int index) const;
    int indexAt(int row, int column) const;
    void getRowAndColumn(int index, int& row, int& column) const;
    sg::Vec2 cellOrigin(int index, int contentHeight) const;
    void recalculateContentSize();
    bool isCellOnScreen(TableViewCell* cell, int index) const;

protected:
    explicit TableViewContentLayer(TableView* owner) : _tableView(owner) {}

private:
    void recycle(TableViewCell* cell);
    // Adds a cell at one end of the visible cells (held by the list) at the position.
    void placeCell(TableViewCell* cell, const sg::Vec2& position, bool atFront);
    void afterMove();
    bool horizontal() const;
    int divisions() const;
    int cellCount() const;
    float mainSize(int index) const;

    float _mainExtent = 0.0f;
    float _crossExtent = 0.0f;
    int _selectedIndex = -1;
    TableView* _tableView;
    TableViewDataSourceBase* _dataSource = nullptr;
    int _firstVisible = 0;
    int _lastVisible = 0;
    std::list<TableViewCell*> _visibleCells;
    std::map<std::string, std::list<TableViewCell*>> _reusePool;
    uint8_t _opacity = 255;
};

}  // namespace Vrn
