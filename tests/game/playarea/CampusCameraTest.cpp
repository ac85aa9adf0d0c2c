// The campus camera: its zoom curve, its set-up, pan requests, centring and the login snap, and
// that nothing of it runs once the play area is gone.

#include <cmath>
#include <limits>

#include "CameraStage.h"
#include "common/Scene/IsoMath.h"
#include "math/AABB.h"

using namespace Vrn;

namespace PlayAreaTest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Curve {
    float distance = 0, height = 0, nearPlane = 0, farPlane = 0, fieldOfView = 0;
};

Curve curve(float zoom, float minSnap, float targetHeight)
{
    Curve c;
    ZOPlayArea::campusZoomCurve(c.distance, c.height, c.nearPlane, c.farPlane, c.fieldOfView, zoom, minSnap,
                                targetHeight);
    return c;
}

TEST(CampusZoomCurveTest, DistanceHeightPlanesAndFieldOfView)
{
    struct Case {
        float zoom, minSnap, targetHeight;
        Curve expected;
    } cases[] = {
        {45.0f, 30.0f, 0.0f, {2250.0f, 1700.0f, 200.0f, 40200.0f, 25.0f}},  // the logistic term is 50
        {60.0f, 30.0f, 0.0f, {3000.0f, 2904.5f, 200.0f, 40200.0f, 25.0f}},
        {100.0f, 30.0f, 0.0f, {5000.0f, 4096.1f, 200.0f, 40200.0f, 25.0f}},
        {20.0f, 20.0f, 0.0f, {1000.0f, 0.0f, 200.0f, 40200.0f, 25.0f}},        // negative height: the target's
        {45.0f, 30.0f, 5000.0f, {2250.0f, 5000.0f, 1000.0f, 41000.0f, 25.0f}},  // raised target
        {25.0f, 30.0f, 0.0f, {1250.0f, 188.4f, 200.0f, 40200.0f, 26.0f}},      // 5 below minSnap: one degree
        {30.0f, 30.0f, 0.0f, {1500.0f, 495.5f, 200.0f, 40200.0f, 25.0f}},
    };
    for (const Case& c : cases) {
        const Curve got = curve(c.zoom, c.minSnap, c.targetHeight);
        EXPECT_FLOAT_EQ(got.distance, c.expected.distance) << c.zoom;
        EXPECT_NEAR(got.height, c.expected.height, 0.1f) << c.zoom;
        EXPECT_FLOAT_EQ(got.nearPlane, c.expected.nearPlane) << c.zoom;
        EXPECT_FLOAT_EQ(got.farPlane, c.expected.farPlane) << c.zoom;
        EXPECT_FLOAT_EQ(got.fieldOfView, c.expected.fieldOfView) << c.zoom;
    }
}

TEST(CampusZoomCurveTest, FlingSpeedCapRisesWithTheZoom)
{
    const std::pair<float, float> cases[] = {{20.0f, 3000.0f}, {45.0f, 3000.0f}, {58.0f, 4000.0f},
                                             {71.0f, 5000.0f}, {150.0f, 5000.0f}};
    for (const auto& [zoom, cap] : cases) EXPECT_FLOAT_EQ(ZOPlayArea::flingSpeedCap(zoom), cap) << zoom;
}

