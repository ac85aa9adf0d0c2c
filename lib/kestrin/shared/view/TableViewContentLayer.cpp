#include "view/TableViewContentLayer.h"

#include <cmath>

#include "common/Notif/NC.h"
#include "view/ScreenScale.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/TableViewDataSource.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

TableViewContentLayer* TableViewContentLayer::create(TableView* owner)
{
    auto* layer = new TableViewContentLayer(owner);
    layer->init();
    layer->autorelease();
    return layer;
}

TableViewContentLayer::~TableViewContentLayer() = default;

bool TableViewContentLayer::horizontal() const
{
    return _tableView->isHorizontal();
}

int TableViewContentLayer::divisions() const
{
    return _tableView->getDivisions();
}

int TableViewContentLayer::cellCount() const
{
    return _dataSource ? _dataSource->numberOfCells(_tableView) : 0;
}

// --- geometry ---

float TableViewContentLayer::cellWidth(int index) const
{
    int row = 0, column = 0;
    getRowAndColumn(index, row, column);
    const bool ext = dynamic_cast<TableViewDataSourceExt*>(_dataSource) != nullptr;
    return std::trunc(_dataSource->cellWidth(ext ? column : index, _tableView));
}

float TableViewContentLayer::cellHeight(int index) const
{
    int row = 0, column = 0;
    getRowAndColumn(index, row, column);
    const bool ext = dynamic_cast<TableViewDataSourceExt*>(_dataSource) != nullptr;
    return std::trunc(_dataSource->cellHeight(ext ? row : index, _tableView));
}

float TableViewContentLayer::mainSize(int index) const
{
    return horizontal() ? cellWidth(index) : cellHeight(index);
}

int TableViewContentLayer::indexAt(int row, int column) const
{
    const int d = divisions();
    return horizontal() ? column * d + (row % d) : row * d + column;
}

void TableViewContentLayer::getRowAndColumn(int index, int& row, int& column) const
{
    const int d = divisions();
    if (horizontal()) {
        column = index / d;
        row = index % d;
    } else {
        row = index / d;
        column = index % d;
    }
}

sg::Rect TableViewContentLayer::getViewport() const
{
    return sg::Rect(getPositionRef(), _tableView->getBoundsInParent().size);
}

sg::Vec2 TableViewContentLayer::cellOrigin(int index, int contentHeight) const
{
    int row = 0, column = 0;
    getRowAndColumn(index, row, column);
    sg::Vec2 origin(0.0f, float(contentHeight));
    const int rows = horizontal() ? row : row - 1;
    for (int j = 0; j <= rows; ++j) origin.y -= cellHeight(indexAt(j, column));
    for (int j = 0; j < column; ++j) origin.x += cellWidth(indexAt(row, j));
    return origin;
}

void TableViewContentLayer::recalculateContentSize()
{
    _mainExtent = _crossExtent = 0.0f;
    const sg::Size tableSize = _tableView->getBoundsInParent().size;
    if (horizontal()) {
        setAnchor(sg::Vec2(0.0f, 0.0f));
        setContentSize(sg::Size(0.0f, tableSize.height));
    } else {
        setAnchor(sg::Vec2(0.0f, 1.0f));
        setContentSize(sg::Size(tableSize.width, 0.0f));
    }
    sg::Size size = tableSize;
    const int n = cellCount();
    const int d = divisions();
    if (n >= 1) {
        for (int i = 0; i < n; i += d) _mainExtent += mainSize(i);
        (horizontal() ? size.width : size.height) = _mainExtent;
        if (d >= 1) {
            for (int j = 0; j < std::min(d, n); ++j) _crossExtent += horizontal() ? cellHeight(j) : cellWidth(j);
            (horizontal() ? size.height : size.width) = _crossExtent;
        }
    }
    if (horizontal()) size.width += 2.0f * _dataSource->horizontalMargin(_tableView);
    else size.height += 2.0f * _dataSource->verticalMargin(_tableView);
    setContentSize(size);
}

// --- moves ---

void TableViewContentLayer::setPositionFromVec2(const sg::Vec2& position)
{
    Notif::NC<Notif::Generic>::instance().post(TableViewContentLayerPositionChangedNote{this});
    sg::Node::setPositionFromVec2(position);
    afterMove();
}

void TableViewContentLayer::setPosition3D(const sg::Vec3& position)
{
    Notif::NC<Notif::Generic>::instance().post(TableViewContentLayerPositionChangedNote{this});
    sg::Node::setPosition3D(position);
    afterMove();
}

