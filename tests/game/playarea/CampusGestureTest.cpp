// The player's camera gestures on the campus, from fingers on the screen: the pan and its
// fling, the pinch and its snap-back, and the force press.

#include "CameraStage.h"
#include <cmath>

#include "math/Ray.h"
#include "common/Scene/IsoMath.h"

using namespace Vrn;

namespace PlayAreaTest {
namespace {

class CampusGestureTest : public CameraStage {
protected:
    // One finger from (512, fromY) to (512, toY) in steps, each taking the seconds.
    void drag(float fromY, float toY, float secondsPerStep)
    {
        began({{0, 512.0f, fromY}});
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            tick(secondsPerStep);
            moved({{0, 512.0f, fromY + (toY - fromY) * i / steps}});
        }
    }
    float distanceFrom(const sg::Vec3& start) const { return (camera->getTarget() - start).length(); }
};

TEST_F(CampusGestureTest, ASlowPanMovesTheCameraAndStopsWithTheFinger)
{
    NoteLog notes;
    notes.follow<UserPanNote>("userPan");
    notes.follow<FrameRateAdjustNote>("rate");
    const sg::Vec3 start = camera->getTarget();
    drag(600.0f, 200.0f, 0.1f);
    EXPECT_TRUE(area->gestureActive());
    EXPECT_GT(distanceFrom(start), 250.0f);
    EXPECT_FLOAT_EQ(camera->getTarget().y, 100.0f);
    EXPECT_GE(notes.count("userPan"), 1);
    ended({{0, 512.0f, 200.0f}});
    EXPECT_FALSE(area->gestureActive());

    const sg::Vec3 released = camera->getTarget();
    run(2.0f);
    EXPECT_FLOAT_EQ(distanceFrom(released), 0.0f) << "0.4 s is too slow to fling";
    EXPECT_EQ(notes.count("rate"), 0) << "the rate drops at once, without a note";
    // Snapping is on from the start: the zoom above maxSnap springs back at the gesture's end.
    EXPECT_FLOAT_EQ(area->savedZoom(), 50.0f);
    EXPECT_NEAR(camera->getZoom(), 50.0f, 0.01f);
}

TEST_F(CampusGestureTest, TheGroundFollowsTheFingerAlsoWhenTheViewWidensBelowMinSnap)
{
    // At zoom 25 (below minSnap 30) the step comes from the fingers' own movement.
    for (float zoom : {54.0f, 25.0f}) {
        camera->setZoom(zoom);
        const sg::Vec3 mark = camera->getTarget();
        const sg::Vec2 before = worldToScreen(mark, camera);
        began({{0, 400.0f, 384.0f}});
        for (int i = 1; i <= 5; ++i) {
            tick(0.1f);
            moved({{0, 400.0f + 20.0f * i, 384.0f}});
        }
        ended({{0, 500.0f, 384.0f}});
        const sg::Vec2 after = worldToScreen(mark, camera);
        EXPECT_GT(after.x - before.x, 40.0f) << zoom;
        EXPECT_LT(std::fabs(after.y - before.y), after.x - before.x) << zoom;
        run(1.2f);
    }
}

TEST_F(CampusGestureTest, AQuickPanFlingsOnThenPostsTheRateRestore)
{
    NoteLog notes;
    std::vector<bool> rates;
    notes.follow<FrameRateAdjustNote>("rate", [&](const FrameRateAdjustNote& note) { rates.push_back(note.adjust); });
    drag(600.0f, 200.0f, 0.02f);
    ended({{0, 512.0f, 200.0f}});
    const sg::Vec3 released = camera->getTarget();
    ASSERT_NE(camera->findActionWithTag(ZOPlayArea::kFlingTag), nullptr);
    run(0.5f);
    const float glided = distanceFrom(released);
    EXPECT_GT(glided, 100.0f);
    // A fling starts at 3000 units a second at most at this zoom: it glides 0.4 x that in all.
    run(1.0f);
    EXPECT_LE(distanceFrom(released), 0.4f * ZOPlayArea::flingSpeedCap(54.0f) + 1.0f);
    EXPECT_TRUE(rates.empty()) << "not before 1.6 s";
    run(0.2f);
    EXPECT_EQ(rates, std::vector<bool>{false});

}

TEST_F(CampusGestureTest, TheFrameIntervalFollowsTheActivity)
{
    // The play area hears the rate notes as its own subscription delivers them.
    Notif::NC<Notif::Generic>::instance().subscribe<FrameRateAdjustNote>({&ZOPlayArea::onFrameRateAdjust, *area});
    const double previous = director->getFrameInterval();
    const double high = 1.0 / 60.0;
    const double normal = 1.0 / 30.0;
    director->setFrameInterval(normal);

    // A slow pan: high while the finger moves, normal at once when it lifts.
    drag(600.0f, 200.0f, 0.1f);
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), high);
    ended({{0, 512.0f, 200.0f}});
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), normal);
    run(1.2f);

    // A fling keeps the high rate while it glides, 1.6 s.
    drag(600.0f, 200.0f, 0.02f);
    ended({{0, 512.0f, 200.0f}});
    run(1.5f);
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), high);
    run(0.2f);
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), normal);

    // A timed pan request: high while the camera moves; a jump leaves the rate alone.
    post(PanInfoStruct(sg::Vec2(5.0f, 5.0f), 1.0f, 40.0f));
    run(0.5f);
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), high);
    run(0.6f);
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), normal);
    post(PanInfoStruct(sg::Vec2(8.0f, 8.0f), 0.0f, 45.0f));
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), normal);
    director->setFrameInterval(previous);
}