TEST(CampusSpriteFadeTest, NearTheEyeASpriteFadesByItsNearestPart)
{
    const sg::AABB box(sg::Vec3(0.0f, 0.0f, 0.0f), sg::Vec3(10.0f, 10.0f, 10.0f));
    const std::vector<sg::AABB> parts{sg::AABB(sg::Vec3(0.0f, 0.0f, 0.0f), sg::Vec3(1.0f, 1.0f, 1.0f)),
                                      sg::AABB(sg::Vec3(9.0f, 9.0f, 9.0f), sg::Vec3(10.0f, 10.0f, 10.0f))};
    const sg::Vec3 eye(15.0f, 5.0f, 5.0f);  // 5 from the box, about 6.4 from the nearer part
    struct Case {
        float fadeDistance, fadeFactor;
        bool withParts;
        float expected;
    } cases[] = {
        {100.0f, 120.0f, false, 5.0f / 120.0f},
        {100.0f, 120.0f, true, std::sqrt(25.0f + 16.0f + 16.0f) / 120.0f},
        {6.0f, 120.0f, true, 1.0f},  // the parts lie beyond the fade distance
        {5.0f, 120.0f, false, 1.0f}, // at the distance: no fade
        {0.0f, 120.0f, false, 1.0f}, // fading off
    };
    for (const Case& c : cases) {
        const float got = ZOPlayArea::fadeOpacity(box, c.withParts ? parts : std::vector<sg::AABB>{}, eye,
                                                  c.fadeDistance, c.fadeFactor);
        EXPECT_NEAR(got, c.expected, 1e-5f) << c.fadeDistance << " " << c.withParts;
    }
}

using CampusCameraTest = CameraStage;

TEST_F(CampusCameraTest, TheCameraStartsFromItsConfiguration)
{
    EXPECT_EQ(camera->getName(), "mainCam");
    EXPECT_EQ(CameraManager::instance().mainCamera(), camera);
    EXPECT_EQ(area->getCamera(), camera);
    EXPECT_FLOAT_EQ(area->minZoom(), 22.0f);
    EXPECT_FLOAT_EQ(area->maxZoom(), 100.0f);
    EXPECT_FLOAT_EQ(area->minSnap(), 30.0f);
    EXPECT_FLOAT_EQ(area->maxSnap(), 50.0f);
    EXPECT_FLOAT_EQ(camera->getZoom(), 54.0f);  // "startZoom"
    EXPECT_FLOAT_EQ(camera->getRadius(), 2700.0f);
    EXPECT_FLOAT_EQ(camera->getMinAngle(), 80.0f);
    EXPECT_FLOAT_EQ(camera->getMaxAngle(), 100.0f);
    // 90.1 degrees lies in the band about 90: the camera's rule moves it on.
    EXPECT_GT(camera->getAngle() * 57.29578f, 90.1f);
    EXPECT_FLOAT_EQ(camera->getTarget().y, 100.0f);
    EXPECT_EQ(area->getChildNodes().size(), 1u);
}

TEST_F(CampusCameraTest, PlayspaceCamerasAreMadeByIdAndTakeTheirFadeValues)
{
    EXPECT_EQ(area->getPlayspaceCamForId("noSuchCam"), nullptr);
    section("CameraInfo", R"([{"id": "mainCam", "class": "ArcBall", "minZoom": 22, "maxZoom": 100},
                             {"id": "closeCam", "class": "ArcBall", "fadeDistance": 300, "fadeFactor": 400}])");
    CameraManager::instance().reload();
    scene_ptr<sg::Camera> other(area->getPlayspaceCamForId("closeCam"));
    ASSERT_NE(other.get(), nullptr);
    EXPECT_EQ(other->getName(), "closeCam");
    area->setPlayspaceCamera(other.get());
    EXPECT_EQ(area->getCamera(), other.get());
    EXPECT_EQ(area->camera(), camera) << "the campus camera stays the main one";
    EXPECT_FLOAT_EQ(area->m_fadeDistance, 300.0f);
    EXPECT_FLOAT_EQ(area->m_fadeFactor, 400.0f);
    area->setPlayspaceCamera(camera);  // back before the other camera goes
}

TEST_F(CampusCameraTest, EveryMoveIsFollowedOnceAFrameByTheCameraChangedNote)
{
    NoteLog notes;
    notes.follow<CameraChangedNote>("changed");
    tick(0.1f);
    EXPECT_EQ(notes.count("changed"), 0);
    area->setCameraTarget(sg::Vec3(100.0f, 100.0f, -100.0f), true);
    camera->setZoom(40.0f);
    tick(0.1f);
    EXPECT_EQ(notes.count("changed"), 1);
}

