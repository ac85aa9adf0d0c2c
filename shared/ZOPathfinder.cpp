#include "ZOPathfinder.h"

#include <cmath>
#include <map>

#include "Building.h"
#include "BuildingInfo.h"
#include "Campus.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceable.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"

namespace Vrn {

namespace {

sg::Vec2 centreOf(const ZOGraph::Cell& cell) { return {cell.centreX, cell.centreY}; }

// The tile point of a building locator: its offset added to the building's position, the axes
// exchanged for a quarter-turned building.
sg::Vec2 locatorTile(const Building& building, const std::string& name)
{
    const sg::Vec3 at = building.locatorPosition(name);
    return sg::Vec2(at.x, at.z);
}

bool isWalkablePlaceable(const Placeable& placeable)
{
    const auto* zo = dynamic_cast<const ZOPlaceable*>(&placeable);
    return zo && zo->isWalkable();
}

// Placeables of the campus model stamp only inside its districts; others always do.
bool isInDistrict(const Placeable& placeable)
{
    const auto* zo = dynamic_cast<const ZOPlaceable*>(&placeable);
    if (!zo) return true;
    return zo->campus() && zo->isInCampusDistrict();
}

}  // namespace

ZOPathfinder::ZOPathfinder(Campus* campus)
    : m_campus(campus),
      m_routeSearch(&m_graph, &m_graph.nodeStore()),
      m_entranceSearch(&m_graph, &m_graph.nodeStore())
{
}

ZOPathfinder::~ZOPathfinder() = default;

void ZOPathfinder::ensureGraph()
{
    if (m_graphBuilt) return;
    if (m_campus) m_graph.build(*m_campus);
    m_graphBuilt = true;
}

ZOGraph& ZOPathfinder::graph()
{
    ensureGraph();
    return m_graph;
}

const ZOGraph::Cell& ZOPathfinder::pathCell(const Path& path, std::size_t i, const char* name) const
{
    const ZOGraph::Node& node = checkedAt(path, i, "pathToGoal", name, __FILE__, __LINE__);
    const ZOGraph::Cell* cell = m_graph.cellAt(node.index);
    if (!cell) VRN_INVALID_KEY("mGraph", "index", std::to_string(node.index));
    return *cell;
}

// --- Routes --------------------------------------------------------------------------------

bool ZOPathfinder::findPath(Route& route, const sg::Vec2& from, const sg::Vec2& to)
{
    ensureGraph();
    ZOGraph::Node* start = m_graph.newNodeAt(from);
    const ZOGraph::Node goal = m_graph.nodeAt(to);
    if (!m_routeSearch.run(start, goal)) {
        route.insert(route.begin(), to);
        route.insert(route.begin(), from);
        return true;
    }
    Path path = m_routeSearch.pathToGoal;
    smoothPath(path);
    route.insert(route.begin(), from);
    appendWaypoints(route, path);
    const ZOGraph::Cell& last = pathCell(path, path.size() - 1, "size-1");
    if (path.size() >= 2 && last.kind == ZOGraph::Road) {
        const ZOGraph::Cell& before = pathCell(path, path.size() - 2, "size-2");
        const sg::Vec2 q = centreOf(before);
        const sg::Vec2 p = q + (centreOf(last) - q) * 0.8f;
        route.push_back(laneCorner(q, p, centreOf(last)));
    }
    route.push_back(to);
    return false;
}

bool ZOPathfinder::findPathToBuilding(Route& route, const sg::Vec2& from, const Building& building, std::string& entrance)
{
    ensureGraph();
    std::vector<ZOGraph::Node> goals;
    std::map<int32_t, std::string> names;
    const BuildingInfo* info = building.getBuildingInfo();
    if (info) {
        for (const std::string& name : info->m_perimeterEdgePoints) {
            const sg::Vec2 position = locatorTile(building, name);
            const int32_t index = m_graph.cellIndexAt(position);
            if (index < 0) continue;
            goals.push_back(m_graph.nodeAt(position));
            names[index] = name;
        }
    }
    ZOGraph::Node* start = m_graph.newNodeAt(from);
    if (m_entranceSearch.run(start, goals)) {
        Path path = m_entranceSearch.pathToGoal;
        entrance = names[path.back().index];
        const sg::Vec2 target = locatorTile(building, entrance);
        smoothPath(path);
        route.insert(route.begin(), from);
        appendWaypoints(route, path);
        route.push_back(target);
        return false;
    }
    if (!names.empty()) {
        entrance = names.begin()->second;
        route.insert(route.begin(), locatorTile(building, entrance));
    } else {
        entrance.clear();
        route.insert(route.begin(), building.getPosition());
    }
    route.insert(route.begin(), from);
    return true;
}

void ZOPathfinder::findPathInBuilding(std::vector<std::string>& names, const Building&, const std::string& fromLocator,
                                      const std::string& toLocator)
{
    // Buildings have no locator graph yet: the route goes straight between the two locators.
    names.clear();
    names.push_back(fromLocator);
    names.push_back(toLocator);
}

bool ZOPathfinder::isPathValid(const Route& route) const
{
    if (!m_campus) return true;
    const ZOFloorPlan& plan = m_campus->floorPlan();
    for (std::size_t i = 1; i < route.size(); ++i)
        if (plan.firstObstacleOnSegment(route[i - 1], route[i])) return false;
    return true;
}

// --- Route building ------------------------------------------------------------------------

void ZOPathfinder::smoothPath(Path& path)
{
    if (path.size() < 3) return;
    std::size_t i = 1;
    ZOGraph::Node prev = path[0];
    while (i < path.size() - 1) {
        const ZOGraph::Node& cur = path[i];
        const ZOGraph::Node& next = path[i + 1];
        const bool straight = (prev.x == cur.x && cur.x == next.x) || (prev.y == cur.y && cur.y == next.y);
        if (straight && next.kind != ZOGraph::FootprintEdge) {
            path.erase(path.begin() + std::ptrdiff_t(i));
        } else {
            prev = cur;
            ++i;
        }
    }
}

void ZOPathfinder::appendWaypoints(Route& route, const Path& path) const
{
    if (path.size() < 3) return;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const ZOGraph::Cell& p = pathCell(path, i - 1, "i-1");
        const ZOGraph::Cell& c = pathCell(path, i, "i");
        const ZOGraph::Cell& n = pathCell(path, i + 1, "i+1");
        if (c.kind == ZOGraph::Road)
            route.push_back(laneCorner(centreOf(p), centreOf(c), centreOf(n)));
        else if (c.kind == ZOGraph::FootprintEdge)
            route.emplace_back(std::floor(c.centreX) + c.cornerOffsetX, std::floor(c.centreY) + c.cornerOffsetY);
        else
            route.push_back(centreOf(c));
    }
}