TEST_F(CampusGestureTest, APinchBeyondMaxSnapSpringsBackInOneSecond)
{
    began({{0, 412.0f, 384.0f}, {1, 612.0f, 384.0f}});
    moved({{0, 412.0f, 384.0f}, {1, 612.0f, 384.0f}});
    tick(0.05f);
    moved({{0, 432.0f, 384.0f}, {1, 592.0f, 384.0f}});  // fingers closer: farther away
    const float pinched = camera->getZoom();
    EXPECT_NEAR(pinched, 54.0f / 0.8f, 0.01f);
    EXPECT_TRUE(area->maxSnapEnabled());
    ended({{0, 432.0f, 384.0f}, {1, 592.0f, 384.0f}});
    EXPECT_FLOAT_EQ(area->savedZoom(), 50.0f);
    ASSERT_NE(camera->findActionWithTag(ZOPlayArea::kSnapBackTag), nullptr);
    run(0.5f);
    EXPECT_LT(camera->getZoom(), pinched);
    EXPECT_GT(camera->getZoom(), 50.0f);
    run(0.55f);
    EXPECT_NEAR(camera->getZoom(), 50.0f, 0.01f);
}

TEST_F(CampusGestureTest, APurePanKeepsSnappingOffAndTheZoomWhereItIs)
{
    area->setQuadSnap(false);  // something waits to be collected: no snapping
    drag(600.0f, 200.0f, 0.1f);
    ended({{0, 512.0f, 200.0f}});
    EXPECT_FALSE(area->maxSnapEnabled());
    run(1.2f);
    EXPECT_FLOAT_EQ(camera->getZoom(), 54.0f);
    EXPECT_FLOAT_EQ(area->savedZoom(), 54.0f);
}

TEST_F(CampusGestureTest, AForcePressZoomsInAndReleasingTheForceReturns)
{
    NoteLog notes;
    notes.follow<UserPanNote>("userPan");
    began({{0, 512.0f, 384.0f, 0.0f}});
    moved({{0, 512.0f, 384.0f, 2.0f}});
    ASSERT_NE(area->pendingPan(), nullptr);
    EXPECT_FLOAT_EQ(area->pendingPan()->zoom, 50.0f) << "the smaller of maxSnap and the zoom";
    EXPECT_FLOAT_EQ(area->pendingPan()->duration, 0.1f);
    EXPECT_EQ(notes.count("userPan"), 1);
    run(0.7f);  // (54 - 22) / (50 - 22) x 0.5 s
    EXPECT_NEAR(camera->getZoom(), 22.0f, 0.01f) << "\"3dTouchZoomMin\" unset: 22";

    moved({{0, 512.0f, 384.0f, 0.5f}});  // below the threshold: back
    run(0.6f);
    EXPECT_NEAR(camera->getZoom(), 50.0f, 0.01f);
    ended({{0, 512.0f, 384.0f, 0.5f}});
    EXPECT_EQ(area->pendingPan(), nullptr) << "the end of the touch frees the stored pan";
}

TEST_F(CampusGestureTest, ForcePressesTheCampusDoesNotTake)
{
    // The press answers nothing to do while a building is held, or in decorate or road mode.
    Building* quad = put("quad", 10.0f, 10.0f);
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> reset;
    } cases[] = {
        {"held building", [&] { area->m_pressedBuilding = quad; }, [&] { area->m_pressedBuilding = nullptr; }},
        {"decorate", [&] { area->m_decorateMode = true; }, [&] { area->m_decorateMode = false; }},
        {"road", [&] { area->m_roadMode = true; }, [&] { area->m_roadMode = false; }},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(area->on3dTouchBegan(sg::Vec2(), sg::Ray()), ZOPlayArea::kForcePressNothing) << c.what;
        EXPECT_EQ(area->pendingPan(), nullptr) << c.what;
        c.reset();
    }
    EXPECT_EQ(area->on3dTouchBegan(sg::Vec2(), sg::Ray()), ZOPlayArea::kForcePressZoom);
    area->on3dTouchEnded();
    run(1.1f);
    const float zoom = camera->getZoom();

    // With the minimum threshold at 0 no force press is taken, whatever the force.
    GameLogicParameters::instance().touchThresholdMin3d = 0.0f;
    began({{0, 512.0f, 384.0f, 0.0f}});
    moved({{0, 512.0f, 384.0f, 2.0f}});
    EXPECT_EQ(area->pendingPan(), nullptr);
    ended({{0, 512.0f, 384.0f}});
    run(0.7f);
    EXPECT_FLOAT_EQ(camera->getZoom(), zoom);
}

}  // namespace
}  // namespace PlayAreaTest