TEST_F(CampusCameraTest, AJumpSetsEverythingAtOnceAndCompletesAfterAZeroDelay)
{
    NoteLog notes;
    notes.follow<CameraPanComplete>("complete");
    PanInfoStruct jump(sg::Vec2(10.0f, 12.0f), 0.0f, 40.0f);
    jump.keepCurrentHeight = false;
    jump.height = 0.5f;
    jump.ignoreCameraBounds = true;
    post(jump);
    EXPECT_FLOAT_EQ(camera->getZoom(), 40.0f);
    const sg::Vec3 target = camera->getTarget();
    const sg::Vec3 expected = playSpaceTo3D(sg::Vec2(10.0f, 12.0f), 0.5f);
    EXPECT_NEAR(target.x, expected.x, 0.01f);
    EXPECT_NEAR(target.y, 100.0f, 0.01f);
    EXPECT_NEAR(target.z, expected.z, 0.01f);
    EXPECT_EQ(camera->countRunningActions(), 0) << "no tweens for a jump";
    EXPECT_EQ(notes.count("complete"), 0) << "not before the next step";
    tick(0.0f);
    tick(1.0f / 60.0f);
    EXPECT_EQ(notes.count("complete"), 1);
}

TEST_F(CampusCameraTest, ZoomsOfARequestNegativeNotANumberOrOutsideTheLimits)
{
    struct Case {
        float zoom;
        bool allowBeyond;
        float expected;
    } cases[] = {
        {-1.0f, false, 54.0f},   // negative keeps the current zoom
        {kNaN, false, 54.0f},    // no number keeps it too
        {kNaN, true, 54.0f},
        {200.0f, false, 100.0f},  // clamped to the limits
        {10.0f, false, 22.0f},
        {200.0f, true, 200.0f},   // unless allowed beyond them
    };
    for (const Case& c : cases) {
        camera->setZoom(54.0f);
        PanInfoStruct pan(sg::Vec2(5.0f, 5.0f), 0.0f, c.zoom);
        pan.allowZoomBeyondLimits = c.allowBeyond;
        post(pan);
        EXPECT_FLOAT_EQ(camera->getZoom(), c.expected) << c.zoom << " " << c.allowBeyond;
        EXPECT_FALSE(std::isnan(camera->getTarget().x));
    }
}

TEST_F(CampusCameraTest, ANamedPanTakesItsConfiguredTimeWhateverTheRequestSays)
{
    struct Case {
        const char* name;
        float requested;
        float expected;
    } cases[] = {{"named", 0.0f, 2.0f}, {"named", 9.0f, 2.0f}, {"unknown", 3.0f, 0.5f}, {"", 1.0f, 1.0f}};
    for (const Case& c : cases) {
        NoteLog notes;
        notes.follow<CameraPanComplete>("complete");
        camera->setZoom(54.0f);
        PanInfoStruct pan(sg::Vec2(4.0f, 4.0f), c.requested, 30.0f);
        pan.panConfigName = c.name;
        post(pan);
        tick(0.0f);
        run(c.expected - 0.05f);
        EXPECT_EQ(notes.count("complete"), 0) << c.name << " " << c.requested;
        EXPECT_GT(camera->getZoom(), 30.0f) << "still on its way";
        run(0.1f);
        EXPECT_EQ(notes.count("complete"), 1) << c.name << " " << c.requested;
        EXPECT_NEAR(camera->getZoom(), 30.0f, 0.01f);
    }
}

