// The pathfinder over a laid walk graph: routes along roads with lane corners, roads leaving the
// open set first, fewer turns among equal costs, the straight fallbacks, and the placeable hooks.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "PlaceableInfo.h"
#include "ZOPathfinder.h"
#include "ZOPlaceable.h"
#include "deco/Placeable.h"

namespace ActorsTest {
namespace {

using Vrn::ZOGraph;
using Vrn::ZOPathfinder;
using Route = ZOPathfinder::Route;

std::unique_ptr<Vrn::Placeable> footprint(float x, float y, float w, float h, float cost, bool road = false)
{
    auto p = std::make_unique<Vrn::Placeable>();
    p->setPositionAndFootprint(sg::Vec2(x, y), sg::Size(w, h));
    p->setTraversalCost(cost);
    p->setLikeRoad(road);
    return p;
}

// A placeable whose record says "walkable".
class WalkablePlaceable : public Vrn::ZOPlaceable {
public:
    WalkablePlaceable(float x, float y, float w, float h)
    {
        m_info = std::make_shared<Vrn::PlaceableInfo>();
        m_info->walkable = true;
        setPositionAndFootprint(sg::Vec2(x, y), sg::Size(w, h));
    }
};

// A pathfinder without a campus over a w x h grid of ground at the given cost, with road tiles.
class PathfinderTest : public ::testing::Test {
protected:
    void lay(float w, float h, float groundCost, const std::vector<std::pair<int, int>>& roads)
    {
        ZOGraph& graph = finder.graph();
        graph.build(sg::Vec2(0.0f, 0.0f), sg::Vec2(w, h));
        graph.applyFootprint(*footprint(0, 0, w, h, groundCost));
        for (const auto& [x, y] : roads) graph.applyFootprint(*footprint(float(x), float(y), 1, 1, 1.0f, true));
    }
    const ZOGraph::Cell& cell(int x, int y) { return finder.graph().cells()[std::size_t(y) * finder.graph().width() + x]; }

    static void expectRoute(const Route& route, const std::vector<sg::Vec2>& expected)
    {
        ASSERT_EQ(route.size(), expected.size());
        for (std::size_t i = 0; i < route.size(); ++i) {
            EXPECT_NEAR(route[i].x, expected[i].x, 1e-5f) << "point " << i;
            EXPECT_NEAR(route[i].y, expected[i].y, 1e-5f) << "point " << i;
        }
    }

    ZOPathfinder finder{nullptr};
};

TEST_F(PathfinderTest, StraightRoadEndsWithTheApproachPoint)
{
    lay(8, 5, 3.0f, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}});
    Route route;
    EXPECT_FALSE(finder.findPath(route, sg::Vec2(1.5f, 2.5f), sg::Vec2(5.5f, 2.5f)));
    // 0.8 of the way from the first to the last tile centre, a quarter tile into the lane.
    expectRoute(route, {{1.5f, 2.5f}, {4.95f, 2.75f}, {5.5f, 2.5f}});
}

TEST_F(PathfinderTest, RoadTurnsGiveLaneCorners)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> roads;
        sg::Vec2 to;
        sg::Vec2 corner;
    };
    const Case cases[] = {
        {"left turn", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}, {4.5f, 5.5f}, {4.25f, 2.75f}},
        {"right turn", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 1}, {4, 0}}, {4.5f, 0.5f}, {4.75f, 2.75f}},
    };
    for (const Case& c : cases) {
        lay(8, 7, 3.0f, c.roads);
        Route route;
        EXPECT_FALSE(finder.findPath(route, sg::Vec2(1.5f, 2.5f), c.to)) << c.what;
        ASSERT_EQ(route.size(), 4u) << c.what;
        EXPECT_NEAR(route[1].x, c.corner.x, 1e-5f) << c.what;
        EXPECT_NEAR(route[1].y, c.corner.y, 1e-5f) << c.what;
    }
    // The last leg of the left turn: 0.8 along from the corner tile, a quarter tile into the lane.
    Route route;
    lay(8, 7, 3.0f, cases[0].roads);
    finder.findPath(route, sg::Vec2(1.5f, 2.5f), sg::Vec2(4.5f, 5.5f));
    expectRoute(route, {{1.5f, 2.5f}, {4.25f, 2.75f}, {4.25f, 4.65f}, {4.5f, 5.5f}});
}

