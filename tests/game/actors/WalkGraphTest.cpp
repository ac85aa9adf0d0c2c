// The walk graph: cells over the bounds, positions to cells, footprints stamped and cleared,
// expansion tiles, neighbours and the turn factor.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ZOGraph.h"
#include "deco/Placeable.h"

namespace ActorsTest {
namespace {

using Vrn::ZOGraph;

// A plain placeable at a tile with a footprint: an obstacle, road-like or of a traversal cost.
std::unique_ptr<Vrn::Placeable> placeable(float x, float y, float w, float h, float cost = 1.0e9f, bool road = false)
{
    auto p = std::make_unique<Vrn::Placeable>();
    p->setPositionAndFootprint(sg::Vec2(x, y), sg::Size(w, h));
    p->setTraversalCost(cost);
    p->setLikeRoad(road);
    return p;
}

std::unique_ptr<ZOGraph> grid(float w, float h, float minX = 0.0f, float minY = 0.0f)
{
    auto graph = std::make_unique<ZOGraph>();
    graph->build(sg::Vec2(minX, minY), sg::Vec2(minX + w, minY + h));
    return graph;
}

const ZOGraph::Cell& cell(const ZOGraph& graph, int x, int y) { return graph.cells()[std::size_t(y) * graph.width() + x]; }

TEST(WalkGraphTest, BuildLaysOffCampusCellsRowMajor)
{
    const auto graphHolder = grid(4, 3, -2.0f, 5.0f);
    const ZOGraph& graph = *graphHolder;
    ASSERT_EQ(graph.cells().size(), 12u);
    const ZOGraph::Cell& c = cell(graph, 3, 1);
    EXPECT_EQ(c.index, 7);
    EXPECT_FLOAT_EQ(c.centreX, 1.5f);
    EXPECT_FLOAT_EQ(c.centreY, 6.5f);
    EXPECT_EQ(c.kind, ZOGraph::OffCampus);
    EXPECT_FLOAT_EQ(c.weight, 50.0f);

    // Empty and inverted bounds give no cells; every position is outside.
    for (const auto& empty : {grid(0, 5), grid(-3, 5)}) {
        EXPECT_TRUE(empty->cells().empty());
        EXPECT_EQ(empty->cellIndexAt(sg::Vec2(0.0f, 0.0f)), -1);
    }
}

TEST(WalkGraphTest, PositionsToCells)
{
    const auto graphHolder = grid(4, 3, 10.0f, 20.0f);
    ZOGraph& graph = *graphHolder;
    struct Case {
        sg::Vec2 position;
        int32_t index;
    };
    const Case cases[] = {
        {{10.0f, 20.0f}, 0},    {{13.99f, 22.99f}, 11}, {{9.5f, 20.5f}, 0},  // just below minX truncates to 0
        {{9.0f, 20.0f}, -1},    {{14.0f, 20.0f}, -1},   {{10.0f, 23.0f}, -1},
        {{1.0e30f, 20.0f}, -1}, {{std::nanf(""), 20.0f}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graph.cellIndexAt(c.position), c.index) << c.position.x << "," << c.position.y;
        EXPECT_EQ(graph.nodeAt(c.position).index, c.index);
    }
    // A node counts its own cell's cost and always has kind Obstacle.
    graph.applyFootprint(*placeable(11, 21, 1, 1, 1.0f, true));
    const ZOGraph::Node node = graph.nodeAt(sg::Vec2(11.5f, 21.5f));
    EXPECT_FLOAT_EQ(node.g, 1.0f);
    EXPECT_EQ(node.kind, ZOGraph::Obstacle);
    EXPECT_EQ(node.steps, 1);
    EXPECT_EQ(graph.newNodeAt(sg::Vec2(0.0f, 0.0f)), nullptr);
    EXPECT_EQ(graph.nodeAt(sg::Vec2(0.0f, 0.0f)).index, -1);
}

TEST(WalkGraphTest, FootprintKindsAndWeights)
{
    struct Case {
        const char* what;
        float w, h, cost;
        bool road;
        int32_t kind;
        float weight;
    };
    const Case cases[] = {
        {"road", 2, 2, 1.0e9f, true, ZOGraph::Road, 1.0f},
        {"traversable", 2, 2, 4.5f, false, ZOGraph::Ground, 4.5f},
        {"one-tile obstacle", 1, 1, 1.0e9f, false, ZOGraph::Obstacle, 50.0f},
        {"thin obstacle", 3, 1, 1.0e9f, false, ZOGraph::Obstacle, 50.0f},
    };
    for (const Case& c : cases) {
        const auto graphHolder = grid(12, 12);
        ZOGraph& graph = *graphHolder;
        graph.applyFootprint(*placeable(5, 5, c.w, c.h, c.cost, c.road));
        EXPECT_EQ(cell(graph, 5, 5).kind, c.kind) << c.what;
        EXPECT_FLOAT_EQ(cell(graph, 5, 5).weight, c.weight) << c.what;
        float extra = 0.0f;
        for (const ZOGraph::Cell& each : graph.cells()) extra += each.extraCost;
        // Only obstacles with a diagonal of 3 or more get the penalty strip.
        EXPECT_FLOAT_EQ(extra, std::string(c.what) == "thin obstacle" ? 6.0f : 0.0f) << c.what;
    }
}

TEST(WalkGraphTest, ObstacleStampedWithEdgesAndPenaltyThenClearedExactly)
{
    const auto graphHolder = grid(12, 12);
    ZOGraph& graph = *graphHolder;
    const std::vector<ZOGraph::Cell> before = graph.cells();
    auto building = placeable(5, 5, 3, 3);
    graph.applyFootprint(*building);
    for (int y = 5; y <= 7; ++y) {
        for (int x = 5; x <= 7; ++x) {
            const bool edge = x == 5 || y == 7;
            EXPECT_EQ(cell(graph, x, y).kind, edge ? ZOGraph::FootprintEdge : ZOGraph::Obstacle) << x << "," << y;
            EXPECT_FLOAT_EQ(cell(graph, x, y).weight, edge ? 10.0f : 50.0f);
        }
    }
    EXPECT_FLOAT_EQ(cell(graph, 5, 7).cornerOffsetY, 1.0f);
    EXPECT_FLOAT_EQ(cell(graph, 5, 7).cornerOffsetX, 0.0f);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool strip = x >= 6 && x <= 8 && y >= 4 && y <= 6;
            EXPECT_FLOAT_EQ(cell(graph, x, y).extraCost, strip ? 2.0f : 0.0f) << x << "," << y;
        }

