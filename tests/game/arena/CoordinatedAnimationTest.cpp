#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "Camera/CombatCamera.h"
#include "Locator.h"
#include "ZOPlayerNotes.h"
#include "combat/CombatAnimationLoader.h"
#include "combat/CombatCoordinatedAnimation.h"
#include "combat/CombatDeferredNotification.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "core/FileCacheManager.h"
#include "deco/Animation3DFactory.h"
#include "support/BsonFromJson.h"
#include "support/FailureText.h"

using namespace Vrn;
using namespace Vrn::Combat;

namespace {

class CoordinatedAnimationTest : public arenatest::ArenaFixture {
protected:
    void SetUp() override
    {
        ArenaFixture::SetUp();
        loadScripted();
        startScripted();
        arena->runner()->visitCombatants([this](Ant& combatant) {
            ants.push_back(&combatant);
            return true;
        });
        arenatest::centre().subscribe<GenericCoordinatedAnimationComplete>(LifetimeCallback<void()>(
            [](CoordinatedAnimationTest& self) { self.heard.push_back("note"); }, *this));
    }
    void TearDown() override
    {
        arenatest::centre().unsubscribe(this);
        ArenaFixture::TearDown();
    }

    CombatCamera& combatCamera() { return static_cast<CombatCamera&>(*camera); }

    // A camera track of the given length, played at once.
    void playTrack(float seconds)
    {
        FileCacheManager::getInstance().writeFile(
            R"({"version": "0.3", "animations": [{"id": "clip", "length": )" + std::to_string(seconds) +
                R"(, "bones": [{"boneId": "jt_cam_bind", "keyframes": [{"keytime": 0, "translation": [0, 0, 0]},
                {"keytime": 1, "translation": [0, 0, 10]}]}]}]})",
            "anim_cam.c3t");
        BinaryConfiguration::getInstance().addData(base64Encode(TestSupport::bsonFromJson(
            R"({"Animation3D": {"anim_cam": {"name": "anim_cam", "fileName": "anim_cam.c3t"}}})")));
        Animation3DFactory::instance().reload();
        combatCamera().playTrack("anim_cam");
    }

    std::unique_ptr<CoordinatedAnimation> animation(std::optional<float> duration, std::vector<const Ant*> waiting,
                                                    std::function<void()> completion = {})
    {
        return std::make_unique<CoordinatedAnimation>(
            "anim", std::move(completion),
            std::make_unique<DeferredNotification<GenericCoordinatedAnimationComplete, DeferredType::Generic>>(),
            duration, std::move(waiting));
    }

    std::vector<Ant*> ants;
    std::vector<std::string> heard;
};

TEST_F(CoordinatedAnimationTest, TheLoaderKeepsTheFirstEntryAndDropsItsNoteUnbuilt)
{
    ASSERT_FALSE(ants.empty());
    const Locator spot("spot", sg::Vec3(1.0f, 0.0f, 2.0f), sg::Vec3(0.0f, 0.0f, 1.0f));
    {
        AnimationLoader loader;
        loader.name("attack_1").sequence(*ants[0], "first", &spot, true).sequence(*ants[0], "second", false);
        ASSERT_EQ(loader.entries().size(), 1u);
        const AnimationLoader::Entry& entry = loader.entries().begin()->second;
        EXPECT_EQ(entry.sequenceId, "first");
        EXPECT_EQ(entry.locator, &spot);
        EXPECT_TRUE(entry.waitForEnd);
        loader.camera("one").camera("", &spot).duration(1.0f).duration(2.0f);
        EXPECT_EQ(loader.cameraWork()->track, "");
        EXPECT_EQ(*loader.getDuration(), 2.0f);
    }
    EXPECT_TRUE(heard.empty()) << "a loader discarded unbuilt posts nothing";
}

TEST_F(CoordinatedAnimationTest, FramingOnlyEndsAtTheFirstUpdateCompletionBeforeTheNote)
{
    combatCamera().setAnchor(area.get());
    AnimationLoader loader;
    loader.name("frame").camera("");
    std::unique_ptr<CoordinatedAnimation> built =
        std::move(loader).build([this] { heard.push_back("completion"); });
    EXPECT_EQ(loader.getName(), "");
    EXPECT_EQ(loader.note(), nullptr);
    EXPECT_EQ(built->getName(), "frame");
    EXPECT_EQ(camera->getParentNode(), area.get()) << "back on its anchor";
    EXPECT_EQ(combatCamera().controller(), nullptr) << "no track started";
    EXPECT_TRUE(built->followsCamera());
    EXPECT_TRUE(built->update(0.016f));
    built.reset();
    EXPECT_EQ(heard, (std::vector<std::string>{"completion", "note"}));
}

