#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ViewTestSupport.h"
#include "base/Director.h"
#include "view/ArcBallCamera.h"

namespace {

using Vrn::ArcBallCamera;

constexpr float kDegree = 3.14159265358979f / 180.0f;

class ArcBallCameraTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        setUpStage();
        camera = ArcBallCamera::create(60.0f, 1.5f, 1.0f, 5000.0f, 0.5f, 2.0f);
        ASSERT_NE(camera, nullptr);
        camera->retain();
    }
    void TearDown() override
    {
        if (camera) camera->release();
        viewtest::ViewTest::TearDown();
    }
    void expectEye(float x, float y, float z) const
    {
        const sg::Vec3 eye = camera->getPosition3D();
        EXPECT_NEAR(eye.x, x, 1e-3f);
        EXPECT_NEAR(eye.y, y, 1e-3f);
        EXPECT_NEAR(eye.z, z, 1e-3f);
    }
    ArcBallCamera* camera = nullptr;
};

TEST_F(ArcBallCameraTest, EyeFollowsZoomAngleAndTarget)
{
    EXPECT_FLOAT_EQ(camera->getZoom(), 1.0f);
    EXPECT_FLOAT_EQ(camera->getRadius(), 500.0f);
    EXPECT_FLOAT_EQ(camera->getHeight(), 300.0f);
    expectEye(0.0f, 300.0f, 500.0f);

    struct Case {
        float zoom;
        bool unclamped;
        float angleDegrees;
        sg::Vec3 target;
        float radius, height;
    } cases[] = {
        {4.0f, false, 0.0f, {0, 0, 0}, 250.0f, 150.0f},
        {4.0f, true, 0.0f, {0, 0, 0}, 125.0f, 75.0f},
        {0.1f, false, 0.0f, {10, 20, 30}, 1000.0f, 600.0f},
        {1.0f, false, 180.0f, {100, 0, -50}, 500.0f, 300.0f},
        {2.0f, false, 30.0f, {0, 5, 0}, 250.0f, 150.0f},
    };
    camera->setAngleLimits(0.0f, 360.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " angle " << c.angleDegrees);
        camera->rotateBy(-camera->getAngle() / kDegree);
        camera->rotateBy(c.angleDegrees);
        camera->setZoom(c.zoom, c.unclamped);
        camera->setTarget(c.target);
        EXPECT_FLOAT_EQ(camera->getRadius(), c.radius);
        EXPECT_FLOAT_EQ(camera->getHeight(), c.height);
        const float a = c.angleDegrees * kDegree;
        expectEye(c.target.x - c.radius * std::sin(a), c.target.y + c.height, c.target.z + c.radius * std::cos(a));
        const sg::Vec3 asked = camera->eyePositionFor(c.target, camera->getZoom());
        EXPECT_NEAR(asked.x, camera->getPosition3D().x, 1e-3f);
        EXPECT_NEAR(asked.z, camera->getPosition3D().z, 1e-3f);
    }
}

TEST_F(ArcBallCameraTest, ZoomByIgnoresPushesPastALimit)
{
    camera->setZoom(0.5f);
    camera->zoomBy(0.5f);
    EXPECT_FLOAT_EQ(camera->getZoom(), 0.5f);
    camera->zoomBy(2.0f);
    EXPECT_FLOAT_EQ(camera->getZoom(), 1.0f);
    camera->zoomBy(4.0f);
    EXPECT_FLOAT_EQ(camera->getZoom(), 2.0f);
    camera->zoomBy(3.0f);
    EXPECT_FLOAT_EQ(camera->getZoom(), 2.0f);
    camera->zoomBy(0.5f);
    EXPECT_FLOAT_EQ(camera->getZoom(), 1.0f);

    EXPECT_FLOAT_EQ(camera->zoomFraction(), 0.5f / 1.5f);
    ArcBallCamera* fixed = ArcBallCamera::create(60.0f, 1.5f, 1.0f, 5000.0f, 1.0f, 1.0f);
    ASSERT_NE(fixed, nullptr);
    EXPECT_FLOAT_EQ(fixed->zoomFraction(), 1.0f);
}

TEST_F(ArcBallCameraTest, ZoomCurveThatChangesTheProjectionRebuildsIt)
{
    const sg::Mat4 before = camera->getProjectionMatrix();
    camera->setZoomCurve([](float& r, float& h, float&, float&, float&, float zoom) {
        r = 100.0f / zoom;
        h = 50.0f / zoom;
    });
    EXPECT_FLOAT_EQ(camera->getRadius(), 100.0f);
    EXPECT_EQ(0, std::memcmp(before.m, camera->getProjectionMatrix().m, sizeof(before.m)));
    EXPECT_NEAR(camera->visibleHeightAt(10.0f), 20.0f * std::tan(30.0f * kDegree), 1e-4f);

    camera->setZoomCurve([](float& r, float& h, float&, float&, float& fov, float zoom) {
        r = 100.0f / zoom;
        h = 50.0f / zoom;
        fov = 30.0f * zoom;
    });
    EXPECT_NE(0, std::memcmp(before.m, camera->getProjectionMatrix().m, sizeof(before.m)));
    EXPECT_NEAR(camera->visibleHeightAt(10.0f), 20.0f * std::tan(15.0f * kDegree), 1e-4f);
    EXPECT_NEAR(camera->visibleHeightAt(10.0f, 2.0f), 20.0f * std::tan(30.0f * kDegree), 1e-4f);
    const sg::Size& window = director->getWindowSize();
    EXPECT_NEAR(camera->visibleWidthAt(10.0f), camera->visibleHeightAt(10.0f) * window.width / window.height, 1e-4f);
}