    graph.clearFootprint(5, 5, 3, 3);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 5 && x <= 7 && y >= 5 && y <= 7;
            EXPECT_EQ(cell(graph, x, y).kind, inside ? ZOGraph::Ground : before[std::size_t(y * 12 + x)].kind);
            EXPECT_FLOAT_EQ(cell(graph, x, y).weight, inside ? 3.0f : 50.0f);
            EXPECT_FLOAT_EQ(cell(graph, x, y).extraCost, 0.0f) << x << "," << y;
        }
}

TEST(WalkGraphTest, FootprintOnTheFarEdgeIsClearedAndOneCrossingItChangesNothing)
{
    const auto graphHolder = grid(8, 8);
    ZOGraph& graph = *graphHolder;
    // Far side exactly on the grid's far edge: stamped, and cleared again.
    graph.applyFootprint(*placeable(5, 5, 3, 3));
    EXPECT_EQ(cell(graph, 7, 7).kind, ZOGraph::FootprintEdge);
    graph.clearFootprint(5, 5, 3, 3);
    float extra = 0.0f;
    for (int y = 5; y < 8; ++y)
        for (int x = 5; x < 8; ++x) EXPECT_EQ(cell(graph, x, y).kind, ZOGraph::Ground) << x << "," << y;
    for (const ZOGraph::Cell& each : graph.cells()) extra += each.extraCost;
    EXPECT_FLOAT_EQ(extra, 0.0f);

    // Crossing the edge on either side: nothing is stamped or cleared.
    const auto otherHolder = grid(8, 8);
    ZOGraph& other = *otherHolder;
    const std::vector<ZOGraph::Cell> before = other.cells();
    for (const auto& p : {placeable(6, 6, 3, 3), placeable(-1, 2, 3, 3), placeable(2, 6, 2, 3, 1.0f, true)})
        other.applyFootprint(*p);
    other.clearFootprint(6, 6, 3, 3);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(other.cells()[i].kind, before[i].kind);
        EXPECT_FLOAT_EQ(other.cells()[i].extraCost, before[i].extraCost);
    }
}

