// The building sprite's notes: keyed animators, the opening with its smoke, fades and model swap,
// smoke on removal and upgrade, the smoke puff itself, and lifetimes: a sprite gone while its
// smoke plays, a model swap while an animator still holds the old skeleton.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "base/Ref.h"
#include "BuildingNotes.h"
#include "BuildingSmoke.h"
#include "BuildingSprite.h"
#include "BuildingSpriteStage.h"
#include "DialogNotes.h"
#include "common/Notif/NC.h"
#include "3d/Skeleton3D.h"
#include "deco/Animator.h"
#include "view/Model3DConfig.h"
#include "view/TexAnimFactory.h"

using namespace Vrn;

namespace {

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

// Smoke records of three frames (0.1 s at 30 frames a second) on the smoke model.
const char* const kSmokeRecords = R"([
    {"id":"buildingSmokeGround","modelId":"smokeModel","shaderReplacementId":"sheetMaterial","animTexFile":"sheet.png",
     "animJson":{"frames":[{"frame":{"x":0,"y":0,"w":8,"h":8}},{"frame":{"x":8,"y":0,"w":8,"h":8}},
                           {"frame":{"x":0,"y":8,"w":8,"h":8}}],"meta":{"image":"sheet.png","size":{"w":16,"h":16}}}},
    {"id":"buildingSmokeSphere","modelId":"smokeModel","shaderReplacementId":"sheetMaterial","animTexFile":"sheet.png",
     "animJson":{"frames":[{"frame":{"x":0,"y":0,"w":8,"h":8}},{"frame":{"x":8,"y":0,"w":8,"h":8}},
                           {"frame":{"x":0,"y":8,"w":8,"h":8}}],"meta":{"image":"sheet.png","size":{"w":16,"h":16}}}}])";

class BuildingSpriteNotesTest : public displaytest::BuildingSpriteStage {
protected:
    void SetUp() override
    {
        BuildingSpriteStage::SetUp();
        section("TexAnimMesh", kSmokeRecords);
        TexAnimFactory::instance().reload();
        placeables(R"({
            "hut": {"id": "hut", "class": "Building", "modelName": "hutModel", "footprint": [6, 4], "constructionTime": 100},
            "rig": {"id": "rig", "class": "Building", "modelName": "rigModel", "footprint": [6, 4]},
            "plain": {"id": "plain", "class": "Building", "modelName": "hutModel", "footprint": [6, 4],
                      "poofBuildingReveal": false, "showSmokeAnim": false},
            "wing": {"id": "wing", "class": "Building", "modelName": "hutModel", "footprint": [6, 4], "isUpgrade": true}})");
        notes.follow<BuildingRevealedNote>("revealed");
    }

    BuildingSprite* show(Building& building)
    {
        BuildingSprite* sprite = BuildingSprite::create(&building, area, false);
        EXPECT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded; }));
        return sprite;
    }
    // The smoke models hanging in the area.
    std::vector<Model3D*> puffs() const
    {
        std::vector<Model3D*> found;
        for (sg::Node* child : area->getChildNodesConst())
            if (auto* model = dynamic_cast<Model3D*>(child); model && !dynamic_cast<BuildingSprite*>(model))
                if (model->config().name() == "smokeModel") found.push_back(model);
        return found;
    }
    // Runs frames of the given length until the condition holds.
    bool runFrames(float seconds, const std::function<bool()>& condition)
    {
        for (int i = 0; i < 300 && !condition(); ++i) {
            Download::detail::getQueue().step();
            tick(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
};

TEST_F(BuildingSpriteNotesTest, PlayPauseStopAndStopAll)
{
    auto hut = make<Building>("hut");
    auto other = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);

    post(PlayBuildingAnimNote{hut.get(), "door", "jt_B"});
    ASSERT_EQ(sprite->buildingAnimators().size(), 1u);
    Animator* first = sprite->buildingAnimators().at("door").get();
    post(PlayBuildingAnimNote{hut.get(), "door", "jt_C"});
    EXPECT_EQ(sprite->buildingAnimators().at("door").get(), first) << "one animator per key";
    EXPECT_EQ(first->getBonePrefix(), "jt_C");

    post(PauseBuildingAnimNote{hut.get(), "door"});
    EXPECT_TRUE(first->isFrozen());
    post(PauseBuildingAnimNote{hut.get(), "lamp"});  // no animator: nothing
    post(PlayBuildingAnimNote{hut.get(), "lamp", ""});
    EXPECT_FALSE(sprite->buildingAnimators().at("lamp")->isFrozen());

    // Notes about another building never arrive.
    post(StopAllBuildingAnimNote{other.get()});
    post(BuildingStartedNote{other.get()});
    EXPECT_EQ(sprite->buildingAnimators().size(), 2u);
    EXPECT_EQ(sprite->config().name(), "hutModel");

    post(StopBuildingAnimNote{hut.get(), "door", false});
    EXPECT_EQ(sprite->buildingAnimators().count("door"), 0u);
    post(StopBuildingAnimNote{hut.get(), "nothing", true});  // no entry: nothing
    post(PlayBuildingAnimNote{hut.get(), "a", ""});
    post(StopAllBuildingAnimNote{hut.get()});
    EXPECT_TRUE(sprite->buildingAnimators().empty());
    // The sprite's animator list carries the building animators as long as they exist.
    post(PlayBuildingAnimNote{hut.get(), "a", ""});
    EXPECT_EQ(sprite->getAnimators().size(), 1u);
}

TEST_F(BuildingSpriteNotesTest, StartedShowsTheScaffoldAfterStoppingAll)
{
    auto hut = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);
    post(PlayBuildingAnimNote{hut.get(), "door", ""});
    hut->startConstruction();
    EXPECT_TRUE(sprite->buildingAnimators().empty());
    ASSERT_TRUE(runUntil([&] { return sprite->config().name() == BuildingSprite::kScaffoldModel &&
                                      sprite->loadState() == Model3D::Loaded; }));
}

