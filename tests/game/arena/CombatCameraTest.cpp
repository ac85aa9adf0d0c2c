#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Camera/AnimationTrack.h"
#include "Camera/AnimationTrackController.h"
#include "Camera/CombatCamera.h"
#include "Locator.h"
#include "ScreenStage.h"
#include "ZOPlayerNotes.h"
#include "combat/CombatArenaEvents.h"
#include "common/Base64.h"
#include "common/CLog.h"
#include "core/BinaryConfiguration.h"
#include "core/FileCacheManager.h"
#include "core/GameInterface.h"
#include "core/GameGlobals.h"
#include "core/TestGame.h"
#include "deco/Animation3DFactory.h"
#include "support/BsonFromJson.h"
#include "support/FailureText.h"

using namespace Vrn;

namespace {

// A clip of the camera bone moving from (0, 0, 0) to (10, 0, 0) and turning 90° about y, or of
// another bone only.
std::string clipFile(float seconds, const char* bone)
{
    return R"({"version": "0.3", "animations": [{"id": "clip", "length": )" + std::to_string(seconds) +
           R"(, "bones": [{"boneId": ")" + bone + R"(", "keyframes": [
               {"keytime": 0, "translation": [0, 0, 0], "rotation": [0, 0, 0, 1]},
               {"keytime": 1, "translation": [10, 0, 0], "rotation": [0, 0.70710677, 0, 0.70710677]}]}]}]})";
}

bool near(const sg::Vec3& a, const sg::Vec3& b) { return a.distance(b) < 1e-3f; }

// Occurrences of the missing camera bone reported so far.
int boneErrors()
{
    int count = 0;
    for (const CLog::Element& element : CLog::registry())
        if (CLog::describe(element).find("Failed to get camera bone curve. [name=jt_cam_bind]") != std::string::npos)
            count += element.second;
    return count;
}

class CombatCameraTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        FileCacheManager& files = FileCacheManager::getInstance();
        files.writeFile(clipFile(2.0f, "jt_cam_bind"), "cam_pan.c3t");
        files.writeFile(clipFile(1.0f, "jt_hips"), "cam_nobone.c3t");
        const std::string records = TestSupport::bsonFromJson(R"({"Animation3D": {
            "pan": {"name": "pan", "fileName": "cam_pan.c3t"},
            "nobone": {"name": "nobone", "fileName": "cam_nobone.c3t"},
            "lost": {"name": "lost", "fileName": "cam_lost.c3t"}}})");
        BinaryConfiguration::getInstance().clear();
        BinaryConfiguration::getInstance().addData(base64Encode(records));
        Animation3DFactory::instance().reload();
        camera = CombatCamera::create(60.0f, 1.5f, 1.0f, 1000.0f);
        camera->retain();
        anchor = sg::Node::make();
        anchor->retain();
        centre().subscribe<Combat::Event::HideTooltips>(
            LifetimeCallback<void()>([](CombatCameraTest& self) { ++self.hides; }, *this));
    }
    void TearDown() override
    {
        centre().unsubscribe(this);
        camera->detachFromParentWithCleanup(true);
        camera->release();
        anchor->release();
        BinaryConfiguration::getInstance().clear();
        Animation3DFactory::instance().reload();
        ScreenStage::TearDown();
    }

    void passTime(int64_t milliseconds) { centre().post(PassTimeNote{milliseconds}); }
    static Notif::NC<Notif::Generic>& centre() { return Notif::NC<Notif::Generic>::instance(); }

    CombatCamera* camera = nullptr;
    sg::Node* anchor = nullptr;
    int hides = 0;
};

