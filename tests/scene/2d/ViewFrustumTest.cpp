#include "2d/ViewFrustum.h"
#include "GraphTestSupport.h"

namespace {

using graphtest::GraphTest;

class ViewFrustumTest : public GraphTest {
protected:
    ViewFrustumTest() {
        camera = new sg::Camera();
        camera->initOrthographic(100, 100, -10, 10);
    }
    ~ViewFrustumTest() override { camera->release(); }
    sg::Camera* camera;
};

sg::AABB box(float x0, float y0, float z0, float x1, float y1, float z1) {
    return sg::AABB(sg::Vec3(x0, y0, z0), sg::Vec3(x1, y1, z1));
}

TEST_F(ViewFrustumTest, UnfittedExcludesNothing) {
    sg::ViewFrustum frustum;
    EXPECT_FALSE(frustum.isBoxOutside(box(1000, 1000, 1000, 2000, 2000, 2000)));
}

TEST_F(ViewFrustumTest, BoxesAgainstThePlanes) {
    sg::ViewFrustum frustum;
    ASSERT_TRUE(frustum.fitToCamera(camera));
    struct Case {
        sg::AABB box;
        bool outside;
        bool outsideWithoutDepth;
        const char* what;
    };
    const Case cases[] = {
        {box(10, 10, -1, 20, 20, 1), false, false, "inside"},
        {box(-10, 10, -1, 10, 20, 1), false, false, "straddling the left plane"},
        {box(-10, 10, -1, 0, 20, 1), false, false, "a corner on the left plane"},
        {box(-20, 10, -1, -10, 20, 1), true, true, "left of the view"},
        {box(10, 110, -1, 20, 120, 1), true, true, "above the view"},
        {box(10, 10, -30, 20, 20, -20), true, false, "beyond the far plane"},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.isBoxOutside(c.box), c.outside) << c.what;
    frustum.setClipDepth(false);
    for (const Case& c : cases) EXPECT_EQ(frustum.isBoxOutside(c.box), c.outsideWithoutDepth) << c.what;
}

TEST(ClipPlaneTest, SideOfANormalisedPlane) {
    sg::ClipPlane plane;
    plane.setFromNormalAndDistance(sg::Vec3(0, 2, 0), 4);
    EXPECT_FLOAT_EQ(plane.normal.y, 1.0f);
    EXPECT_FLOAT_EQ(plane.distance, 2.0f);
    EXPECT_EQ(plane.sideOf(sg::Vec3(0, 3, 0)), sg::ClipPlane::InFront);
    EXPECT_EQ(plane.sideOf(sg::Vec3(0, 1, 0)), sg::ClipPlane::Behind);
    EXPECT_EQ(plane.sideOf(sg::Vec3(5, 2, 0)), sg::ClipPlane::OnPlane);
}

}  // namespace
