// Taps, tooltips, store locks and the note hooks of a building.

#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingsFixture.h"
#include "Character.h"
#include "DialogNotes.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayerNotes.h"
#include "core/EngineController.h"
#include "common/Notif/NC.h"
#include "deco/Entity.h"
#include "deco/TooltipDetails.h"

using namespace Vrn;

namespace {

// A posted note whose type name holds "Shop" and "Opened": what the hooks below listen for.
struct ShopOpenedTestNote {};

class BuildingTapTest : public BuildingsTest::BuildingsFixture {
protected:
    void SetUp() override
    {
        BuildingsFixture::SetUp();
        placeables(R"({
            "hut1": {"id": "hut1", "class": "Building", "footprint": [2, 2], "constructionTime": 10,
                     "upgrade": "hut2", "tooltipHeight": 40, "tooltipHeightOffset": 5, "canStore": true,
                     "action": "openHut", "actionParam": "front"},
            "hut2": {"id": "hut2", "class": "Building", "footprint": [2, 2], "constructionTime": 20,
                     "baseId": "hut", "isUpgrade": true},
            "kiosk": {"id": "kiosk", "class": "Building", "footprint": [1, 1], "action": "openKiosk",
                      "infoOverrideModals": ["saleModal", "laterModal"], "infoOverridePredicates": ["", ""]},
            "tower": {"id": "tower", "class": "Building", "footprint": [1, 1],
                      "idleSequences": ["smoke", "flag"], "idleSequencesPredicates": ["", ""],
                      "idleSequencesMessages": ["shopopened"], "scriptedTooltipMessages": ["SHOPOPENEDTEST"],
                      "facades": [{"id": "night", "idleSequences": ["a", "b", "c"]}]}})");
        notes.follow<ShowModalNote>("modal", [](const ShowModalNote& n) { return n.modalName; });
        notes.follow<ShowBuildingModalNote>("buildingModal");
        notes.follow<ShowCharActionBuildingModalNote>("charActionModal");
        notes.follow<ShowHUDDialogueNote>("dialogue", [](const ShowHUDDialogueNote& n) { return n.dialogueId; });
        notes.follow<TooltipChangedNote>("tooltip");
    }

    std::unique_ptr<Building> make(const std::string& id)
    {
        std::unique_ptr<Building> building(dynamic_cast<Building*>(ZOPlaceableManager::instance().newObjectForId(id)));
        if (!building) ADD_FAILURE() << id << " is no building";
        return building;
    }

    // The script actions run so far.
    const std::vector<std::string>& ran() const { return env.game.actions; }
};

TEST_F(BuildingTapTest, ATapDuringConstructionOnlyOffersTheFastFinish)
{
    for (const bool flag : {true, false}) {
        auto hut = make("hut1");
        hut->startConstruction();
        hut->onSelected(flag);
        EXPECT_EQ(hut->state(), Building::UnderConstruction);
        EXPECT_EQ(notes.count("modal:fastFinish"), flag ? 1 : 2);
    }
    auto hut = make("hut1");
    hut->startUpgrade();
    hut->select();
    EXPECT_EQ(hut->state(), Building::Upgrading);
    EXPECT_EQ(notes.count("modal:fastFinish"), 3);
    EXPECT_EQ(objectives().count("tapBuilding:hut1"), 0);
    EXPECT_TRUE(ran().empty());
}

TEST_F(BuildingTapTest, AReadyBuildingFinishesOnlyWhenTheFlagIsSet)
{
    auto hut = make("hut1");
    hut->startConstruction();
    hut->passTime(11.0);
    ASSERT_EQ(hut->state(), Building::ReadyToFinish);
    hut->onSelected(false);
    EXPECT_EQ(hut->state(), Building::ReadyToFinish);
    EXPECT_EQ(objectives().count("placeableSelected:hut1"), 1);
    EXPECT_EQ(notes.count("modal:fastFinish"), 0);
    hut->onSelected(true);
    EXPECT_EQ(hut->state(), Building::Built);
    EXPECT_EQ(objectives().count("tapBuilding:hut1"), 0) << "finishing is no tap on a built building";
}

TEST_F(BuildingTapTest, ABuiltEmptyBuildingRunsItsActionUnlessAFeaturedModalApplies)
{
    auto hut = make("hut1");
    hut->select();
    EXPECT_EQ(ran(), (std::vector<std::string>{"openHut(front)"}));
    EXPECT_EQ(notes.count("buildingModal"), 1);
    EXPECT_EQ(objectives().count("tapBuilding:hut1"), 1);

    auto kiosk = make("kiosk");
    kiosk->select();
    kiosk->select();
    EXPECT_EQ(ran(), (std::vector<std::string>{"openHut(front)", "showFeaturedModal(saleModal)",
                                                "showFeaturedModal(saleModal)"}))
        << "an empty predicate always passes; the action never runs";
    EXPECT_EQ(notes.count("buildingModal"), 1) << "only the hut's";
    EXPECT_EQ(objectives().count("tapBuilding:kiosk"), 2);
}

