// The campus play area's tutorial fingers, its frame-rate switch and the camera height.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "FingerInfoFactory.h"
#include "FingerNode.h"
#include "SmartFingerRulesFactory.h"
#include "PlayAreaFixture.h"
#include "TapAreaFixture.h"
#include "ZOActor.h"
#include "ZOPlayAreaNotes.h"
#include "core/ConfigurationSet.h"

namespace TapTest {
namespace {

using namespace Vrn;

// "bench" names both a character and a placeable of the campus (the bench at (3, 3)).
constexpr const char* kFingers = R"([
    {"id": "onBench", "startId": "bench", "isPlayspace": true, "startOffset3D": [0, 40, 0], "isConstant": true},
    {"id": "roadToHero", "startId": "road", "endId": "hero", "startOffset": [1, 2], "endOffset": [3, 4],
     "duration": 2.5},
    {"id": "roadToNowhere", "startId": "road", "endId": "nowhere"},
    {"id": "nothing", "startId": "nowhere"}])";

class FingersTest : public TapAreaFixture {
protected:
    void SetUp() override
    {
        TapAreaFixture::SetUp();
        area->useCamera(nullptr);
        // Skins without a model: the characters' sprites load nothing.
        PlayAreaTest::section("CharacterSkin", R"({"s": {"skinId": "s"}})");
        PlayAreaTest::section("CharacterEarlyUnlock", "[]");
        PlayAreaTest::section("Character", R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "s"},
                             {"characterId": "bench", "class": "Character", "defaultSkinId": "s"}])");
        PlayAreaTest::section("FingerInfo", kFingers);
        reloadTables();
        hero = campus->addCharacter("hero");
        benchCharacter = campus->addCharacter("bench");
        for (Placeable* placeable : campus->getPlaceables()) area->show(placeable, box(0, 0, 0, 1, 1, 1));
    }
    void TearDown() override
    {
        SmartFingerRulesFactory::instance().resetCooldowns();
        TapAreaFixture::TearDown();
        reloadTables();
        SmartFingerRulesFactory::instance().reload();
    }
    static void reloadTables()
    {
        CharacterSkinFactory::instance().reload();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
        FingerInfoFactory::instance().reload();
    }
    sg::Node* spriteOfActor(Actor* actor) const { return area->findNodeForEntity(actor, false); }
    sg::Node* spriteOfPlaceable(const std::string& id) const
    {
        return area->findNodeForEntity(campus->getPlaceablesWithId(id).front(), true);
    }

    ZOActor* hero = nullptr;
    ZOActor* benchCharacter = nullptr;
};

TEST_F(FingersTest, FingersPointAtEntitiesBeforePlaceables)
{
    ASSERT_NE(spriteOfActor(benchCharacter), nullptr);
    area->onShowFingerPlayspace(ShowFingerPlayspaceNote{"onBench"});
    ASSERT_EQ(area->fingers().size(), 1u);
    const auto& [node, target] = *area->fingers().begin();
    EXPECT_EQ(target, spriteOfActor(benchCharacter));
    EXPECT_TRUE(node->is3D());
    // Hovering above the character, raised by the configured 3D offset.
    const sg::Vec3 above = spriteOfActor(benchCharacter)->getPosition3D();
    EXPECT_FLOAT_EQ(node->getPosition3D().y, above.y + FingerInterface::kHoverHeight + 40.0f);
    EXPECT_EQ(node->getParentNode(), area);

    // A drag finger from a placeable to an entity starts at the placeable moved by its offset
    // along x and z.
    area->onShowFingerPlayspace(ShowFingerPlayspaceNote{"roadToHero"});
    ASSERT_EQ(area->fingers().size(), 2u);
    bool found = false;
    for (const auto& [dragNode, start] : area->fingers()) {
        if (start != spriteOfPlaceable("road")) continue;
        found = true;
        const sg::Vec3 from = area->fingerPosition(start, dragNode->is3D());
        EXPECT_FLOAT_EQ(dragNode->getPosition3D().x, from.x + 1.0f);
        EXPECT_FLOAT_EQ(dragNode->getPosition3D().y, from.y);
        EXPECT_FLOAT_EQ(dragNode->getPosition3D().z, from.z + 2.0f);
    }
    EXPECT_TRUE(found);

    // An end or a start naming nothing shows no finger at all.
    area->onShowFingerPlayspace(ShowFingerPlayspaceNote{"roadToNowhere"});
    area->onShowFingerPlayspace(ShowFingerPlayspaceNote{"nothing"});
    EXPECT_EQ(area->fingers().size(), 2u);

    const std::size_t children = area->getChildCount();
    area->onRemoveFingerPlayspace(RemoveFingerPlayspaceNote{});
    EXPECT_TRUE(area->fingers().empty());
    EXPECT_EQ(area->getChildCount(), children - 2);
}