TEST_F(BuildingSpriteNotesTest, OpeningFadesSwapsAndRevealsAfterTheSmoke)
{
    auto hut = make<Building>("hut");
    hut->startConstruction();
    BuildingSprite* sprite = show(*hut);
    ASSERT_EQ(sprite->config().name(), BuildingSprite::kScaffoldModel);
    notes.names.clear();
    hut->finishBuilding();  // posts the opening (a one-level building: no reveal)
    EXPECT_EQ(puffs().size(), 2u);
    // Fade out 0.3 s, swap, fade in 0.3 s.
    tick(0.0f);
    tick(0.15f);
    EXPECT_LT(sprite->getOpacity(), 255);
    EXPECT_TRUE(runFrames(0.05f, [&] { return puffs().empty(); }));
    EXPECT_EQ(notes.count("revealed"), 0);
    EXPECT_TRUE(runFrames(0.05f, [&] {
        return sprite->config().name() == "hutModel" && sprite->loadState() == Model3D::Loaded &&
               sprite->getOpacity() == 255;
    }));
    EXPECT_FLOAT_EQ(sprite->getHorizontalScale(), 1.0f);
}

TEST_F(BuildingSpriteNotesTest, RevealOnlyWithItsFlagForANewBuildingAndAtOnceWithoutSmoke)
{
    auto hut = make<Building>("hut");
    auto wing = make<Building>("wing");
    auto plain = make<Building>("plain");
    show(*hut);
    show(*wing);
    show(*plain);
    post(BuildingOpenedNote{hut.get(), false});
    post(BuildingOpenedNote{wing.get(), true});
    EXPECT_EQ(puffs().size(), 4u);
    EXPECT_TRUE(runFrames(0.05f, [&] { return puffs().empty(); }));
    EXPECT_EQ(notes.count("revealed"), 0);

    post(BuildingOpenedNote{hut.get(), true});
    EXPECT_EQ(notes.count("revealed"), 0) << "the reveal waits for the smoke";
    EXPECT_TRUE(runFrames(0.05f, [&] { return puffs().empty(); }));
    EXPECT_EQ(notes.count("revealed"), 1);

    post(BuildingOpenedNote{plain.get(), true});
    EXPECT_EQ(notes.count("revealed"), 2) << "no smoke: revealed during the call";
    EXPECT_TRUE(puffs().empty());
}