TEST_F(CampusCameraTest, TheLatestPanWinsAndAlwaysTurnsTheCamera)
{
    NoteLog notes;
    notes.follow<CameraPanComplete>("complete");
    PanInfoStruct first(sg::Vec2(4.0f, 4.0f), 1.0f, 80.0f);
    post(first);
    tick(0.0f);
    run(0.5f);
    PanInfoStruct second(sg::Vec2(6.0f, 6.0f), 1.0f, 30.0f);
    post(second);
    tick(0.0f);
    run(1.1f);
    EXPECT_EQ(notes.count("complete"), 1) << "the first pan's completion was replaced";
    EXPECT_NEAR(camera->getZoom(), 30.0f, 0.01f);

    // Turned away, every animated pan brings the yaw back toward 90.1 degrees.
    camera->rotateBy(-15.0f);
    const float turned = camera->getAngle();
    post(PanInfoStruct(sg::Vec2(6.0f, 6.0f), 0.5f, -1.0f));
    tick(0.0f);
    run(0.6f);
    EXPECT_GT(camera->getAngle(), turned);
}

TEST_F(CampusCameraTest, CentringRejectsRatiosOutsideZeroToOne)
{
    Building* quad = put("quad", 10.0f, 10.0f);
    for (float ratio : {-0.01f, 1.01f, kNaN}) {
        CenterCameraInfo info(quad, "centre", 0.0f);
        info.horizontalRatio = ratio;
        EXPECT_EQ(failure([&] { area->centerOnEntity(info); }),
                  "TiledEntity::centerOnEntity horizontalRatio must be between 0, 1 inclusive.")
            << ratio;
        Error::clearReentrancy();
    }
}

