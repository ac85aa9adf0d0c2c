#pragma once
// The campus's pathfinder: walking routes for characters over the campus's walk graph (between
// two positions, or to a building's nearest reachable entrance) and between two locators of a
// building. It owns the walk graph, built on first use from the campus, keeps it current from
// the campus's expansion marks and its placeable-listener hooks, and owns the two long-lived
// walk-graph searches. A found grid path becomes a short route: corners only, on roads offset
// into a lane, at obstacle edges pinned to tile corners.

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AStarSearch.h"
#include "ZOGraph.h"
#include "deco/PlaceableListener.h"
#include "math/Vec2.h"

namespace Vrn {

class Building;
class Campus;

// A point of a route in campus tile coordinates (x, y).
using VRNPoint = sg::Vec2;

class ZOPathfinder : public PlaceableListener {
public:
    using Tile = ZOGraph::Tile;
    using Route = std::vector<VRNPoint>;
    using Path = std::deque<ZOGraph::Node>;
    // The kind and weight of the walk-graph cell under a tile.
    struct TileMark {
        int32_t kind = ZOGraph::OffCampus;
        float cost = 0.0f;
    };
    // The cell kinds the campus's expansion marks set.
    static constexpr int32_t kWalkableDistrict = ZOGraph::Ground;
    static constexpr int32_t kClosedDistrict = ZOGraph::Obstacle;
    static constexpr int32_t kLocked = ZOGraph::OffCampus;

    explicit ZOPathfinder(Campus* campus);
    ~ZOPathfinder() override;

    // Routes. Each returns true when no path was found and the route is the straight line from
    // `from` to the fallback point.
    bool findPath(Route& route, const sg::Vec2& from, const sg::Vec2& to);
    bool findPathToBuilding(Route& route, const sg::Vec2& from, const Building& building, std::string& entrance);
    // Locator names from one locator of the building to the other; [from, to] without a path.
    void findPathInBuilding(std::vector<std::string>& names, const Building& building, const std::string& fromLocator,
                            const std::string& toLocator);
    // False when a leg of the route crosses a placeable costlier than 1 to walk over.
    bool isPathValid(const Route& route) const;

    // Expansion marks: locked or closed off (OffCampus 100), walkable ground (its tree areas
    // obstacles), not walkable (Obstacle 100).
    void markOffCampus(const std::set<Tile>& tiles);
    void markGround(const std::set<Tile>& tiles);
    void markObstacle(const std::set<Tile>& tiles);
    // The walk-graph cell under a tile; OffCampus at cost 0 outside the grid.
    TileMark markAt(int32_t x, int32_t y);

    // Placeable listener.
    void onPlaceableAdded(Placeable* placeable) override;
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override;
    void onPlaceableRemoved(Placeable* placeable) override;

    // Route building steps.
    static void smoothPath(Path& path);
    void appendWaypoints(Route& route, const Path& path) const;
    static sg::Vec2 laneCorner(const sg::Vec2& p, const sg::Vec2& c, const sg::Vec2& n);

    // The walk graph, built first when the pathfinder has a campus; a pathfinder without one
    // searches the graph as it was laid.
    ZOGraph& graph();
    Campus* campus() const { return m_campus; }

private:
    void ensureGraph();
    const ZOGraph::Cell& pathCell(const Path& path, std::size_t i, const char* name) const;

    bool m_graphBuilt = false;
    Campus* m_campus;
    ZOGraph m_graph;
    AStarSearch<ZOGraph> m_routeSearch;
    AStarMultiGoalSearch<ZOGraph> m_entranceSearch;
};

}  // namespace Vrn
