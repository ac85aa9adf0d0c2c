#include "ZOGraph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>

#include "Campus.h"
#include "ZOEnvironmentDataManager.h"
#include "deco/Placeable.h"

namespace Vrn {

namespace {

// Cells per axis: the span truncated, none for an empty or inverted span, at most what a cell's
// 16-bit column and row can name.
uint32_t cellCount(float span)
{
    if (!(span > 0.0f)) return 0;
    const float limit = float(std::numeric_limits<uint16_t>::max()) + 1.0f;
    return span >= limit ? uint32_t(limit) : uint32_t(span);
}

constexpr float kTraversableBelow = 1000000.0f;
constexpr float kEdgePenalty = 2.0f;
constexpr float kEdgePenaltyMinDiagonal = 3.0f;
constexpr double kTurnFactor = 1.00001;

}  // namespace

// --- Building ------------------------------------------------------------------------------

void ZOGraph::build(const Campus& campus) { build(campus.tileBounds().min, campus.tileBounds().max); }

void ZOGraph::build(const sg::Vec2& min, const sg::Vec2& max)
{
    m_graph.clear();
    setBounds(min, max);
    m_graph.reserve(std::size_t(m_width) * m_height);
    for (uint32_t y = 0; y < m_height; ++y)
        for (uint32_t x = 0; x < m_width; ++x) m_graph.push_back(makeCell(x, y));
}

void ZOGraph::resize(const Campus& campus) { resize(campus.tileBounds().min, campus.tileBounds().max); }

void ZOGraph::resize(const sg::Vec2& min, const sg::Vec2& max)
{
    const float oldMinX = m_minX, oldMinY = m_minY, oldMaxX = m_maxX, oldMaxY = m_maxY;
    const uint32_t oldWidth = m_width;
    setBounds(min, max);
    std::vector<Cell> cells;
    cells.reserve(std::size_t(m_width) * m_height);
    for (uint32_t y = 0; y < m_height; ++y) {
        for (uint32_t x = 0; x < m_width; ++x) {
            Cell cell = makeCell(x, y);
            cell.weight = 1.0f;
            const int64_t tx = int64_t(m_minX + float(x));
            const int64_t ty = int64_t(float(y) + m_minY);
            if (float(tx) >= oldMinX && float(tx) < oldMaxX && float(ty) >= oldMinY && float(ty) < oldMaxY) {
                const int64_t old = (tx - int64_t(oldMinX)) + (ty - int64_t(oldMinY)) * int64_t(oldWidth);
                if (old >= 0 && old < int64_t(m_graph.size())) {
                    const Cell& from = m_graph[std::size_t(old)];
                    cell.weight = from.weight;
                    cell.extraCost = from.extraCost;
                    cell.kind = from.kind;
                }
            } else {
                cell.weight = kObstacleWeight;
            }
            cells.push_back(cell);
        }
    }
    m_graph = std::move(cells);
}

void ZOGraph::setBounds(const sg::Vec2& min, const sg::Vec2& max)
{
    m_minX = min.x;
    m_minY = min.y;
    m_maxX = max.x;
    m_maxY = max.y;
    m_width = cellCount(m_maxX - m_minX);
    m_height = cellCount(m_maxY - m_minY);
}

ZOGraph::Cell ZOGraph::makeCell(uint32_t x, uint32_t y) const
{
    Cell cell;
    cell.x = uint16_t(x);
    cell.y = uint16_t(y);
    cell.centreX = m_minX + kCellSize * 0.5f + float(x);
    cell.centreY = m_minY + kCellSize * 0.5f + float(y);
    cell.index = int32_t(y * m_width + x);
    return cell;
}

// --- Cells and nodes -----------------------------------------------------------------------

bool ZOGraph::columnRowAt(const sg::Vec2& position, uint32_t& column, uint32_t& row) const
{
    const double cx = double(position.x / kCellSize - m_minX);
    const double cy = double(position.y / kCellSize - m_minY);
    // Truncation toward zero: anything above -1 lands on column or row 0.
    if (!(cx > -1.0) || !(cy > -1.0) || !(cx < double(m_width)) || !(cy < double(m_height))) return false;
    column = uint32_t(int64_t(cx));
    row = uint32_t(int64_t(cy));
    return column < m_width && row < m_height;
}

int32_t ZOGraph::cellIndexAt(const sg::Vec2& position) const
{
    uint32_t column = 0, row = 0;
    return columnRowAt(position, column, row) ? int32_t(row * m_width + column) : -1;
}

const ZOGraph::Cell* ZOGraph::cellAt(int32_t index) const
{
    return index >= 0 && std::size_t(index) < m_graph.size() ? &m_graph[std::size_t(index)] : nullptr;
}

ZOGraph::Node ZOGraph::fillNode(uint32_t column, uint32_t row) const
{
    Node node;
    node.x = uint16_t(column);
    node.y = uint16_t(row);
    node.index = int32_t(row * m_width + column);
    const Cell& cell = m_graph[std::size_t(node.index)];
    // The start cell's own cost is counted.
    node.g = cell.weight + cell.extraCost;
    return node;
}

ZOGraph::Node* ZOGraph::newNodeAt(const sg::Vec2& position)
{
    uint32_t column = 0, row = 0;
    if (!columnRowAt(position, column, row)) return nullptr;
    Node* node = allocateNode();
    *node = fillNode(column, row);
    return node;
}

ZOGraph::Node ZOGraph::nodeAt(const sg::Vec2& position) const
{
    uint32_t column = 0, row = 0;
    return columnRowAt(position, column, row) ? fillNode(column, row) : Node();
}

void ZOGraph::neighbours(const Node& node, std::vector<Node*>& out)
{
    if (node.index < 0 || std::size_t(node.index) >= m_graph.size()) return;
    const Cell& c = m_graph[std::size_t(node.index)];
    const auto add = [&](uint32_t x, uint32_t y) {
        const Cell& n = m_graph[std::size_t(y) * m_width + x];
        Node* next = allocateNode();
        next->x = n.x;
        next->y = n.y;
        next->index = n.index;
        next->kind = n.kind;
        next->g = node.g + n.weight + n.extraCost;
        next->f = next->h = 0.0f;
        next->steps = 1;
        next->parent = nullptr;
        out.push_back(next);
    };
    if (c.x + 1u < m_width) add(c.x + 1u, c.y);
    if (c.x > 0) add(c.x - 1u, c.y);
    if (c.y > 0) add(c.x, c.y - 1u);
    if (c.y + 1u < m_height) add(c.x, c.y + 1u);
}

ZOGraph::Node* ZOGraph::allocateNode()
{
    Node* node = m_store.takeFromPool();
    return node ? node : new Node();
}

// --- Search rules --------------------------------------------------------------------------

void ZOGraph::applyTurnPenalty(Node& node) const
{
    const Node* p = node.parent;
    const Node* g = p ? p->parent : nullptr;
    if (!g) return;
    const bool turns = (p->x == node.x && p->x != g->x) || (p->y == node.y && p->y != g->y);
    if (turns) node.g = float(double(p->g) + (double(node.g) - double(p->g)) * kTurnFactor);
}

void ZOGraph::goalDistance(Node& node, const Node& goal) const
{
    applyTurnPenalty(node);
    node.h = float(std::abs(int32_t(node.x) - int32_t(goal.x)) + std::abs(int32_t(node.y) - int32_t(goal.y)));
    node.f = node.g + node.h;
    if (node.parent) node.steps += node.parent->steps;
}

void ZOGraph::goalDistance(Node& node, const std::vector<Node>& goals) const
{
    applyTurnPenalty(node);
    float best = std::numeric_limits<float>::max();
    for (const Node& goal : goals)
        best = std::min(best, float(std::abs(int32_t(node.x) - int32_t(goal.x)) + std::abs(int32_t(node.y) - int32_t(goal.y))));
    node.h = best;
    node.f = node.g + node.h;
    if (node.parent) node.steps += node.parent->steps;
}

bool ZOGraph::ranksBehind(const Node& a, const Node& b)
{
    const bool aRoad = a.kind == Road;
    const bool bRoad = b.kind == Road;
    if (aRoad != bRoad) return bRoad;
    if (a.f != b.f) return a.f > b.f;
    return a.steps < b.steps;
}

// --- Footprints ----------------------------------------------------------------------------

void ZOGraph::applyFootprint(const Placeable& placeable)
{
    const sg::Size size = placeable.getRotatedFootprint();
    const sg::Vec2 p = placeable.getPosition();
    const sg::Vec2 lo(p.x - m_minX, p.y - m_minY);
    const sg::Vec2 hi(p.x + size.width - m_minX, p.y + size.height - m_minY);
    if (!(lo.x >= 0.0f) || !(lo.y >= 0.0f) || !(hi.x <= float(m_width)) || !(hi.y <= float(m_height))) return;
    const bool roadLike = placeable.isLikeRoad();
    const float cost = placeable.getTraversalCost();
    const bool traversable = cost < kTraversableBelow;
    if (!roadLike && !traversable) addEdgePenalty(lo, hi, kEdgePenalty);
    const bool edged = size.width > 1.0f && size.height > 1.0f;
    for (int32_t r = int32_t(lo.y); float(r) < hi.y; ++r) {
        for (uint32_t c = uint32_t(lo.x); float(c) < hi.x; ++c) {
            Cell& cell = m_graph[std::size_t(r) * m_width + c];
            if (roadLike) {
                cell.weight = kRoadWeight;
                cell.kind = Road;
            } else if (traversable) {
                cell.weight = cost;
                cell.kind = Ground;
            } else {
                const bool lastRow = float(r) == hi.y - 1.0f;
                const bool firstColumn = float(c) == lo.x;
                if ((lastRow || firstColumn) && edged) {
                    cell.weight = kEdgeWeight;
                    cell.kind = FootprintEdge;
                    if (firstColumn) cell.cornerOffsetX = 0.0f;
                    if (lastRow) cell.cornerOffsetY = 1.0f;
                } else {
                    cell.weight = kObstacleWeight;
                    cell.kind = Obstacle;
                }
            }
        }
    }
}

void ZOGraph::clearFootprint(float x, float y, float w, float h)
{
    const sg::Vec2 lo(x - m_minX, y - m_minY);
    const sg::Vec2 hi(x + w - m_minX, y + h - m_minY);
    // Exactly the footprints that stamping accepts, far edge included.
    if (!(lo.x >= 0.0f) || !(lo.y >= 0.0f) || !(hi.x <= float(m_width)) || !(hi.y <= float(m_height))) return;
    const int32_t under = cellIndexAt(sg::Vec2(x, y));
    if (const Cell* cell = cellAt(under); cell && (cell->kind == FootprintEdge || cell->kind == Obstacle))
        addEdgePenalty(lo, hi, -kEdgePenalty);
    for (int32_t r = int32_t(lo.y); float(r) < hi.y; ++r) {
        for (int32_t c = int32_t(lo.x); float(c) < hi.x; ++c) {
            Cell& cell = m_graph[std::size_t(r) * m_width + std::size_t(c)];
            cell.weight = kGroundWeight;
            cell.kind = Ground;
        }
    }
}

void ZOGraph::addEdgePenalty(const sg::Vec2& lo, const sg::Vec2& hi, float delta)
{
    if (std::hypot(hi.x - lo.x, hi.y - lo.y) < kEdgePenaltyMinDiagonal) return;
    // The footprint shifted one tile toward +x and one toward -y.
    for (int32_t r = int32_t(lo.y); float(r) < hi.y; ++r) {
        const int32_t row = r - 1;
        if (row < 0 || uint32_t(row) >= m_height) continue;
        for (uint32_t c = uint32_t(lo.x) + 1u; float(c - 1u) < hi.x; ++c) {
            if (c >= m_width) continue;
            m_graph[std::size_t(row) * m_width + c].extraCost += delta;
        }
    }
}

// --- Expansion tiles -----------------------------------------------------------------------

ZOGraph::Cell* ZOGraph::tileCell(const Tile& tile)
{
    const int64_t x = int64_t(tile.first) - int64_t(m_minX);
    const int64_t y = int64_t(tile.second) - int64_t(m_minY);
    if (x < 0 || y < 0 || x >= int64_t(m_width) || y >= int64_t(m_height)) return nullptr;
    return &m_graph[std::size_t(y * int64_t(m_width) + x)];
}

void ZOGraph::mark(const TileSet& tiles, float weight, int32_t kind)
{
    for (const Tile& tile : tiles) {
        if (Cell* cell = tileCell(tile)) {
            cell->weight = weight;
            cell->kind = kind;
        }
    }
}

void ZOGraph::markOffCampus(const TileSet& tiles) { mark(tiles, kClosedWeight, OffCampus); }

void ZOGraph::markObstacle(const TileSet& tiles) { mark(tiles, kClosedWeight, Obstacle); }

void ZOGraph::markGround(const Campus& campus, const TileSet& tiles)
{
    const Campus::TileBounds& bounds = campus.tileBounds();
    if (cellCount(bounds.max.x - bounds.min.x) != m_width || cellCount(bounds.max.y - bounds.min.y) != m_height)
        resize(campus);
    mark(tiles, kGroundWeight, Ground);
    // Tree areas of the campus's playspaces; a playspace without an environment record has none.
    ZOEnvironmentDataManager& environments = ZOEnvironmentDataManager::instance();
    std::vector<const ZOEnvironmentData*> records;
    for (const std::string& id : campus.contentIds().playspaceIds)
        if (environments.hasConfig(id)) records.push_back(environments.getConfig(id));
    if (records.empty()) return;
    for (const Tile& tile : tiles) {
        Cell* cell = tileCell(tile);
        if (!cell) continue;
        const sg::Vec2 centre(cell->centreX, cell->centreY);
        if (std::any_of(records.begin(), records.end(), [&](const ZOEnvironmentData* e) { return e->isPointInTreeArea(centre); })) {
            cell->weight = kObstacleWeight;
            cell->kind = Obstacle;
        }
    }
}

}  // namespace Vrn