TEST_F(ArcBallCameraTest, RotationSkipsTheRightAngleAndKeepsToTheLimits)
{
    // With the default limits every turn ends a full turn round.
    camera->rotateBy(45.0f);
    EXPECT_NEAR(camera->getAngle(), 360.0f * kDegree, 1e-5f);
    expectEye(0.0f, 300.0f, 500.0f);

    camera->setAngleLimits(0.0f, 360.0f);
    camera->rotateBy(-270.0f);
    EXPECT_GT(camera->getAngle(), 90.1f * kDegree - 1e-6f);
    EXPECT_LT(camera->getAngle(), 90.25f * kDegree);

    // A turn landing just short of the right angle steps on by a tenth of itself.
    camera->rotateBy(10.0f - camera->getAngle() / kDegree);
    EXPECT_NEAR(camera->getAngle(), 10.0f * kDegree, 1e-4f);
    camera->rotateBy(79.95f);
    EXPECT_NEAR(camera->getAngle(), (89.95f + 7.995f) * kDegree, 1e-4f);

    // Angles wrap before the clamp.
    camera->setAngleLimits(10.0f, 60.0f);
    camera->rotateBy(-100.0f);
    EXPECT_NEAR(camera->getAngle(), 60.0f * kDegree, 1e-5f);
    camera->rotateBy(-55.0f);
    EXPECT_NEAR(camera->getAngle(), 10.0f * kDegree, 1e-5f);
    camera->rotateBy(30.0f);
    EXPECT_NEAR(camera->getAngle(), 40.0f * kDegree, 1e-5f);
}

TEST_F(ArcBallCameraTest, BoundsConfineEyeAndTarget)
{
    // Counter-clockwise squares on the ground (x, z).
    camera->setTargetBounds({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
    camera->setTarget(sg::Vec3(250.0f, 40.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->getTarget().x, 100.0f);
    EXPECT_FLOAT_EQ(camera->getTarget().y, 40.0f);
    EXPECT_FLOAT_EQ(camera->getTarget().z, 0.0f);
    camera->moveTargetBy(sg::Vec3(0.0f, 0.0f, -20.0f));
    EXPECT_FLOAT_EQ(camera->getTarget().z, -20.0f);
    camera->setTarget(sg::Vec3(500.0f, 0.0f, 0.0f), true);
    EXPECT_FLOAT_EQ(camera->getTarget().x, 500.0f);

    camera->setTargetBounds({});
    camera->setTarget(sg::Vec3(0.0f, 0.0f, 0.0f));
    // The eye sits 500 in front of the target; its square ends at z = 450.
    camera->setEyeBounds({{-1000, -1000}, {1000, -1000}, {1000, 450}, {-1000, 450}});
    camera->setTarget(sg::Vec3(30.0f, 0.0f, 0.0f));
    EXPECT_NEAR(camera->getTarget().x, 30.0f, 1e-3f);
    EXPECT_NEAR(camera->getTarget().z, -50.0f, 1e-3f);
    expectEye(30.0f, 300.0f, 450.0f);
    camera->setEyeBounds({});
    camera->setTarget(sg::Vec3(0.0f, 0.0f, 0.0f));
    expectEye(0.0f, 300.0f, 500.0f);
}

TEST_F(ArcBallCameraTest, FloorClampHoldsTheEyeHeightWhenZoomedOut)
{
    camera->setFloorClamp(10.0f, 1.0f);
    camera->setTarget(sg::Vec3(0.0f, 80.0f, 0.0f));
    expectEye(0.0f, 310.0f, 500.0f);
    camera->setZoom(2.0f);
    expectEye(0.0f, 230.0f, 250.0f);
    camera->clearFloorClamp();
    camera->setZoom(1.0f);
    expectEye(0.0f, 380.0f, 500.0f);
}

TEST_F(ArcBallCameraTest, UpdateReportsChangesOncePerFrame)
{
    int calls = 0;
    camera->setChangeCallback([&calls] { ++calls; });
    camera->update(0.0f);
    EXPECT_EQ(calls, 1);
    camera->update(0.0f);
    EXPECT_EQ(calls, 1);
    camera->setZoom(1.5f);
    camera->rotateBy(10.0f);
    camera->moveTargetBy(sg::Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(camera->isDirty());
    camera->update(0.0f);
    EXPECT_EQ(calls, 1 + 1);
    EXPECT_FALSE(camera->isDirty());
    camera->update(0.0f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
