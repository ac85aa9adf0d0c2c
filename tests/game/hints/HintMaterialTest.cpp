// The material list: the first rent building on the campus whose eligible drop gives the
// material, teasers whose unlocked rent building would, sorted by priority.
#include <algorithm>
#include <string>
#include <vector>

#include "HintsFixture.h"
#include "LootDropFactory.h"
#include "LootFactory.h"
#include "MaterialHint.h"
#include "RentManager.h"
#include "RewardInfoFactory.h"

namespace {

using namespace Vrn;

const std::string kUnit(1, '\x1f');

class HintMaterialTest : public hintstest::HintsFixture {
protected:
    void SetUp() override
    {
        HintsFixture::SetUp();
        section("LootItem", R"([{"lootId": "gem"}, {"lootId": "wood"}])");
        section("Reward", R"([{"rewardId": "gems", "lootId": ["gem"], "lootAmount": [2]},
                              {"rewardId": "planks", "lootId": ["wood"], "lootAmount": [1]}])");
        section("LootDrop", R"([{"dropId": "gemDrop", "rewardId": "gems", "probability": 100},
                                {"dropId": "neverGem", "rewardId": "gems", "probability": 0},
                                {"dropId": "woodDrop", "rewardId": "planks", "probability": 100}])");
        LootFactory::instance().reload();
        RewardInfoFactory::instance().reload();
        LootDropFactory::instance().reload();
        placeables(R"({
            "cafe": {"id": "cafe", "class": "RentBuilding", "name": "CAFE", "thumbnailName": "cafe_thumb.png",
                     "footprint": [1, 1]},
            "mill": {"id": "mill", "class": "RentBuilding", "footprint": [1, 1]},
            "shack": {"id": "shack", "class": "RentBuilding", "footprint": [1, 1]},
            "teaser": {"id": "teaser", "class": "Weenie", "footprint": [1, 1], "unlockedBuilding": "cafe"},
            "oldTeaser": {"id": "oldTeaser", "class": "Weenie", "footprint": [1, 1], "unlockedBuilding": "mill"}})");
        section("BuildingRent", R"({
            "cafe": {"buildingID": "cafe", "dropIds": ["woodDrop", "gemDrop"]},
            "mill": {"buildingID": "mill", "dropIds": ["woodDrop"]},
            "shack": {"buildingID": "shack", "dropIds": ["neverGem"]}})");
        RentManager::instance().reload();
    }
};

TEST_F(HintMaterialTest, TheFirstRentBuildingThatYieldsTheMaterialGivesOneHint)
{
    place("shack", 1, 1);
    place("mill", 3, 1);
    place("cafe", 5, 1);
    place("cafe", 7, 1);
    const HintList list = hints().getHintsForLoot(HintType::Material, "gem", false);
    EXPECT_EQ(goes(list), std::vector<std::string>{"selectPlaceable:cafe" + kUnit + "0"});
    ASSERT_EQ(list.size(), 1u);
    const auto* hint = dynamic_cast<const MaterialHint*>(list.front().get());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->m_materialId, "gem");
    EXPECT_EQ(hint->m_imageName, "cafe_thumb.png");
    EXPECT_EQ(hint->m_text, "Collect rent at Cafe");
    EXPECT_EQ(hint->m_priority, 10);
    EXPECT_EQ(hint->m_dropChance, 1.0f);

    EXPECT_TRUE(hints().hintsForMaterial("nothingDropsThis").empty());
}

TEST_F(HintMaterialTest, ATeaserWhoseUnlockedBuildingYieldsTheMaterialPointsAtTheTeaser)
{
    place("oldTeaser", 1, 1);
    place("teaser", 3, 1);
    const HintList list = hints().hintsForMaterial("gem");
    EXPECT_EQ(goes(list), std::vector<std::string>{"selectPlaceable:teaser" + kUnit + "0"});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->m_imageName, "cafe_thumb.png");
    EXPECT_EQ(list.front()->m_text, "Collect rent at Cafe");
    EXPECT_EQ(list.front()->m_priority, 10);
    // Equal priorities and drop chances keep no particular order.
    std::vector<std::string> wood = goes(hints().hintsForMaterial("wood"));
    std::sort(wood.begin(), wood.end());
    EXPECT_EQ(wood, (std::vector<std::string>{"selectPlaceable:oldTeaser" + kUnit + "0",
                                              "selectPlaceable:teaser" + kUnit + "0"}));
}

}  // namespace