TEST_F(CampusCameraTest, CentringOnABuildingPutsItWhereTheRatioSays)
{
    Building* quad = put("quad", 10.0f, 10.0f);
    std::vector<PanInfoStruct> pans;
    NoteLog notes;
    notes.follow<PanInfoStruct>("pan", [&](const PanInfoStruct& pan) { pans.push_back(pan); });

    std::map<float, float> screenX;
    for (float ratio : {0.5f, 0.0f, 1.0f}) {
        camera->setZoom(54.0f);
        // No pan name: the request's own (zero) duration, a jump.
        area->centerOnBuilding(quad, "", nullptr, true, sg::Vec3(), 0.0f, 0.0f, 0.0f, ratio, -1.0f, 0.0f);
        screenX[ratio] = worldToScreen(quad->getFocusPoint(), camera).x;
    }
    ASSERT_EQ(pans.size(), 3u);
    const PanInfoStruct& pan = pans.front();
    EXPECT_FLOAT_EQ(pan.zoom, 40.0f) << "a built building's centring zoom";
    EXPECT_TRUE(pan.allowZoomBeyondLimits);
    EXPECT_FALSE(pan.keepCurrentHeight);
    EXPECT_FALSE(pan.endCloseUp);
    EXPECT_EQ(pan.panConfigName, "");
    EXPECT_FLOAT_EQ(camera->getZoom(), 40.0f);
    EXPECT_NEAR(screenX[0.5f], kWidth / 2.0f, 2.0f);
    EXPECT_NEAR(screenX[0.0f], 0.0f, 40.0f);
    EXPECT_NEAR(screenX[1.0f], kWidth, 40.0f);

    // The usual offset (0, -1.5) turns with the view: it moves the building down the screen,
    // not sideways.
    camera->setZoom(54.0f);
    area->centerOnBuilding(quad, "", nullptr, true, sg::Vec3(), 0.0f, 0.0f, -1.5f, 0.5f, -1.0f, 0.0f);
    const sg::Vec2 offset = worldToScreen(quad->getFocusPoint(), camera) - sg::Vec2(kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_LT(offset.y, -50.0f);
    EXPECT_LT(std::fabs(offset.x), std::fabs(offset.y) / 2.0f);

    // The way back for a tap away: from where the camera was, at its zoom then.
    ASSERT_NE(area->tapAwayPan(), nullptr);
    EXPECT_EQ(area->tapAwayPan()->entity, quad);
    EXPECT_EQ(area->tapAwayPan()->pan->panConfigName, "tapAwayPan");
    EXPECT_FLOAT_EQ(area->tapAwayPan()->pan->duration, 0.5f);
    EXPECT_FLOAT_EQ(area->tapAwayPan()->pan->zoom, 54.0f);
    EXPECT_FALSE(area->tapAwayPan()->pan->keepCurrentHeight);
}

TEST_F(CampusCameraTest, TheCloseUpStartsBelowZoomThirtyOnly)
{
    Building* quad = put("quad", 10.0f, 10.0f);
    const std::pair<float, bool> cases[] = {{29.9f, true}, {30.0f, false}};
    for (const auto& [zoom, closeUp] : cases) {
        area->m_closeUpActive = false;
        CenterCameraInfo info(quad, "", 0.0f);
        info.zoom = zoom;
        info.closeUp = true;
        area->centerOnEntity(info);
        EXPECT_EQ(area->closeUpActive(), closeUp) << zoom;
    }
    // A later pan ends it (the centring's own pan keeps it).
    post(PanInfoStruct(sg::Vec2(1.0f, 1.0f), 0.0f, -1.0f));
    EXPECT_FALSE(area->closeUpActive());
}

TEST_F(CampusCameraTest, TheLoginSnapCentresOnTheQuadOnceWhenSnappingTurnsOn)
{
    NoteLog notes;
    std::vector<std::string> names;
    notes.follow<PanInfoStruct>("pan", [&](const PanInfoStruct& pan) { names.push_back(pan.panConfigName); });

    // No quad: nothing to snap to.
    area->setQuadSnap(false);
    area->setQuadSnap(true);
    EXPECT_TRUE(names.empty());

    put("quad", 10.0f, 10.0f);
    struct Case {
        bool before, after;
        float zoom;
        int snaps;
    } cases[] = {
        {false, true, 54.0f, 1},  // zoomed out past maxSnap 50: snaps
        {true, true, 54.0f, 0},   // armed twice: at most once
        {false, true, 45.0f, 0},  // already inside the snap
        {true, false, 54.0f, 0},
    };
    for (const Case& c : cases) {
        names.clear();
        area->setQuadSnap(c.before);
        camera->setZoom(c.zoom);
        area->setQuadSnap(c.after);
        EXPECT_EQ(static_cast<int>(names.size()), c.snaps) << c.before << c.after << c.zoom;
        if (c.snaps) EXPECT_EQ(names.front(), "loginQuadSnap");
        EXPECT_EQ(area->maxSnapEnabled(), c.after);
    }

    // Nothing waits to be collected on this campus: the refresh turns snapping on.
    area->setQuadSnap(false);
    camera->setZoom(54.0f);
    names.clear();
    area->refreshQuadSnap();
    EXPECT_TRUE(area->maxSnapEnabled());
    EXPECT_EQ(names, std::vector<std::string>{"loginQuadSnap"});
}

TEST_F(CampusCameraTest, NothingRunsOnceThePlayAreaIsGoneMidPan)
{
    NoteLog notes;
    notes.follow<CameraPanComplete>("complete");
    notes.follow<CameraChangedNote>("changed");
    // Something else keeps the camera alive past its play area.
    scene_ptr<ArcBallCamera> kept(camera);
    post(PanInfoStruct(sg::Vec2(8.0f, 8.0f), 1.0f, 30.0f));
    tick(0.0f);
    run(0.3f);
    const float zoom = kept->getZoom();
    const sg::Vec3 target = kept->getTarget();
    EXPECT_LT(zoom, 54.0f);
    notes.names.clear();

    // A cut-scene borrows the camera (its actions go on), then the play area goes.
    kept->detachFromParentWithCleanup(false);
    root->attachChild(kept.get());
    dropArea();
    run(1.5f);
    EXPECT_FLOAT_EQ(kept->getZoom(), zoom);
    EXPECT_FLOAT_EQ(kept->getTarget().x, target.x);
    // Moved by someone else, the camera no longer reports to the play area that is gone.
    kept->setZoom(60.0f);
    run(0.1f);
    EXPECT_TRUE(notes.names.empty());
    kept->detachFromParent();
}

}  // namespace
}  // namespace PlayAreaTest