void TableViewContentLayer::afterMove()
{
    updateVisibleCells();
    if (_dataSource) _dataSource->onScroll(_tableView);
    markOwnerDirty();
}

void TableViewContentLayer::markOwnerDirty()
{
    _tableView->markContentDirty();
}

sg::Vec2 TableViewContentLayer::getStartOffset() const
{
    if (!horizontal() || !_tableView->centersContent()) return sg::Vec2();
    const sg::Size table = _tableView->getContentSize();
    const sg::Size own = getContentSize();
    const float x = (table.width > own.width ? (table.width - own.width) / 2.0f : 0.0f) +
                    (_dataSource ? _dataSource->horizontalMargin(_tableView) : 0.0f);
    const float y = (table.height > own.height ? (table.height - own.height) / 2.0f : 0.0f) +
                    (_dataSource ? _dataSource->verticalMargin(_tableView) : 0.0f);
    return sg::Vec2(x, y);
}

// --- cells ---

void TableViewContentLayer::recycle(TableViewCell* cell)
{
    cell->setShown(false);
    _reusePool[cell->getIdentifier()].push_back(cell);
    removeChildNode(cell, true);
}

TableViewCell* TableViewContentLayer::dequeueCell(const std::string& identifier)
{
    const auto found = _reusePool.find(identifier);
    if (found == _reusePool.end() || found->second.empty()) return nullptr;
    TableViewCell* cell = found->second.front();
    found->second.pop_front();
    cell->setShown(false);
    cell->autorelease();
    return cell;
}

std::size_t TableViewContentLayer::pooledCount(const std::string& identifier) const
{
    const auto found = _reusePool.find(identifier);
    return found == _reusePool.end() ? 0 : found->second.size();
}

void TableViewContentLayer::reloadData()
{
    if (!_dataSource) return;
    while (!_visibleCells.empty()) {
        TableViewCell* cell = _visibleCells.front();
        _visibleCells.pop_front();
        recycle(cell);
    }
    recalculateContentSize();
    if (horizontal()) setPositionFromVec2(getStartOffset());
    else setPositionFromVec2(sg::Vec2(0.0f, _tableView->getBoundsInParent().size.height));
}

void TableViewContentLayer::updateVisibleCells()
{
    const int n = cellCount();
    if (!_dataSource || n < 1) return;
    const int d = divisions();
    const sg::Rect r = getViewport();
    const float viewLength = horizontal() ? r.size.width : r.size.height;
    float s = horizontal() ? r.origin.x : r.size.height - r.origin.y;

    float limit = 0.0f;
    if (horizontal() && !_tableView->shouldClip()) limit = -ScreenScale::getSafeAreaRect().origin.x;
    int first = 0;
    for (int i = 0;;) {
        const float end = s + mainSize(i);
        if (end > limit) {
            first = i;
            break;
        }
        s = end;
        i += d;
        if (i >= n) {
            first = i;
            break;
        }
    }
    int k = first + d - 1;
    for (; k < n; k += d) {
        const float size = mainSize(k);
        s += size;
        if (s > size + viewLength) break;
    }
    int last = std::min(n - 1, k);
    first = std::max(first, 0);

    int oldFirst = 0, oldLast = -1;
    if (!_visibleCells.empty()) {
        oldFirst = _firstVisible;
        oldLast = _lastVisible;
        for (int counter = oldFirst; counter < first && !_visibleCells.empty(); ++counter) {
            TableViewCell* cell = _visibleCells.front();
            _visibleCells.pop_front();
            recycle(cell);
        }
        for (int counter = oldLast; counter > last && !_visibleCells.empty(); --counter) {
            TableViewCell* cell = _visibleCells.back();
            _visibleCells.pop_back();
            recycle(cell);
        }
        if (_visibleCells.empty()) {
            oldFirst = 0;
            oldLast = -1;
        }
    }

    const int contentHeight = int(horizontal() ? _crossExtent : _mainExtent);
    for (int index = std::min(last, oldFirst - 1); index >= first; --index) {
        TableViewCell* cell = _dataSource->cellForIndex(index, _tableView);
        if (!cell) continue;
        cell->setSelected(index == _selectedIndex);
        insertCellAtFront(cell, index, 0, contentHeight);
    }
    for (int index = std::max(first, oldLast + 1); index <= last; ++index) {
        TableViewCell* cell = _dataSource->cellForIndex(index, _tableView);
        if (!cell) continue;
        cell->setSelected(index == _selectedIndex);
        insertCellAtBack(cell, index, 0, contentHeight);
    }
    _firstVisible = first;
    _lastVisible = last;
    refreshShownCells();
}

