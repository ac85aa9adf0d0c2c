#pragma once
// The campus's walk graph: one cell per campus tile over the campus's grid bounds, each with a
// kind, the weight of entering it and an extra cost, joined to its four direct neighbours. It
// owns its cells and the node store its searches draw nodes from. Placeable footprints and
// expansion tiles change cells in place; the pathfinder owns one graph and runs its searches
// over it.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "AStarNodeStore.h"
#include "math/Vec2.h"

namespace Vrn {

class Campus;
class Placeable;

class ZOGraph {
public:
    enum CellKind : int32_t { Road = 0, Ground = 1, FootprintEdge = 2, Obstacle = 3, OffCampus = 4 };

    struct Cell {
        uint16_t x = 0;
        uint16_t y = 0;
        float centreX = 0.0f;
        float centreY = 0.0f;
        int32_t index = 0;
        float weight = 50.0f;
        float extraCost = 0.0f;
        float cornerOffsetX = 0.0f;
        float cornerOffsetY = 0.0f;
        int32_t kind = OffCampus;
    };
    // A search node; steps counts the nodes from the start up to and including this one.
    struct Node {
        uint16_t x = 0;
        uint16_t y = 0;
        int32_t index = -1;
        int32_t steps = 1;
        float f = 0.0f;
        float g = 0.0f;
        float h = 0.0f;
        Node* parent = nullptr;
        int32_t kind = Obstacle;
    };
    using NodeStore = AStarNodeStore<Node>;
    using Tile = std::pair<int32_t, int32_t>;
    using TileSet = std::set<Tile>;

    // Weights by kind.
    static constexpr float kRoadWeight = 1.0f;
    static constexpr float kGroundWeight = 3.0f;
    static constexpr float kEdgeWeight = 10.0f;
    static constexpr float kObstacleWeight = 50.0f;
    static constexpr float kClosedWeight = 100.0f;

    ZOGraph() = default;

    // Building: every cell OffCampus at weight 50 over the campus's tile bounds, or given ones.
    void build(const Campus& campus);
    void build(const sg::Vec2& min, const sg::Vec2& max);
    // New cells for new bounds, keeping weight, extra cost and kind of the tiles both share.
    void resize(const Campus& campus);
    void resize(const sg::Vec2& min, const sg::Vec2& max);

    // Cells.
    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    sg::Vec2 minCorner() const { return {m_minX, m_minY}; }
    const std::vector<Cell>& cells() const { return m_graph; }
    // The cell index under a position; -1 outside.
    int32_t cellIndexAt(const sg::Vec2& position) const;
    // The cell of an index; null outside.
    const Cell* cellAt(int32_t index) const;

    // Search nodes.
    // A node for the cell under the position, owned by the caller until a search takes it; null outside.
    Node* newNodeAt(const sg::Vec2& position);
    // The same by value; outside: index -1.
    Node nodeAt(const sg::Vec2& position) const;
    static bool isValid(const Node* node) { return node && node->index != -1; }
    void neighbours(const Node& node, std::vector<Node*>& out);
    Node* allocateNode();
    NodeStore& nodeStore() { return m_store; }
    // Turn penalty, then h (Manhattan distance to the goal, or the nearest of the goals), f and steps.
    void goalDistance(Node& node, const Node& goal) const;
    void goalDistance(Node& node, const std::vector<Node>& goals) const;
    // Open-heap order: every Road node before any other, then lower f, then more steps.
    static bool ranksBehind(const Node& a, const Node& b);

    // Placeable footprints.
    void applyFootprint(const Placeable& placeable);
    void clearFootprint(float x, float y, float w, float h);
    void addEdgePenalty(const sg::Vec2& lo, const sg::Vec2& hi, float delta);

    // Expansion tiles; tiles outside the grid are skipped.
    void markOffCampus(const TileSet& tiles);
    // Resizes first when the campus's bounds changed size; tree areas of the campus become obstacles.
    void markGround(const Campus& campus, const TileSet& tiles);
    void markObstacle(const TileSet& tiles);

private:
    static constexpr float kCellSize = 1.0f;

    void setBounds(const sg::Vec2& min, const sg::Vec2& max);
    Cell makeCell(uint32_t x, uint32_t y) const;
    // Column and row under a position; false outside.
    bool columnRowAt(const sg::Vec2& position, uint32_t& column, uint32_t& row) const;
    Cell* tileCell(const Tile& tile);
    Node fillNode(uint32_t column, uint32_t row) const;
    void applyTurnPenalty(Node& node) const;
    void mark(const TileSet& tiles, float weight, int32_t kind);

    float m_minX = 0.0f;
    float m_minY = 0.0f;
    float m_maxX = 0.0f;
    float m_maxY = 0.0f;
    std::vector<Cell> m_graph;
    NodeStore m_store;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

}  // namespace Vrn
