#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/Scene/VRNPolygon.h"

using Vrn::VRNPolygon;

namespace {

const VRNPolygon& unitSquare()
{
    static const VRNPolygon square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return square;
}

}  // namespace

TEST(VRNPolygonTest, InsideTestOfTheUnitSquare)
{
    struct Case {
        sg::Vec2 point;
        bool withEdges;
        bool withoutEdges;
    };
    const std::vector<Case> cases{
        {{0.5f, 0.5f}, true, true},
        {{1.5f, 0.5f}, false, false},
        {{-0.5f, 0.5f}, false, false},
        {{0.5f, 1.5f}, false, false},
        {{1.0f, 0.5f}, true, false},        // on the right edge
        {{0.5f, 0.0f}, true, false},        // on the bottom edge
        {{0.0f, 0.0f}, true, false},        // a vertex
        {{1.0f, 1.0f}, true, false},
        {{0.5f, 0.00005f}, true, true},     // an axis-parallel edge's box has no depth
        {{0.99995f, 0.5f}, true, true},
        {{1.00005f, 1.5f}, false, false},   // near the edge's line but outside its box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(unitSquare().containsPoint(c.point, true), c.withEdges);
        EXPECT_EQ(unitSquare().containsPoint(c.point, false), c.withoutEdges);
    }
}

TEST(VRNPolygonTest, EmptyPolygonContainsNothing)
{
    const VRNPolygon empty({});
    EXPECT_FALSE(empty.containsPoint(sg::Vec2(0, 0), true));
    EXPECT_FALSE(empty.containsPoint(sg::Vec2(0, 0), false));
    EXPECT_THROW(empty.randomPointInside(), std::runtime_error);
}

TEST(VRNPolygonTest, VertexAtThePointsHeightCountsOnce)
{
    // A diamond: the horizontal line through (0, 0) passes through the vertices (-1, 0) and (1, 0).
    const VRNPolygon diamond({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    EXPECT_TRUE(diamond.containsPoint(sg::Vec2(0.0f, 0.0f), false));
    EXPECT_TRUE(diamond.containsPoint(sg::Vec2(0.5f, 0.0f), false));
    EXPECT_FALSE(diamond.containsPoint(sg::Vec2(2.0f, 0.0f), false));
    EXPECT_FALSE(diamond.containsPoint(sg::Vec2(-2.0f, 0.0f), false));
    // A concave shape whose lower vertex (2, 1) lies on the point's line, left of it.
    const VRNPolygon notch({{0, 0}, {4, 0}, {4, 2}, {3, 2}, {2, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(notch.containsPoint(sg::Vec2(3.5f, 1.0f), false));
    EXPECT_TRUE(notch.containsPoint(sg::Vec2(1.0f, 1.0f), false));
    EXPECT_FALSE(notch.containsPoint(sg::Vec2(2.0f, 1.5f), false));
    EXPECT_FALSE(notch.containsPoint(sg::Vec2(5.0f, 1.0f), false));
}

TEST(VRNPolygonTest, PointsOnASlantedEdgeFollowTheEdgeArgument)
{
    // 2.7 + 0.3 is not exactly 3 in floats; the point still counts as on the border.
    const VRNPolygon triangle({{0, 0}, {3, 0}, {0, 3}});
    EXPECT_TRUE(triangle.containsPoint(sg::Vec2(2.7f, 0.3f), true));
    EXPECT_FALSE(triangle.containsPoint(sg::Vec2(2.7f, 0.3f), false));
    EXPECT_TRUE(triangle.containsPoint(sg::Vec2(1.0f, 1.0f), false));
    // Within 1e-4 of the slanted edge (along y) and inside its box: on the border.
    EXPECT_FALSE(triangle.containsPoint(sg::Vec2(1.5f, 1.49995f), false));
    EXPECT_TRUE(triangle.containsPoint(sg::Vec2(1.5f, 1.49995f), true));
    EXPECT_FALSE(triangle.containsPoint(sg::Vec2(1.5f, 1.50005f), false));
    EXPECT_TRUE(triangle.containsPoint(sg::Vec2(1.5f, 1.50005f), true));
    EXPECT_TRUE(triangle.containsPoint(sg::Vec2(1.5f, 1.4997f), false));
    EXPECT_FALSE(triangle.containsPoint(sg::Vec2(1.5f, 1.5003f), true));
    EXPECT_FALSE(triangle.containsPoint(sg::Vec2(1.6f, 1.6f), true));
}

TEST(VRNPolygonTest, RandomPointsLieInside)
{
    const VRNPolygon triangle({{0, 0}, {10, 0}, {0, 10}});
    for (int i = 0; i < 200; ++i) {
        const sg::Vec2 p = triangle.randomPointInside();
        EXPECT_TRUE(triangle.containsPoint(p, true)) << p.x << "," << p.y;
    }
    // Nothing inside but a line: the polygon's own points are still on its border.
    const VRNPolygon line({{0, 0}, {5, 5}, {10, 10}});
    EXPECT_TRUE(line.containsPoint(line.randomPointInside(), true));
}

TEST(VRNPolygonTest, NearestBoundaryPointOfTheUnitSquare)
{
    struct Case {
        sg::Vec2 point;
        sg::Vec2 expected;
    };
    const std::vector<Case> cases{
        {{0.5f, -1.0f}, {0.5f, 0.0f}},
        {{2.0f, 2.0f}, {1.0f, 1.0f}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}},   // inside: unchanged
        {{3.0f, 0.25f}, {1.0f, 0.25f}},
        {{-1.0f, -1.0f}, {0.0f, 0.0f}},
        {{0.25f, 4.0f}, {0.25f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        const sg::Vec2 r = unitSquare().nearestBoundaryPoint(c.point);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
    }
}

TEST(VRNPolygonTest, RepeatedVertexDoesNotHideACorner)
{
    const VRNPolygon square({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    const sg::Vec2 corner = square.nearestBoundaryPoint(sg::Vec2(2.0f, -1.0f));
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
    const sg::Vec2 origin = square.nearestBoundaryPoint(sg::Vec2(-1.0f, -1.0f));
    EXPECT_FLOAT_EQ(origin.x, 0.0f);
    EXPECT_FLOAT_EQ(origin.y, 0.0f);
    EXPECT_FALSE(std::isnan(square.nearestBoundaryPoint(sg::Vec2(0.5f, -3.0f)).x));
}
