// Placing placeables on a campus over districts: placements on taken spots, the event flag,
// episodes, spots near a point and storing into the inventory.

#include <gmock/gmock.h>

#include "Building.h"
#include "DialogNotes.h"
#include "DistrictCampusFixture.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceable.h"
#include "deco/Entity.h"

namespace CampusTest {
namespace {

class PlacingTest : public DistrictCampusFixture {
protected:
    static Vrn::DistrictPlacement placement(const std::string& entry)
    {
        return Vrn::DistrictPlacement::fromJson(Vrn::JsonMap(entry));
    }
};

TEST_F(PlacingTest, ATestedPlacementOnATakenSpotGivesTheStandingPlaceable)
{
    const auto campus = fresh();
    const std::size_t before = campus->getPlaceables().size();
    NoteLog log;
    log.follow<Vrn::TooltipChangedNote>("tooltip");
    Vrn::Placeable* standing = campus->floorPlan().getOccupantAt({10.0f, 2.0f});
    ASSERT_NE(standing, nullptr);
    // The spot is tested: the new bench is dropped and the standing one refreshed.
    EXPECT_EQ(campus->placeFromPlacement(placement(R"({"id": "road", "pos": [10, 2], "ignoreTileCheck": 0})"), false, false),
              standing);
    EXPECT_EQ(campus->getPlaceables().size(), before);
    EXPECT_EQ(log.names, (std::vector<std::string>{"tooltip"}));

    // An untested placement on free ground is placed, with the event flag when asked.
    auto* placed = dynamic_cast<Vrn::ZOPlaceable*>(
        campus->placeFromPlacement(placement(R"({"id": "road", "pos": [6, 1], "canMove": 0})"), false, true));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getPosition(), sg::Vec2(6.0f, 1.0f));
    EXPECT_TRUE(placed->isPlacedByDistrictMap());
    EXPECT_FALSE(placed->movableFlag());
    EXPECT_EQ(campus->getPlaceables().size(), before + 1);
}

TEST_F(PlacingTest, AnEpisodeRemovesWhatItNamesAndPlacesNothingWithoutAnEvent)
{
    const auto campus = fresh();
    campus->placeFromPlacement(placement(R"({"id": "sign", "pos": [6, 6]})"), false, false);
    const std::size_t before = campus->getPlaceables().size();
    campus->applyEpisode("ep");
    EXPECT_EQ(campus->getPlaceables().size(), before - 1);
    EXPECT_TRUE(campus->getPlaceablesWithId("sign").empty());
    EXPECT_TRUE(campus->getPlaceablesWithId("hut").empty());
}

TEST_F(PlacingTest, ASpotIsFoundInsideTheOpenDistricts)
{
    const auto campus = fresh();
    std::unique_ptr<Vrn::ZOPlaceable> hut(make("hut"));
    hut->setCampus(campus.get());
    ASSERT_TRUE(campus->findSpotForPlaceable(hut.get(), {7.0f, 7.0f}));
    const sg::Vec2 at = hut->getPosition();
    // The footprint's far corner stays on the open side of the locked district's edge.
    EXPECT_GE(at.x, 0.0f);
    EXPECT_GE(at.y, 0.0f);
    EXPECT_LE(at.x + 2.0f, 8.0f);
    EXPECT_LE(at.y + 2.0f, 8.0f);
}

TEST_F(PlacingTest, OnlyFinishedFreeBuildingsAreStored)
{
    const auto campus = fresh();
    NoteLog log;
    std::vector<std::string> dialogues;
    log.follow<Vrn::ShowHUDDialogueNote>("hud", [&](const Vrn::ShowHUDDialogueNote& n) { dialogues.push_back(n.dialogueId); });
    EXPECT_FALSE(campus->storePlaceable(nullptr));
    EXPECT_FALSE(campus->storePlaceable(campus->getPlaceablesWithId("road").front()));

    auto* hut = dynamic_cast<Vrn::Building*>(make("hut").release());
    ASSERT_NE(hut, nullptr);
    hut->setPosition({5.0f, 5.0f});
    campus->addBuiltBuilding(hut);
    ASSERT_FALSE(hut->isBuilt());
    EXPECT_FALSE(campus->storePlaceable(hut));
    EXPECT_EQ(dialogues, (std::vector<std::string>{"InventoryLockedDueToBuildingUnfinished"}));
}

}  // namespace
}  // namespace CampusTest