TEST_F(BuildingTapTest, ABuildingWithAnIdleVisitorOpensItsCharacterActionScreen)
{
    // A visitor without a running action has nothing to collect.
    Character visitor("visitor", sg::Vec2());
    Building hut;
    hut.initFromJson(JsonMap(R"({"id": "hut1"})"));
    hut.addDoorOccupants({&visitor}, false);
    hut.select();
    EXPECT_EQ(notes.count("charActionModal"), 1);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(objectives().count("tapBuilding:hut1"), 1);

    EXPECT_FALSE(hut.canCollect()) << "a visitor by the door blocks storing";
    hut.explainStoreLock();
    EXPECT_EQ(notes.count("dialogue:InventoryLockedDueToBuildingOccupied"), 1);
}

TEST_F(BuildingTapTest, StoringNeedsABuiltEmptyBuildingOfAStorableKind)
{
    auto hut = make("hut1");
    EXPECT_TRUE(hut->canCollect());
    hut->explainStoreLock();
    EXPECT_EQ(notes.count("dialogue"), 0);
    hut->startConstruction();
    EXPECT_FALSE(hut->canCollect());
    hut->explainStoreLock();
    EXPECT_EQ(notes.names.back(), "dialogue:InventoryLockedDueToBuildingUnfinished");

    auto kiosk = make("kiosk");
    EXPECT_FALSE(kiosk->canCollect());
    kiosk->startConstruction();
    kiosk->explainStoreLock();
    EXPECT_EQ(notes.count("dialogue:InventoryLockedDueToBuildingUnfinished"), 1) << "not storable: no reason given";
}

TEST_F(BuildingTapTest, TheStatusTooltipFollowsTheBuildState)
{
    auto hut = make("hut1");
    const auto tooltip = [&] {
        TooltipDetails details;
        details.imageName = "kept.png";
        hut->refreshStatusTooltip(details, false);
        return details;
    };
    TooltipDetails built = tooltip();
    EXPECT_EQ(built.kind, 0);
    EXPECT_EQ(built.imageName, "kept.png") << "a built empty building keeps the record's kind and text";
    EXPECT_FLOAT_EQ(built.anchor.x, 0.5f);
    EXPECT_FLOAT_EQ(built.anchor.y, 0.0f);
    EXPECT_FLOAT_EQ(built.scale, 0.75f);
    EXPECT_FLOAT_EQ(built.height, 45.0f);
    EXPECT_FLOAT_EQ(built.position.x, hut->tooltipAnchor().x);
    EXPECT_FLOAT_EQ(built.position.y, hut->tooltipAnchor().y);

    hut->startConstruction();
    EXPECT_EQ(tooltip().kind, 4);
    hut->passTime(11.0);
    EXPECT_EQ(tooltip().kind, 1);
    EXPECT_EQ(tooltip().imageName, "tvk2p0_tooltip_repair_ready.png");

    hut->setTooltipHidden(true);
    EXPECT_EQ(tooltip().kind, 0) << "hidden tooltips are left alone";
}

TEST_F(BuildingTapTest, TheCameraZoomsOutWhileTheBuildingIsBuilt)
{
    auto hut = make("hut1");
    EXPECT_FLOAT_EQ(hut->cameraZoomLevel(), 40.0f);
    hut->startUpgrade();
    EXPECT_FLOAT_EQ(hut->cameraZoomLevel(), 55.0f);
    hut->passTime(21.0);
    EXPECT_FLOAT_EQ(hut->cameraZoomLevel(), 40.0f) << "ready to finish";
    hut->finishBuilding();
    EXPECT_FLOAT_EQ(hut->cameraZoomLevel(), 40.0f);
}

TEST_F(BuildingTapTest, HooksMatchNoteTypeNamesInAnyCaseAndOnlyWhenConfigured)
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    auto hut = make("hut1");
    hut->registerNotes();
    auto tower = make("tower");
    tower->registerNotes();

    EngineController::getInstance().setPlayerLoaded(false);
    nc.post(ShopOpenedTestNote{});
    EXPECT_EQ(notes.count("tooltip"), 1) << "the tower's scripted tooltip entry; the hut has no hooks";
    EXPECT_FALSE(tower->isSequenceRunning("smoke")) << "idle hooks wait for the game to load";

    EngineController::getInstance().setPlayerLoaded(true);
    nc.post(ShopOpenedTestNote{});
    EXPECT_TRUE(tower->isSequenceRunning("smoke"));
    EXPECT_TRUE(tower->isSequenceRunning("flag"));
    EXPECT_EQ(notes.count("tooltip"), 2);

    // A worn facade's longer list is walked only as far as the level's predicates go.
    tower->setFacade(tower->getBuildingInfo()->m_facades.front());
    // Wearing the facade plays its whole list; the refresh below starts only what it walks.
    tower->stopSequenceNow("c", true);
    nc.post(ShopOpenedTestNote{});
    EXPECT_TRUE(tower->isSequenceRunning("a"));
    EXPECT_TRUE(tower->isSequenceRunning("b"));
    EXPECT_FALSE(tower->isSequenceRunning("c"));

    nc.post(ZOOrvantaLevelChanged{});
    EXPECT_EQ(notes.count("tooltip"), 3) << "a level change touches no building";
    EXPECT_EQ(hut->state(), Building::Built);

    tower.reset();
    nc.post(ShopOpenedTestNote{});
    EXPECT_EQ(notes.count("tooltip"), 3) << "the hooks end with the building";
}

}  // namespace