sg::Vec2 ZOPathfinder::laneCorner(const sg::Vec2& p, const sg::Vec2& c, const sg::Vec2& n)
{
    float dx = 0.5f, dy = 0.5f;
    if (p.y != c.y) {
        // Along y (this rule also decides a move that changes both axes).
        const bool up = c.y > p.y;
        dx = up ? -0.25f : 0.25f;
        dy = n.x > c.x ? 0.25f : -0.25f;
    } else if (p.x != c.x) {
        dx = n.y > c.y ? -0.25f : 0.25f;
        dy = c.x > p.x ? 0.25f : -0.25f;
    }
    return c + sg::Vec2(dx, dy);
}

// --- Expansion marks -----------------------------------------------------------------------

void ZOPathfinder::markOffCampus(const std::set<Tile>& tiles)
{
    ensureGraph();
    m_graph.markOffCampus(tiles);
}

void ZOPathfinder::markGround(const std::set<Tile>& tiles)
{
    ensureGraph();
    if (m_campus) m_graph.markGround(*m_campus, tiles);
}

void ZOPathfinder::markObstacle(const std::set<Tile>& tiles)
{
    ensureGraph();
    m_graph.markObstacle(tiles);
}

ZOPathfinder::TileMark ZOPathfinder::markAt(int32_t x, int32_t y)
{
    ensureGraph();
    const ZOGraph::Cell* cell = m_graph.cellAt(m_graph.cellIndexAt(sg::Vec2(float(x), float(y))));
    return cell ? TileMark{cell->kind, cell->weight} : TileMark{};
}

// --- Placeable hooks -----------------------------------------------------------------------

void ZOPathfinder::onPlaceableAdded(Placeable* placeable)
{
    if (!placeable) return;
    ensureGraph();
    if (isInDistrict(*placeable) && !isWalkablePlaceable(*placeable)) m_graph.applyFootprint(*placeable);
}

void ZOPathfinder::onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle)
{
    if (!placeable || isWalkablePlaceable(*placeable)) return;
    ensureGraph();
    const sg::Size size = placeable->getRotatedFootprint();
    const bool turned = placeable->getAngle() != oldAngle;
    const float w = turned ? size.height : size.width;
    const float h = turned ? size.width : size.height;
    m_graph.clearFootprint(oldPosition.x, oldPosition.y, w, h);
    m_graph.applyFootprint(*placeable);
}

void ZOPathfinder::onPlaceableRemoved(Placeable* placeable)
{
    if (!placeable || isWalkablePlaceable(*placeable)) return;
    ensureGraph();
    const sg::Vec2 p = placeable->getPosition();
    const sg::Size size = placeable->getRotatedFootprint();
    m_graph.clearFootprint(p.x, p.y, size.width, size.height);
}

}  // namespace Vrn