void TableViewContentLayer::insertCellAtFront(TableViewCell* cell, int index, int, int contentHeight)
{
    const float w = cellWidth(index), h = cellHeight(index);
    sg::Vec2 position;
    if (_visibleCells.empty()) {
        position = cellOrigin(index, contentHeight);
    } else {
        const sg::Vec2 p = _visibleCells.front()->getPositionRef();
        int row = 0, column = 0;
        getRowAndColumn(index, row, column);
        const int d = divisions();
        if (horizontal()) position = row == d - 1 ? sg::Vec2(p.x - w, 0.0f) : sg::Vec2(p.x, p.y + h);
        else position = column == d - 1 ? sg::Vec2(getContentSize().width - w, p.y + h) : sg::Vec2(p.x - w, p.y);
    }
    placeCell(cell, position, true);
}

void TableViewContentLayer::insertCellAtBack(TableViewCell* cell, int index, int, int contentHeight)
{
    sg::Vec2 position;
    if (_visibleCells.empty()) {
        position = cellOrigin(index, contentHeight);
    } else {
        const sg::Vec2 p = _visibleCells.back()->getPositionRef();
        int row = 0, column = 0;
        getRowAndColumn(index, row, column);
        const int d = divisions();
        if (horizontal()) {
            position = row != 0 ? sg::Vec2(p.x, p.y - cellHeight(index))
                                : sg::Vec2(p.x + cellWidth(std::max(column - 1, 0) * d),
                                           float(contentHeight) - cellHeight(index));
        } else {
            position = column != 0 ? sg::Vec2(p.x + cellWidth(indexAt(row, column - 1)), p.y)
                                   : sg::Vec2(0.0f, p.y - cellHeight((row - 1) * d));
        }
    }
    placeCell(cell, position, false);
}

void TableViewContentLayer::placeCell(TableViewCell* cell, const sg::Vec2& position, bool atFront)
{
    if (atFront) _visibleCells.push_front(cell);
    else _visibleCells.push_back(cell);
    attachChild(cell);
    cell->setPositionFromVec2(position);
    if (!horizontal()) cell->setAnchor(sg::Vec2(0.0f, 1.0f));
    cell->retain();
}

bool TableViewContentLayer::isCellOnScreen(TableViewCell* cell, int index) const
{
    const sg::Rect r = getViewport();
    const sg::Rect b = cell->getBoundsInParent();
    if (horizontal()) {
        const float left = b.origin.x + r.origin.x;
        return left + cellWidth(index) > 0.0f && left < r.size.width;
    }
    const float bottom = b.origin.y + r.origin.y - getContentSize().height;
    return bottom + cellHeight(index) > 0.0f && bottom < r.size.height;
}

void TableViewContentLayer::refreshShownCells()
{
    int index = _firstVisible;
    for (TableViewCell* cell : _visibleCells) {
        if (isCellOnScreen(cell, index)) {
            if (!cell->isShown()) {
                cell->setShown(true);
                if (_dataSource) _dataSource->onCellShown(cell, index, _tableView);
            }
        } else {
            cell->setShown(false);
        }
        ++index;
    }
}

void TableViewContentLayer::setSelectedIndex(int selected)
{
    _selectedIndex = selected;
    int index = _firstVisible;
    for (TableViewCell* cell : _visibleCells) cell->setSelected(index++ == selected);
}

// --- teardown, looks ---

void TableViewContentLayer::cleanupNode()
{
    sg::Node::cleanupNode();
    std::list<TableViewCell*> visible;
    visible.swap(_visibleCells);
    for (TableViewCell* cell : visible) {
        if (cell->getParentNode()) cell->getParentNode()->removeChildNode(cell, true);
        cell->release();
    }
    std::map<std::string, std::list<TableViewCell*>> pool;
    pool.swap(_reusePool);
    for (auto& [identifier, cells] : pool)
        for (TableViewCell* cell : cells) cell->release();
}

void TableViewContentLayer::setOpacity(uint8_t opacity)
{
    _opacity = opacity;
    for (sg::Node* child : getChildNodesConst()) child->setOpacity(opacity);
}

const sg::Color3B& TableViewContentLayer::getColor() const
{
    static const sg::Color3B black(0, 0, 0);
    return black;
}

}  // namespace Vrn