TEST_F(CombatCameraTest, ATrackMovesTheCameraAndEndsItselfAtItsEnd)
{
    camera->setAnchor(anchor);
    camera->playTrack("pan");
    auto* controller = dynamic_cast<Vrn::Camera::AnimationTrackController*>(camera->controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_NEAR(controller->track().pathLength(), 9.5f, 1e-4f) << "twenty steps of 0.05, the last at 0.95";

    passTime(1000);
    EXPECT_NEAR(camera->getPosition3D().x, 5.0f, 1e-4f);
    passTime(999);
    EXPECT_FALSE(camera->isTrackFinished());
    ASSERT_NE(camera->controller(), nullptr);

    passTime(1);
    EXPECT_TRUE(camera->isTrackFinished());
    EXPECT_EQ(camera->controller(), nullptr) << "the controller removed itself";
    EXPECT_NEAR(camera->getPosition3D().x, 10.0f, 1e-4f);
    const sg::Quaternion turned = camera->getRotationQuaternion();
    EXPECT_NEAR(std::fabs(turned.y), 0.70710677f, 1e-4f);

    // Its time subscription is gone with it.
    passTime(500);
    EXPECT_NEAR(camera->getPosition3D().x, 10.0f, 1e-4f);
}

TEST_F(CombatCameraTest, AnotherTrackReplacesTheFirstAndStoppingKeepsThePose)
{
    camera->setAnchor(anchor);
    camera->playTrack("pan");
    passTime(1000);
    camera->playTrack("pan");
    passTime(400);
    EXPECT_NEAR(camera->getPosition3D().x, 2.0f, 1e-4f) << "the new track starts at 0, the old one is silent";

    camera->stopTrack();
    EXPECT_TRUE(camera->isTrackFinished());
    passTime(400);
    EXPECT_NEAR(camera->getPosition3D().x, 2.0f, 1e-4f);
}

TEST_F(CombatCameraTest, BadTracks)
{
    camera->setAnchor(anchor);
    camera->playTrack("pan");
    const Vrn::Camera::Controller* playing = camera->controller();
    EXPECT_EQ(Vrn::TestSupport::failure([&] { camera->playTrack("lost"); }), "Failed to create Animation3D. [id=lost]");
    EXPECT_EQ(camera->controller(), playing) << "the previous controller stays";

    // Without the camera bone: a counted content error per tick, no motion, finished by time.
    camera->playTrack("nobone");
    camera->setPosition3D(sg::Vec3(1.0f, 2.0f, 3.0f));
    const int before = boneErrors();
    passTime(600);
    passTime(600);
    EXPECT_TRUE(camera->isTrackFinished());
    EXPECT_NE(camera->controller(), nullptr) << "progress stays 0, so it never removes itself";
    EXPECT_TRUE(near(camera->getPosition3D(), sg::Vec3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(boneErrors(), before + 2);
}

TEST_F(CombatCameraTest, HangingAndFraming)
{
    TestSupport::TestGame game;
    camera->setAnchor(anchor);
    EXPECT_EQ(camera->getParentNode(), anchor);
    camera->setPosition3D(sg::Vec3(0.0f, 5.0f, -7.0f));

    camera->frameAt(sg::Vec3(3.0f, 0.0f, 4.0f), 90.0f);
    sg::Node* pivot = camera->getParentNode();
    ASSERT_NE(pivot, anchor);
    EXPECT_EQ(pivot->getParentNode(), anchor);
    EXPECT_TRUE(near(pivot->getPosition3D(), sg::Vec3(3.0f, 0.0f, 4.0f)));
    EXPECT_NEAR(pivot->getRotation3D().y, 90.0f, 1e-3f);
    EXPECT_TRUE(near(camera->getPosition3D(), sg::Vec3(0.0f, 5.0f, -7.0f))) << "its own pose is kept";

    camera->attachToAnchor();
    EXPECT_EQ(camera->getParentNode(), anchor);
    EXPECT_EQ(hides, 3) << "one HideTooltips per move";

    // Placed at a locator: exactly there (scene units), looking along its direction.
    const float tile = static_cast<float>(GameInterface::getInstance().getGlobals().getTileSize());
    camera->placeAt(Locator("cam", sg::Vec3(2.0f, 1.0f, 3.0f), sg::Vec3(1.0f, 0.0f, 0.0f)));
    pivot = camera->getParentNode();
    EXPECT_EQ(pivot->getParentNode(), anchor);
    EXPECT_TRUE(near(pivot->getPosition3D(), sg::Vec3(2.0f * tile, 1.0f * tile, 3.0f * tile)));
    EXPECT_TRUE(near(camera->getPosition3D(), sg::Vec3(0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(near(camera->getRotation3D(), sg::Vec3(0.0f, 0.0f, 0.0f)));
    // The look rotation of +x turns the z axis onto +x: 90° about y.
    const sg::Quaternion look = pivot->getRotationQuaternion();
    EXPECT_NEAR(std::fabs(look.y), 0.70710677f, 1e-4f);
    EXPECT_NEAR(std::fabs(look.w), 0.70710677f, 1e-4f);
    EXPECT_EQ(hides, 4);
}

TEST_F(CombatCameraTest, FieldOfViewKeepsAspectAndPlanes)
{
    camera->setFieldOfView(45.0f);
    EXPECT_EQ(camera->getFieldOfView(), 45.0f);
    EXPECT_EQ(camera->getAspect(), 1.5f);
    EXPECT_EQ(camera->getNearPlane(), 1.0f);
    EXPECT_EQ(camera->getFarPlane(), 1000.0f);
}

TEST_F(CombatCameraTest, PropsOfUnknownNamesAreIgnored)
{
    camera->setPropAnimation("none", "spin");
    camera->removeProp("none");
    EXPECT_EQ(camera->propModel("none"), nullptr);
    EXPECT_EQ(camera->getAnimationLoopCount(nullptr), 10000);
    EXPECT_FALSE(camera->usesRootMotion(nullptr));
    EXPECT_EQ(camera->getAnimationState(nullptr), "");
}

}  // namespace