TEST_F(PathfinderTest, LaneCornerTable)
{
    struct Case {
        sg::Vec2 p, c, n, expected;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {1, 1}, {0.75f, 0.25f}},   // +x, left turn
        {{0, 0}, {1, 0}, {2, 0}, {1.25f, 0.25f}},   // +x, on
        {{2, 0}, {1, 0}, {1, 1}, {0.75f, -0.25f}},  // -x
        {{0, 0}, {0, 1}, {1, 1}, {-0.25f, 1.25f}},  // +y, N to +x
        {{0, 2}, {0, 1}, {-1, 1}, {0.25f, 0.75f}},  // -y
        {{1, 1}, {1, 1}, {2, 1}, {1.5f, 1.5f}},     // no move
        {{0, 0}, {1, 1}, {2, 1}, {0.75f, 1.25f}},   // both axes: the y rule
    };
    for (const Case& c : cases) {
        const sg::Vec2 got = ZOPathfinder::laneCorner(c.p, c.c, c.n);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.c.x << "," << c.c.y;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.c.x << "," << c.c.y;
    }
}

TEST_F(PathfinderTest, RoadTilesLeaveTheOpenSetFirstAndACheaperRoadDetourWins)
{
    // Ground 3: the road loop below costs less than the straight way over ground.
    const std::vector<std::pair<int, int>> loop = {{1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {5, 2}, {6, 3}};
    lay(9, 5, 3.0f, loop);
    Route route;
    EXPECT_FALSE(finder.findPath(route, sg::Vec2(1.5f, 1.5f), sg::Vec2(5.5f, 1.5f)));
    EXPECT_GT(route.size(), 3u);
    for (std::size_t i = 1; i + 1 < route.size(); ++i) EXPECT_GT(route[i].y, 2.0f) << "waypoint " << i;

    // Every road tile reachable over roads closes before any other tile but the start, even
    // the dead end at (6, 3).
    const std::vector<ZOGraph::Node*>& closed = finder.graph().nodeStore().closedList;
    ASSERT_GT(closed.size(), loop.size() + 1);
    for (std::size_t i = 1; i <= loop.size(); ++i) EXPECT_EQ(closed[i]->kind, ZOGraph::Road) << "closed " << i;

    // On cheap ground the straight way wins even so: the road only leads the search.
    lay(9, 5, 1.5f, loop);
    route.clear();
    finder.findPath(route, sg::Vec2(1.5f, 1.5f), sg::Vec2(5.5f, 1.5f));
    expectRoute(route, {{1.5f, 1.5f}, {5.5f, 1.5f}});
}

TEST_F(PathfinderTest, FewerTurnsAmongEqualCosts)
{
    lay(6, 6, 3.0f, {});
    Route route;
    EXPECT_FALSE(finder.findPath(route, sg::Vec2(0.5f, 0.5f), sg::Vec2(3.5f, 3.5f)));
    // One corner: out along one axis, then along the other.
    ASSERT_EQ(route.size(), 3u);
    const bool xFirst = route[1].x == 3.5f && route[1].y == 0.5f;
    const bool yFirst = route[1].x == 0.5f && route[1].y == 3.5f;
    EXPECT_TRUE(xFirst || yFirst) << route[1].x << "," << route[1].y;
}

TEST_F(PathfinderTest, StraightFallbacks)
{
    lay(6, 6, 3.0f, {});
    struct Case {
        const char* what;
        sg::Vec2 from, to;
        bool noPath;
    };
    const Case cases[] = {
        {"same tile", {2.2f, 2.2f}, {2.8f, 2.9f}, false},
        {"start outside", {-3.0f, 2.0f}, {2.5f, 2.5f}, true},
        {"goal outside", {2.5f, 2.5f}, {9.0f, 9.0f}, true},
    };
    for (const Case& c : cases) {
        Route route;
        EXPECT_EQ(finder.findPath(route, c.from, c.to), c.noPath) << c.what;
        expectRoute(route, {c.from, c.to});
    }
}

TEST_F(PathfinderTest, QuarterTurnMoveClearsTheOldFootprintSwapped)
{
    lay(12, 12, 3.0f, {});
    auto block = footprint(2, 2, 3, 1, 1.0e9f);
    finder.onPlaceableAdded(block.get());
    EXPECT_EQ(cell(4, 2).kind, ZOGraph::Obstacle);
    block->setPositionAndAngle(sg::Vec2(6, 6), 90.0f);
    finder.onPlaceableMoved(block.get(), sg::Vec2(2, 2), 0.0f);
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(cell(x, 2).kind, ZOGraph::Ground) << x;
    for (int y = 6; y <= 8; ++y) EXPECT_EQ(cell(6, y).kind, ZOGraph::Obstacle) << y;
    EXPECT_EQ(cell(7, 6).kind, ZOGraph::Ground);
    finder.onPlaceableRemoved(block.get());
    for (int y = 6; y <= 8; ++y) EXPECT_EQ(cell(6, y).kind, ZOGraph::Ground) << y;
    float extra = 0.0f;
    for (const ZOGraph::Cell& each : finder.graph().cells()) extra += each.extraCost;
    EXPECT_FLOAT_EQ(extra, 0.0f);
}

TEST_F(PathfinderTest, WalkablePlaceablesNeverChangeTheGraph)
{
    lay(8, 8, 3.0f, {{1, 1}});
    finder.graph().applyFootprint(*footprint(3, 3, 3, 3, 1.0e9f));
    const std::vector<ZOGraph::Cell> before = finder.graph().cells();
    WalkablePlaceable lawn(3, 3, 3, 3);
    finder.onPlaceableAdded(&lawn);
    finder.onPlaceableMoved(&lawn, sg::Vec2(1, 1), 0.0f);
    finder.onPlaceableRemoved(&lawn);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(finder.graph().cells()[i].kind, before[i].kind) << i;
        EXPECT_FLOAT_EQ(finder.graph().cells()[i].weight, before[i].weight) << i;
        EXPECT_FLOAT_EQ(finder.graph().cells()[i].extraCost, before[i].extraCost) << i;
    }
}