TEST_F(BuildingSpriteNotesTest, SmokeOnRemovalAndUpgradeOnlyWhenAsked)
{
    auto hut = make<Building>("hut");
    auto plain = make<Building>("plain");
    show(*hut);
    show(*plain);
    post(BuildingRemovedNote{hut.get(), false});
    post(BuildingUpgradeFinishedNote{plain.get()});
    EXPECT_TRUE(puffs().empty());
    post(BuildingRemovedNote{hut.get(), true});
    EXPECT_EQ(puffs().size(), 2u);
    post(BuildingUpgradeFinishedNote{hut.get()});
    EXPECT_EQ(puffs().size(), 4u) << "two puffs for one building play side by side";
    EXPECT_TRUE(runFrames(0.05f, [&] { return puffs().empty(); }));
}

TEST_F(BuildingSpriteNotesTest, PuffsArePlacedAndScaledFromTheFootprint)
{
    auto hut = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);
    sprite->doSmokeAnimation({});
    const std::vector<Model3D*> both = puffs();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_FLOAT_EQ(BuildingSmoke::scaleFor(6.0f, 4.0f), 1.0f);
    const sg::Vec3 base = both[0]->getPosition3D() - BuildingSmoke::kGroundOffset;
    Model3D* ground = both[0];
    Model3D* sphere = both[1];
    EXPECT_FLOAT_EQ(ground->getUniformScale(), 1.0f);
    EXPECT_FLOAT_EQ(sphere->getHorizontalScale(), 1.0f);
    EXPECT_FLOAT_EQ(sphere->getVerticalScale(), 1.6f);
    const sg::Vec3 spherePosition = sphere->getPosition3D();
    EXPECT_FLOAT_EQ(spherePosition.x, base.x - 100.0f);
    EXPECT_FLOAT_EQ(spherePosition.y, 20.0f);
    EXPECT_FLOAT_EQ(spherePosition.z, base.z - 150.0f);
    EXPECT_FLOAT_EQ(base.y, 0.0f);
    EXPECT_FLOAT_EQ(sphere->getRotation3D().y, -45.0f);
}

TEST_F(BuildingSpriteNotesTest, SpriteGoneWhileItsSmokePlays)
{
    auto hut = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);
    int calls = 0;
    sprite->doSmokeAnimation([&] { ++calls; });
    sprite->detachFromParentWithCleanup(true);
    sg::ReleasePoolStack::getInstance()->topPool()->drain();  // the sprite is gone
    // The puffs still end and remove themselves; the sprite's completion never runs.
    EXPECT_TRUE(runFrames(0.05f, [&] { return puffs().empty(); }));
    EXPECT_EQ(calls, 0);
    // Notes for the building reach nothing now.
    post(BuildingOpenedNote{hut.get(), true});
    EXPECT_TRUE(puffs().empty());
}

TEST_F(BuildingSpriteNotesTest, ModelSwapKeepsTheOldSkeletonUntilTheNewModelHasLoaded)
{
    auto rig = make<Building>("rig");
    BuildingSprite* sprite = show(*rig);
    sg::Skeleton3D* old = sprite->getSkeleton();
    ASSERT_NE(old, nullptr);
    post(PlayBuildingAnimNote{rig.get(), "door", "jt_B"});
    std::shared_ptr<Animator> holder = sprite->buildingAnimators().at("door");

    post(BuildingOpenedNote{rig.get(), false});
    // Fade out, then the swap: the animator still holds the old model's joints.
    ASSERT_TRUE(runFrames(0.05f, [&] { return sprite->buildingAnimators().empty(); }));
    if (sprite->loadState() != Model3D::Loaded) {
        EXPECT_EQ(sprite->retiredSkeleton(), old);
        EXPECT_NE(old->getBoneByName("jt_A_door"), nullptr) << "still alive";
    }
    holder->update(0.1f);
    holder->resetPrefixedBones();
    ASSERT_TRUE(runFrames(0.05f, [&] { return sprite->loadState() == Model3D::Loaded; }));
    EXPECT_EQ(sprite->retiredSkeleton(), nullptr) << "let go once the new model stands";
    EXPECT_NE(sprite->getSkeleton(), nullptr);
    holder.reset();
    EXPECT_TRUE(runFrames(0.05f, [&] { return puffs().empty(); }));
}

TEST_F(BuildingSpriteNotesTest, MissingSmokeRecordsLeaveThePuffsOutAndStillComplete)
{
    section("TexAnimMesh", "[]");
    TexAnimFactory::instance().reload();
    auto hut = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);
    int calls = 0;
    sprite->doSmokeAnimation([&] { ++calls; });
    EXPECT_TRUE(puffs().empty());
    EXPECT_EQ(calls, 1);
}

}  // namespace
