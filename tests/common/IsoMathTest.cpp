#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "2d/Camera.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "common/Scene/IsoMath.h"
#include "math/AABB.h"
#include "math/Ray.h"

using namespace Vrn;

namespace {

int gameTileSize()
{
    return 200;
}

void expectVec2Near(const sg::Vec2& v, float x, float y, float tolerance = 1e-3f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
}

void expectVec3Near(const sg::Vec3& v, float x, float y, float z, float tolerance = 1e-3f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

class IsoMathTest : public ::testing::Test {
protected:
    IsoMathTest() { IsoMath::setTileSizeSource(&gameTileSize); }
};

// A running director window and a perspective camera above the ground looking at the origin.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest()
    {
        director = sg::Director::getInstance();
        savedWindow = director->getWindowSize();
        director->setWindowSize(sg::Size(480.0f, 320.0f));
        camera = new sg::Camera();
        camera->autorelease();
        camera->initPerspective(60.0f, 480.0f / 320.0f, 1.0f, 2000.0f);
        camera->setPosition3D(sg::Vec3(0.0f, 300.0f, 400.0f));
        camera->lookAtPoint(sg::Vec3(0.0f, 0.0f, 0.0f), sg::Vec3(0.0f, 1.0f, 0.0f));
    }
    ~ScreenTest() override
    {
        director->setWindowSize(savedWindow);
        sg::ReleasePoolStack::getInstance()->topPool()->drain();
    }

    sg::Director* director;
    sg::Size savedWindow;
    sg::Camera* camera;
};

sg::Node* makeNode()
{
    sg::Node* node = sg::Node::make();
    return node;
}

}  // namespace

TEST_F(IsoMathTest, TileAndWorldConvertBothWays)
{
    expectVec2Near(IsoMath::tileToWorld(0.0f, 0.0f), 0.0f, 0.0f);
    expectVec2Near(IsoMath::tileToWorld(sg::Vec2(1.0f, 1.0f)), 0.0f, -282.84f, 0.01f);
    expectVec2Near(IsoMath::tileToWorld(1.0f, 0.0f), 141.42f, -141.42f, 0.01f);
    expectVec2Near(IsoMath::tileToWorld(0.0f, 1.0f), -141.42f, -141.42f, 0.01f);

    expectVec2Near(IsoMath::worldToTile(IsoMath::tileToWorld(3.5f, -2.0f)), 3.5f, -2.0f);
    expectVec2Near(IsoMath::worldToTile(141.42136f, -141.42136f), 1.0f, 0.0f);
}

TEST_F(IsoMathTest, Vec3TileIgnoresHeightAndFlipsZ)
{
    const sg::Vec2 expected = IsoMath::worldToTile(120.0f, 75.0f);
    for (float height : {0.0f, 33.0f, -500.0f}) {
        const sg::Vec2 tile = IsoMath::worldVec3ToTile(sg::Vec3(120.0f, height, -75.0f));
        EXPECT_FLOAT_EQ(tile.x, expected.x);
        EXPECT_FLOAT_EQ(tile.y, expected.y);
    }
}