TEST_F(PathfinderTest, SmoothingKeepsCornersAndTheNodeBeforeAnObstacleEdge)
{
    const auto path = [](std::vector<std::tuple<int, int, int32_t>> points) {
        ZOPathfinder::Path out;
        for (const auto& [x, y, kind] : points) {
            ZOGraph::Node node;
            node.x = uint16_t(x);
            node.y = uint16_t(y);
            node.kind = kind;
            out.push_back(node);
        }
        return out;
    };
    const int32_t g = ZOGraph::Ground, e = ZOGraph::FootprintEdge;
    struct Case {
        const char* what;
        ZOPathfinder::Path in;
        std::vector<std::pair<int, int>> kept;
    };
    const Case cases[] = {
        {"straight", path({{0, 0, g}, {1, 0, g}, {2, 0, g}, {3, 0, g}}), {{0, 0}, {3, 0}}},
        {"one corner", path({{0, 0, g}, {1, 0, g}, {1, 1, g}, {1, 2, g}}), {{0, 0}, {1, 0}, {1, 2}}},
        {"before an edge", path({{0, 0, g}, {1, 0, g}, {2, 0, e}, {3, 0, g}}), {{0, 0}, {1, 0}, {3, 0}}},
        {"two nodes", path({{0, 0, g}, {1, 0, g}}), {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        ZOPathfinder::Path smoothed = c.in;
        ZOPathfinder::smoothPath(smoothed);
        ASSERT_EQ(smoothed.size(), c.kept.size()) << c.what;
        for (std::size_t i = 0; i < smoothed.size(); ++i) {
            EXPECT_EQ(smoothed[i].x, c.kept[i].first) << c.what << " " << i;
            EXPECT_EQ(smoothed[i].y, c.kept[i].second) << c.what << " " << i;
        }
    }
}

}  // namespace
}  // namespace ActorsTest
