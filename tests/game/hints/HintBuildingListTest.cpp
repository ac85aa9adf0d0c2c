// The building, teaser, skin, debris-clearing and relic lists on a configured campus, and the
// hangout hint.
#include <string>
#include <vector>

#include "BuildingHint.h"
#include "CharacterActionManager.h"
#include "HintCampusStage.h"
#include "PriceFactory.h"
#include "model/WalletPrice.h"

namespace {

using namespace Vrn;

class HintBuildingListTest : public hintstest::HintCampusStage {};

TEST_F(HintBuildingListTest, EachPlacedCopyGivesAHintByItsStateSortedByPriority)
{
    building("cafe", 6.0f, 2.0f, Building::ReadyToFinish);
    building("cafe", 2.0f, 2.0f);
    building("cafe", 10.0f, 2.0f, Building::UnderConstruction);
    const HintList list = hints().getHintsForLoot(HintType::Building, "cafe", false);
    EXPECT_EQ(targets(list), (std::vector<std::string>{"selectPlaceable:cafe@10", "goToPlaceable:cafe@21",
                                                       "selectPlaceable:cafe@22"}));
    for (const auto& hint : list) {
        const auto* building = dynamic_cast<const BuildingHint*>(hint.get());
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->m_placeableId, "cafe");
        EXPECT_EQ(building->m_text, "Cafe");
    }
}

TEST_F(HintBuildingListTest, ABuildingNotPlacedIsReachedThroughItsLineageOrItsTeaser)
{
    // The cafe being built stands for its upgrade.
    building("cafe", 2.0f, 2.0f, Building::UnderConstruction);
    EXPECT_EQ(targets(hints().hintsForBuilding("cafe2")), std::vector<std::string>{"selectPlaceable:cafe@22"});

    // A teaser outside the districts: the locked district (none here holds it).
    place("gymTeaser", 8.0f, 8.0f);
    EXPECT_EQ(targets(hints().hintsForBuilding("gym")), std::vector<std::string>{"goToLockedDistrict:@36"});
    // Asked for the teaser itself: it stands, so its own placements answer.
    EXPECT_EQ(targets(hints().getHintsForLoot(HintType::TeaserBuilding, "gymTeaser", false)),
              std::vector<std::string>{"selectPlaceable:gymTeaser@10"});

    // Nothing known of an id: no hint.
    EXPECT_TRUE(hints().hintsForBuilding("noSuchBuilding").empty());
}

TEST_F(HintBuildingListTest, AStoredBuildingIsFetchedFromTheInventoryBeforeAnyOtherSource)
{
    place("gymTeaser", 8.0f, 8.0f);
    player->addInventory("Placeable", "gym", 1, false, 0.0f);
    EXPECT_EQ(targets(hints().hintsForBuilding("gym")), std::vector<std::string>{"goToInventoryItem:gym@33"});
}

TEST_F(HintBuildingListTest, ATeaserNotPlacedAsksForTheBuildingItStandsFor)
{
    building("gym", 2.0f, 2.0f);
    EXPECT_EQ(targets(hints().hintsForTeaserBuilding("gymTeaser")), std::vector<std::string>{"selectPlaceable:gym@10"});
}

TEST_F(HintBuildingListTest, SkinsNeedASkinShopAndDebrisAndRelicsHaveTheirOwnForms)
{
    EXPECT_TRUE(hints().getHintsForLoot(HintType::Skin, "gold", false).empty()) << "no skin shop, no boxes";
    place("skinShop", 12.0f, 12.0f);
    const HintList skins = hints().getHintsForLoot(HintType::Skin, "gold", false);
    EXPECT_EQ(targets(skins), std::vector<std::string>{"showSkinUnlock:gold@41"});

    EXPECT_EQ(targets(hints().hintsForClearingDebrisOrOverride("rubble", "7")),
              std::vector<std::string>{"goToClearingDebris:rubble|7@8"});

    // Relic buildings: the first standing copy of each id, else the dialogue for the last id.
    building("cafe", 2.0f, 2.0f);
    building("cafe", 6.0f, 2.0f);
    EXPECT_EQ(targets(hints().hintsForRelicBuildings({"gym", "cafe"})), std::vector<std::string>{"goToPlaceable:cafe@16"});
    const HintList none = hints().hintsForRelicBuildings({"cafe2", "gym"});
    EXPECT_EQ(targets(none), std::vector<std::string>{"showTimedHUDDialogue:noRelicsAvailable@41"});
    EXPECT_EQ(std::dynamic_pointer_cast<BuildingHint>(none[0])->m_placeableId, "gym");
    EXPECT_EQ(targets(hints().getHintsForLoot(HintType::Relic, "spawner", false)),
              std::vector<std::string>{"showTimedHUDDialogue:noRelicsAvailable@41"});
}

TEST_F(HintBuildingListTest, ARelicBuildingTheFirstCannotPayForComesLater)
{
    section("Price", R"([{"priceId": "shrineCost", "currencyName": ["premium"], "currencyAmount": [10]}])");
    PriceFactory::instance().reload();
    placeables(R"({"shrine": {"id": "shrine", "class": "Building", "footprint": [1, 1], "priceId": "shrineCost"}})");
    building("shrine", 4.0f, 4.0f);
    EXPECT_EQ(targets(hints().hintsForRelicBuildings({"shrine"})), std::vector<std::string>{"goToPlaceable:shrine@25"});
    WalletPrice premium;
    premium.setAmount("premium", 10);
    player->getWallet().earn(premium);
    EXPECT_EQ(targets(hints().hintsForRelicBuildings({"shrine"})), std::vector<std::string>{"goToPlaceable:shrine@16"});
}

TEST_F(HintBuildingListTest, TheHangoutHintNamesTheHangoutAction)
{
    section("CharacterAction", R"([{"actionId": "picnic", "actionType": "Playspace", "leadAnimSequenceId": "picnic_seq", "validLeadType": ["All"], "type": 1, "icon": "picnic.png", "local:name": "PICNIC"}])");
    CharacterActionManager::instance().reload();
    Vrn::TestSupport::LocalTexts texts(R"({"PICNIC": {"en_US": "Picnic"}, "HANGOUT_HINT_GO": {"en_US": "Join the %1%"}})");
    const auto hint = hints().makeHangoutHint(*CharacterActionManager::instance().get("picnic"));
    EXPECT_EQ(hint->m_imageName, "picnic.png");
    EXPECT_EQ(hint->m_text, "Join the Picnic");
    EXPECT_EQ(hint->m_goAction + ":" + hint->m_goArguments, "goToHangoutAction:picnic");
    EXPECT_EQ(hint->m_priority, 41);
}

}  // namespace