TEST(IsoMathVectorTest, SmallVectorFunctions)
{
    const sg::Vec2 a(1.0f, 2.0f);
    const sg::Vec2 b(4.0f, 6.0f);
    EXPECT_FLOAT_EQ(IsoMath::distance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(IsoMath::distanceSquared(a, b), 25.0f);
    EXPECT_FLOAT_EQ(IsoMath::dot(a, b), 16.0f);
    EXPECT_FLOAT_EQ(IsoMath::cross(a, b), -2.0f);
    EXPECT_FLOAT_EQ(IsoMath::projectionParameter(sg::Vec2(0, 0), sg::Vec2(10, 0), sg::Vec2(2.5f, 7.0f)), 0.25f);
    EXPECT_FLOAT_EQ(IsoMath::projectionParameter(sg::Vec2(0, 0), sg::Vec2(10, 0), sg::Vec2(-5.0f, 1.0f)), -0.5f);

    expectVec2Near(IsoMath::lerpClamped(a, b, 0.5f), 2.5f, 4.0f);
    expectVec2Near(IsoMath::lerpClamped(a, b, 1.5f), b.x, b.y);
    expectVec2Near(IsoMath::lerpClamped(a, b, -1.0f), a.x, a.y);

    struct { float x; float y; } point{3.0f, -4.0f};
    expectVec2Near(IsoMath::toVec2(point), 3.0f, -4.0f);
}

TEST(IsoMathVectorTest, RotationTurnsClockwise)
{
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    expectVec2Near(IsoMath::rotateAround(sg::Vec2(1, 0), sg::Vec2(0, 0), quarter), 0.0f, -1.0f, 1e-6f);
    expectVec2Near(IsoMath::rotateAround(sg::Vec2(3, 2), sg::Vec2(2, 2), quarter), 2.0f, 1.0f, 1e-6f);
    expectVec2Near(IsoMath::rotateAround(sg::Vec2(3, 2), sg::Vec2(2, 2), -quarter), 2.0f, 3.0f, 1e-6f);
}

TEST(IsoMathVectorTest, PointOnLineAndSegment)
{
    struct Case {
        sg::Vec2 p, a, b;
        bool onLine, onSegment;
    };
    const std::vector<Case> cases{
        {{5, 5}, {0, 0}, {10, 10}, true, true},
        {{12, 12}, {0, 0}, {10, 10}, true, false},            // beyond an end point
        {{5, 5.00005f}, {0, 0}, {10, 10}, true, true},        // within the tolerance along y
        {{5, 5.001f}, {0, 0}, {10, 10}, false, false},
        {{0.00003f, 3}, {0, 0}, {0.00005f, 10}, true, true},  // nearly vertical counts as vertical
        {{0.00009f, 3}, {0, 0}, {0.00005f, 10}, true, false},
        {{0.0002f, 3}, {0, 0}, {0.00005f, 10}, false, false},
        {{0, 0}, {0, 0}, {10, 0}, true, true},                 // an end point is on the segment
        {{10, 0}, {0, 0}, {10, 0}, true, true},
        {{-0.0001f, 0}, {0, 0}, {10, 0}, true, false},        // bounds are exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(IsoMath::isPointOnLine(c.p, c.a, c.b), c.onLine);
        EXPECT_EQ(IsoMath::isPointOnSegment(c.p, c.a, c.b), c.onSegment);
    }
}

TEST(GroundPlaneTest, RayHitsTheGround)
{
    expectVec3Near(intersectGroundPlane(sg::Ray(sg::Vec3(1, 10, 2), sg::Vec3(0, -1, 0))), 1, 0, 2);
    expectVec3Near(intersectGroundPlane(sg::Ray(sg::Vec3(0, 10, 0), sg::Vec3(1, -2, 0.5f))), 5, 0, 2.5f);
    // Parallel to the ground: the origin itself.
    expectVec3Near(intersectGroundPlane(sg::Ray(sg::Vec3(1, 10, 2), sg::Vec3(1, 0, 0))), 1, 10, 2);
    // Pointing away: the point behind the origin.
    expectVec3Near(intersectGroundPlane(sg::Ray(sg::Vec3(0, 10, 0), sg::Vec3(0, 1, 1))), 0, 0, -10);
}

TEST(ClosestPointTest, ProjectsOntoTheLine)
{
    expectVec3Near(closestPointOnLine(sg::Vec3(0, 0, 0), sg::Vec3(10, 0, 0), sg::Vec3(3, 4, 5)), 3, 0, 0);
    expectVec3Near(closestPointOnLine(sg::Vec3(0, 0, 0), sg::Vec3(1, 1, 0), sg::Vec3(-2, 0, 0)), -1, -1, 0);
    // A line given by one point twice has only that point.
    expectVec3Near(closestPointOnLine(sg::Vec3(1, 2, 3), sg::Vec3(1, 2, 3), sg::Vec3(9, 9, 9)), 1, 2, 3);
}

TEST_F(ScreenTest, LineOfSightProjectsToTheWindowCentre)
{
    expectVec2Near(worldToScreen(sg::Vec3(0, 0, 0), camera), 240.0f, 160.0f);
    expectVec2Near(worldToScreen(sg::Vec3(0, 150, 200), camera), 240.0f, 160.0f);
    // Right in the world is right on screen; up is up (y grows upward).
    EXPECT_GT(worldToScreen(sg::Vec3(50, 0, 0), camera).x, 240.0f);
    EXPECT_GT(worldToScreen(sg::Vec3(0, 50, 0), camera).y, 160.0f);
}

TEST_F(ScreenTest, RayUnderWindowPointComesBackToIt)
{
    const sg::Ray centre = screenPointToRay(sg::Vec2(240.0f, 160.0f), camera);
    EXPECT_NEAR(centre.direction.length(), 1.0f, 1e-5f);
    expectVec3Near(centre.direction, 0.0f, -0.6f, -0.8f, 1e-4f);
    expectVec3Near(intersectGroundPlane(centre), 0.0f, 0.0f, 0.0f, 0.05f);

    // The ray takes y from the top edge; the projection gives it from the bottom edge.
    for (const sg::Vec2& windowPoint : {sg::Vec2(100.0f, 50.0f), sg::Vec2(400.0f, 300.0f)}) {
        const sg::Vec3 ground = intersectGroundPlane(screenPointToRay(windowPoint, camera));
        EXPECT_NEAR(ground.y, 0.0f, 1e-3f);
        expectVec2Near(worldToScreen(ground, camera), windowPoint.x, 320.0f - windowPoint.y, 0.05f);
    }
}

TEST_F(ScreenTest, BoxRectangleSpansItsProjectedCorners)
{
    const sg::AABB box(sg::Vec3(-50, 0, -50), sg::Vec3(50, 40, 50));
    const sg::Rect rect = worldBoxToScreenRect(box, camera);
    sg::Vec3 corners[8];
    box.getCorners(corners);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const sg::Vec3& c : corners) {
        const sg::Vec2 p = worldToScreen(c, camera);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(rect.origin.x, minX);
    EXPECT_FLOAT_EQ(rect.origin.y, minY);
    EXPECT_FLOAT_EQ(rect.getMaxX(), maxX);
    EXPECT_FLOAT_EQ(rect.getMaxY(), maxY);
    EXPECT_TRUE(rect.containsPoint(sg::Vec2(240.0f, 160.0f)));
    EXPECT_GT(rect.size.width, 0.0f);
}

TEST_F(ScreenTest, TileUnderRayIsTakenInTheNodeSpace)
{
    IsoMath::setTileSizeSource(&gameTileSize);
    sg::Node* world = makeNode();
    const sg::Ray down(sg::Vec3(141.42136f, 50.0f, 141.42136f), sg::Vec3(0, -1, 0));
    // Untransformed node: world (141.42, 0, 141.42) is the 2D world point (141.42, -141.42).
    expectVec2Near(IsoMath::nodePointToTile(down, world), 1.0f, 0.0f);
    // A node placed at the hit sees it at its own origin.
    world->setPosition3D(sg::Vec3(141.42136f, 0.0f, 141.42136f));
    expectVec2Near(IsoMath::nodePointToTile(down, world), 0.0f, 0.0f);
}

TEST_F(ScreenTest, NodeHitTestIncludesTheEdges)
{
    EXPECT_FALSE(nodeContainsWorldPoint(nullptr, sg::Vec2(0, 0)));
    sg::Node* node = makeNode();
    node->setContentSize(sg::Size(100.0f, 50.0f));
    node->setPositionXY(10.0f, 20.0f);
    EXPECT_TRUE(nodeContainsWorldPoint(node, sg::Vec2(60.0f, 40.0f)));
    EXPECT_TRUE(nodeContainsWorldPoint(node, sg::Vec2(110.0f, 40.0f)));  // right edge
    EXPECT_TRUE(nodeContainsWorldPoint(node, sg::Vec2(10.0f, 20.0f)));   // origin corner
    EXPECT_FALSE(nodeContainsWorldPoint(node, sg::Vec2(110.5f, 40.0f)));
    EXPECT_FALSE(nodeContainsWorldPoint(node, sg::Vec2(60.0f, 19.0f)));
}

TEST_F(ScreenTest, CascadeOpacityReachesEveryDescendant)
{
    recursivelySetCascadeOpacity(nullptr, true);  // nothing to do

    sg::Node* root = makeNode();
    sg::Node* child = makeNode();
    sg::Node* grandchild = makeNode();
    sg::Node* sibling = makeNode();
    root->attachChild(child);
    root->attachChild(sibling);
    child->attachChild(grandchild);
    sg::Node* all[] = {root, child, grandchild, sibling};

    recursivelySetCascadeOpacity(root, true);
    for (sg::Node* n : all) EXPECT_TRUE(n->isCascadeOpacityEnabled());
    recursivelySetCascadeOpacity(root, false);
    for (sg::Node* n : all) EXPECT_FALSE(n->isCascadeOpacityEnabled());
}