TEST_F(CoordinatedAnimationTest, FramingAtALocatorPivotsOnItsFloorPoint)
{
    combatCamera().setAnchor(area.get());
    const float tile = 200.0f;
    const Locator spot("spot", sg::Vec3(1.0f, 3.0f, 2.0f), sg::Vec3(-1.0f, 0.0f, 0.0f));
    AnimationLoader loader;
    loader.camera("", &spot);
    std::unique_ptr<CoordinatedAnimation> built = std::move(loader).build();
    sg::Node* pivot = camera->getParentNode();
    ASSERT_NE(pivot, area.get());
    EXPECT_EQ(pivot->getParentNode(), area.get());
    EXPECT_LT(pivot->getPosition3D().distance(sg::Vec3(1.0f * tile, 0.0f, 2.0f * tile)), 1e-3f) << "height 0";
    EXPECT_NEAR(pivot->getRotation3D().y, -90.0f, 1e-3f);
}

TEST_F(CoordinatedAnimationTest, TheTrackPutsTheCameraAtItsFirstPoseAsItIsBuilt)
{
    combatCamera().setAnchor(area.get());
    FileCacheManager::getInstance().writeFile(
        R"({"version": "0.3", "animations": [{"id": "swoop", "length": 1, "bones": [{"boneId": "jt_cam_bind",
            "keyframes": [{"keytime": 0, "translation": [0, 50, 300]}, {"keytime": 1, "translation": [0, 50, 0]}]}]}]})",
        "swoop.c3t");
    BinaryConfiguration::getInstance().addData(base64Encode(
        TestSupport::bsonFromJson(R"({"Animation3D": {"swoop": {"name": "swoop", "fileName": "swoop.c3t"}}})")));
    Animation3DFactory::instance().reload();
    const Locator spot("spot", sg::Vec3(1.0f, 0.0f, 0.0f), sg::Vec3(0.0f, 0.0f, 1.0f));
    AnimationLoader loader;
    loader.camera("swoop", &spot);
    std::unique_ptr<CoordinatedAnimation> built = std::move(loader).build();
    // No time has passed: the first frame is drawn from the track's start, not from the pivot.
    EXPECT_LT(camera->getPosition3D().distance(sg::Vec3(0.0f, 50.0f, 300.0f)), 1e-3f);
}

TEST_F(CoordinatedAnimationTest, WithoutCameraWorkItEndsWithTheTrackThatPlays)
{
    combatCamera().setAnchor(area.get());
    playTrack(1.0f);
    std::unique_ptr<CoordinatedAnimation> built = AnimationLoader().build();
    arenatest::centre().post(PassTimeNote{500});
    EXPECT_FALSE(built->update(0.5f));
    arenatest::centre().post(PassTimeNote{500});
    EXPECT_TRUE(built->update(0.5f));
}

TEST_F(CoordinatedAnimationTest, EndConditions)
{
    ASSERT_FALSE(ants.empty());
    // A duration replaces the waiting, also for combatants added with wait-for-end.
    auto timed = animation(1.0f, {ants[0]});
    EXPECT_FALSE(timed->followsCamera());
    EXPECT_EQ(timed->waitingCount(), 0u);
    EXPECT_FALSE(timed->update(0.6f));
    EXPECT_TRUE(timed->update(0.4f));
    EXPECT_TRUE(animation(0.0f, {})->update(0.0f)) << "a duration of 0 ends at the first update";
    EXPECT_TRUE(animation(-1.0f, {})->update(0.0f));

    // A waited-for combatant without an actor playing sequences is done.
    auto waiting = animation(std::nullopt, {ants[0]});
    EXPECT_FALSE(waiting->followsCamera());
    EXPECT_EQ(waiting->waitingCount(), 1u);
    EXPECT_TRUE(waiting->update(0.016f));
}

TEST_F(CoordinatedAnimationTest, Failures)
{
    EXPECT_EQ(Vrn::TestSupport::failure([] { CoordinatedAnimation("none", {}, nullptr, 1.0f, {}); }),
              "Notification currently required.");
    cameraPresent = false;
    EXPECT_NE(Vrn::TestSupport::failure([] {
                  AnimationLoader loader;
                  loader.camera("");
                  std::move(loader).build();
              }).find("Missing combat camera."),
              std::string::npos);
    auto follows = animation(std::nullopt, {});
    EXPECT_NE(Vrn::TestSupport::failure([&] { follows->update(0.1f); }).find("Missing combat camera."), std::string::npos);
    cameraPresent = true;
}

}  // namespace