TEST(WalkGraphTest, ExpansionMarksAndResizeKeepWhatTheBoundsShare)
{
    const auto graphHolder = grid(4, 4);
    ZOGraph& graph = *graphHolder;
    graph.markObstacle({{1, 1}, {9, 9}});
    graph.markOffCampus({{2, 2}, {-1, 0}});
    EXPECT_EQ(cell(graph, 1, 1).kind, ZOGraph::Obstacle);
    EXPECT_FLOAT_EQ(cell(graph, 1, 1).weight, 100.0f);
    EXPECT_EQ(cell(graph, 2, 2).kind, ZOGraph::OffCampus);
    EXPECT_FLOAT_EQ(cell(graph, 2, 2).weight, 100.0f);
    graph.applyFootprint(*placeable(0, 3, 1, 1, 1.0f, true));

    // Grow toward -x and +y: old tiles keep kind and weight, new ones are OffCampus 50.
    graph.resize(sg::Vec2(-2.0f, 0.0f), sg::Vec2(4.0f, 6.0f));
    ASSERT_EQ(graph.width(), 6u);
    ASSERT_EQ(graph.height(), 6u);
    EXPECT_EQ(cell(graph, 3, 1).kind, ZOGraph::Obstacle);
    EXPECT_FLOAT_EQ(cell(graph, 3, 1).weight, 100.0f);
    EXPECT_EQ(cell(graph, 2, 3).kind, ZOGraph::Road);
    EXPECT_EQ(cell(graph, 4, 2).kind, ZOGraph::OffCampus);
    EXPECT_FLOAT_EQ(cell(graph, 0, 0).weight, 50.0f);
    EXPECT_FLOAT_EQ(cell(graph, 2, 5).weight, 50.0f);
    EXPECT_FLOAT_EQ(cell(graph, 3, 5).centreX, 1.5f);
}

TEST(WalkGraphTest, NeighboursInOrderAndTheTurnFactor)
{
    const auto graphHolder = grid(3, 3);
    ZOGraph& graph = *graphHolder;
    graph.markObstacle({{2, 1}});
    ZOGraph::Node* centre = graph.newNodeAt(sg::Vec2(1.5f, 1.5f));
    std::vector<ZOGraph::Node*> next;
    graph.neighbours(*centre, next);
    ASSERT_EQ(next.size(), 4u);
    const int32_t order[] = {5, 3, 1, 7};  // +x, -x, -y, +y
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(next[i]->index, order[i]);
    EXPECT_FLOAT_EQ(next[0]->g, 50.0f + 100.0f);
    EXPECT_FLOAT_EQ(next[1]->g, 100.0f);
    std::vector<ZOGraph::Node*> corner;
    ZOGraph::Node* origin = graph.newNodeAt(sg::Vec2(0.0f, 0.0f));
    graph.neighbours(*origin, corner);
    EXPECT_EQ(corner.size(), 2u);

    // A turn multiplies the step's cost by 1.00001; going straight does not.
    ZOGraph::Node a, b, straight, turned;
    a.x = 0, a.y = 0, a.g = 1.0f;
    b.x = 1, b.y = 0, b.g = 2.0f, b.parent = &a, b.steps = 2;
    straight.x = 2, straight.y = 0, straight.g = 102.0f, straight.parent = &b;
    turned.x = 1, turned.y = 1, turned.g = 102.0f, turned.parent = &b;
    ZOGraph::Node goal;
    goal.x = 2, goal.y = 2;
    graph.goalDistance(straight, goal);
    graph.goalDistance(turned, goal);
    EXPECT_FLOAT_EQ(straight.g, 102.0f);
    EXPECT_EQ(turned.g, float(2.0 + 100.0 * 1.00001));
    EXPECT_FLOAT_EQ(turned.h, 2.0f);
    EXPECT_FLOAT_EQ(turned.f, turned.g + 2.0f);
    EXPECT_EQ(turned.steps, 3);
    // An empty goal set leaves h at the largest float.
    ZOGraph::Node lone = straight;
    graph.goalDistance(lone, std::vector<ZOGraph::Node>{});
    EXPECT_EQ(lone.h, std::numeric_limits<float>::max());

    for (ZOGraph::Node* node : next) graph.nodeStore().release(node);
    for (ZOGraph::Node* node : corner) graph.nodeStore().release(node);
    graph.nodeStore().release(centre);
    graph.nodeStore().release(origin);
}

}  // namespace
}  // namespace ActorsTest
