// The debris sprite: skeleton nodes of a loaded file, the clearing model on the debris's notes,
// loads dropped once the clear has ended, and a restored clear with its smasher.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildingNotes.h"
#include "BuildingSpriteStage.h"
#include "Debris.h"
#include "DebrisSprite.h"
#include "PriceFactory.h"
#include "view/Model3DConfig.h"
#include "Torvik.pb.h"
#include "3d/Bundle3DData.h"
#include "common/Notif/NC.h"

using namespace Vrn;

namespace {

std::vector<std::string> ids(const std::vector<sg::NodeData*>& nodes)
{
    std::vector<std::string> out;
    for (const sg::NodeData* node : nodes) out.push_back(node->id);
    return out;
}

class DebrisSpriteTest : public displaytest::BuildingSpriteStage {
protected:
    void SetUp() override
    {
        BuildingSpriteStage::SetUp();
        section("Price", R"([{"priceId": "p"}])");
        PriceFactory::instance().reload();
        placeables(R"({
            "rubble": {"id": "rubble", "class": "Debris", "modelName": "lampModel", "footprint": [1, 1],
                       "priceId": "p", "clearTime": 60, "clearingModel": "hutModel", "clearingSequence": "dig"},
            "other": {"id": "other", "class": "Debris", "modelName": "lampModel", "footprint": [1, 1],
                      "priceId": "p"}})");
        rubble = make<Debris>("rubble");
        sprite = DebrisSprite::create(rubble.get(), area, false);
    }

    std::unique_ptr<Debris> rubble;
    DebrisSprite* sprite = nullptr;
};

TEST(DebrisSpriteNodes, OnlyNodesNamedExactlyLikeTheRootJointJoinTheSkeletonInFileOrder)
{
    sg::NodeDataList list;
    for (const char* id : {"root"}) {
        list.skeleton.push_back(new sg::NodeData());
        list.skeleton.back()->id = id;
    }
    for (const char* id : {"body", "jt_all_bind", "JT_ALL_BIND", "jt_all_bind_2", "jt_all_bind"}) {
        list.nodes.push_back(new sg::NodeData());
        list.nodes.back()->id = id;
    }
    const sg::NodeData* second = list.nodes[4];
    DebrisSprite::moveSkeletonNodes(list);
    EXPECT_EQ(ids(list.skeleton), (std::vector<std::string>{"root", "jt_all_bind", "jt_all_bind"}));
    EXPECT_EQ(list.skeleton.back(), second);
    EXPECT_EQ(ids(list.nodes), (std::vector<std::string>{"body", "JT_ALL_BIND", "jt_all_bind_2"}));
}

TEST_F(DebrisSpriteTest, TheStartOfItsOwnClearShowsTheClearingModel)
{
    auto other = make<Debris>("other");
    Notif::NC<Notif::Generic>::instance().post(DebrisBeganClearNote{other.get()});
    settle();
    EXPECT_NE(sprite->config().name(), "hutModel") << "another debris's note changes nothing";

    Notif::NC<Notif::Generic>::instance().post(DebrisBeganClearNote{rubble.get()});
    EXPECT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded && sprite->config().name() == "hutModel"; }))
        << "the clearing model";
    EXPECT_NE(sprite->findMesh("wall", true), nullptr) << "applied while the clear runs";
}

TEST_F(DebrisSpriteTest, ALoadFinishingAfterTheClearEndedIsNotApplied)
{
    Notif::NC<Notif::Generic>::instance().post(DebrisEndedClearNote{rubble.get()});
    EXPECT_TRUE(sprite->clearEnded());
    sprite->loadClearingModel();
    settle();
    EXPECT_EQ(sprite->findMesh("wall", true), nullptr) << "the hut's meshes never arrive";
}

TEST_F(DebrisSpriteTest, ARestoredClearWithItsSmasherPostsTheCullingNoteAndShowsTheClearingModel)
{
    KestrinMessages::Entity saved;
    rubble->saveValues(&saved);
    auto* message = saved.MutableExtension(KestrinMessages::tiled_entity)
                        ->MutableExtension(KestrinMessages::zo_placeable)
                        ->MutableExtension(KestrinMessages::building)
                        ->MutableExtension(KestrinMessages::debris);
    message->set_clearing(true);
    message->set_clear_time_remaining(30);
    message->set_clearing_character_id("smasher");
    rubble->loadValues(saved);
    ASSERT_EQ(rubble->clearingCharacterId(), "smasher");

    notes.follow<BuildingCullingVisibilityChangedNote>(
        "culling", [](const BuildingCullingVisibilityChangedNote& n) { return n.visible ? "shown" : "hidden"; });
    sprite->loadModel();
    settle();
    EXPECT_EQ(notes.names, (std::vector<std::string>{"culling:shown"}));
    EXPECT_EQ(sprite->config().name(), "hutModel") << "the clearing model, not the debris's lamp";
}

}  // namespace