TEST_F(FingersTest, AFingerOnAnActorAndTheDelayedSmartFinger)
{
    area->onShowFingerOnActor(ShowFingerOnActor{"nobody"});
    EXPECT_TRUE(area->fingers().empty());
    area->onShowFingerOnActor(ShowFingerOnActor{"hero"});
    ASSERT_EQ(area->fingers().size(), 1u);
    EXPECT_EQ(area->fingers().begin()->second, spriteOfActor(hero));
    area->removeAllFingers();

    // Without a rule nothing is scheduled.
    PlayAreaTest::section("SmartFingerRules", "[]");
    SmartFingerRulesFactory::instance().reload();
    area->onCharacterShortcutSmartFinger(CharacterShortcutSmartFingerNote{"hero"});
    EXPECT_EQ(area->findChildByTag(500300), nullptr);

    // The countdown runs while the play area is on the running scene.
    area->onEnterScene();
    PlayAreaTest::section("SmartFingerRules", R"({"CharacterShortcut": {"smartFingerId": "CharacterShortcut", "delay": 2,
                                 "rateLimit": 60, "validUIOverlap": [""]}})");
    SmartFingerRulesFactory::instance().reload();
    area->onCharacterShortcutSmartFinger(CharacterShortcutSmartFingerNote{"hero"});
    ASSERT_NE(area->findChildByTag(500300), nullptr);
    step(1.5f);
    EXPECT_TRUE(area->fingers().empty());
    step(1.0f);
    ASSERT_EQ(area->fingers().size(), 1u);
    EXPECT_EQ(area->fingers().begin()->second, spriteOfActor(hero));
    EXPECT_EQ(area->findChildByTag(500300), nullptr);

    // The kind's cooldown refuses the next one; its timer still goes.
    area->removeAllFingers();
    area->onCharacterShortcutSmartFinger(CharacterShortcutSmartFingerNote{"hero"});
    step(2.5f);
    EXPECT_TRUE(area->fingers().empty());
    EXPECT_EQ(area->findChildByTag(500300), nullptr);
}

TEST_F(FingersTest, FrameRateFollowsTheNotesUnlessACharacterIsFollowed)
{
    sg::Director* director = sg::Director::getInstance();
    const double previous = director->getFrameInterval();
    area->onFrameRateAdjust(FrameRateAdjustNote{true});
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 60.0);
    area->onFrameRateAdjust(FrameRateAdjustNote{false});
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 30.0);

    area->onFrameRateAdjust(FrameRateAdjustNote{true});
    hero->startCameraFollow("", false, true, 0.5f, 0.5f, 0.0f, 0.0f);
    ASSERT_TRUE(hero->isFollowingCamera());
    area->onFrameRateAdjust(FrameRateAdjustNote{false});
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 60.0);

    // A tap on the ground ends the follow (the camera may move), and the rate comes down.
    area->tapEnded({40.0f, 40.0f}, downAt(500, 500));
    EXPECT_FALSE(hero->isFollowingCamera());
    area->onFrameRateAdjust(FrameRateAdjustNote{false});
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 30.0);
    director->setFrameInterval(previous);
}

TEST_F(FingersTest, CameraHeightAdjustment)
{
    area->useCamera(camera);
    camera->setTarget(sg::Vec3(0.0f, 300.0f, 0.0f), true);
    camera->setZoom(30.0f);
    const float free = camera->getPosition3D().y;
    EXPECT_FLOAT_EQ(free, camera->getHeight() + 300.0f);

    // At or below the threshold the height counts from the reference height.
    area->onEnableCameraHeightAdjustment(EnableCameraHeightAdjustmentNote{100.0f, 50.0f});
    camera->setZoom(31.0f);
    EXPECT_FLOAT_EQ(camera->getPosition3D().y, camera->getHeight() + 100.0f);
    camera->setZoom(60.0f);
    EXPECT_FLOAT_EQ(camera->getPosition3D().y, camera->getHeight() + 300.0f);

    area->onDisableCameraHeightAdjustment();
    camera->setZoom(30.0f);
    EXPECT_FLOAT_EQ(camera->getPosition3D().y, free);
}

}  // namespace
}  // namespace TapTest
