// A whole campus from configuration (two districts, one open from the start, a block, two roads, a
// rent building and a hero): set up from an empty save, ticked (the minute check, the rent's first
// period and a queued district clear), saved, parsed back and loaded into a campus that saves the
// same bytes.

#include <gmock/gmock.h>

#include "Character.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "DistrictCampusFixture.h"
#include "RentBuilding.h"
#include "RentManager.h"
#include "Road.h"
#include "ZOCurrencies.h"
#include "model/Wallet.h"
#include "ZOFloorPlan.h"

namespace CampusTest {
namespace {

const char* const kPlaceables = R"({
    "road": {"id": "road", "class": "Road"},
    "shop": {"id": "shop", "class": "RentBuilding", "footprint": [1, 1]},
    "bench": {"id": "bench", "class": "Decoration", "footprint": [2, 1]}})";

const char* const kMaps = R"([
    {"id": "home", "corners": [0, 0, 8, 0, 8, 8, 0, 8],
     "placeableData": [{"id": "road", "pos": [1, 1]}, {"id": "road", "pos": [2, 1]},
                       {"id": "shop", "pos": [5, 5]}]},
    {"id": "east", "corners": [8, 0, 16, 0, 16, 8, 8, 8],
     "placeableData": [{"id": "bench", "pos": [10, 2]}]},
    {"id": "block1", "districtId": "home", "corners": [0, 0, 4, 0, 4, 4, 0, 4]}
])";
const char* const kDistricts = R"([
    {"id": "home"},
    {"id": "east", "unlockGoalId": "open_east", "lockedSpriteId": "fog", "previousDistrictId": "home"}
])";
// The shop pays 10 regular every 50 s.
const char* const kRents =
    R"([{"buildingID": "shop", "interval": 50, "amount": [10], "currencyType": ["regular"]}])";
const char* const kBlocks = R"([{"id": "block1", "priceId": "free"}])";

class CampusRoundTripTest : public DistrictCampusFixture {
protected:
    void SetUp() override
    {
        DistrictCampusFixture::SetUp();
        load(kPlaceables);
        setLand(kMaps, kDistricts, kBlocks, R"([{"id": "default"}])");
        auto& set = Vrn::ConfigurationSet::getInstance();
        // The rent's currencies and their tooltip thresholds, then the rent table.
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        set.setSection("CurrencyThreshold", Vrn::JsonArray(R"([{"amount": 100}])").node());
        set.setSection("ShardThreshold", Vrn::JsonArray(R"([{"amount": 10}])").node());
        Vrn::ZOCurrencies::instance().init();
        set.setSection("BuildingRent", Vrn::JsonArray(kRents).node());
        Vrn::RentManager::instance().reload();
        set.setSection("CharacterSkin", Vrn::JsonMap(R"({"hs": {"skinId": "hs", "characterId": "hero", "modelId": "m"}})").node());
        set.setSection("CharacterEarlyUnlock", Vrn::JsonArray("[]").node());
        set.setSection("Character", Vrn::JsonArray(R"([{"characterId": "hero", "class": "Character"}])").node());
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::CharacterSkinFactory::instance().reload();
        DistrictCampusFixture::TearDown();
    }

    static std::string bytes(const Vrn::Campus& campus)
    {
        KestrinMessages::Campus message;
        campus.save(message);
        return message.SerializeAsString();
    }

    // The neighbour masks of the campus's roads, by position.
    static std::map<std::string, int> roadMasks(const Vrn::Campus& campus)
    {
        std::map<std::string, int> out;
        for (const Vrn::Placeable* p : campus.getPlaceables())
            if (const auto* road = dynamic_cast<const Vrn::Road*>(p))
                out[std::to_string(int(p->getPosition().x)) + "," + std::to_string(int(p->getPosition().y))] =
                    road->neighbourMask();
        return out;
    }
};

TEST_F(CampusRoundTripTest, ASetUpAndTickedCampusLoadsBackEqual)
{
    const auto campus = fresh();
    EXPECT_EQ(campus->unlockedDistrictIds(), std::set<std::string>{"home"});
    EXPECT_THAT(placed(*campus), ::testing::UnorderedElementsAre("road@1,1", "road@2,1", "shop@5,5", "bench@10,2"));
    campus->addCharacter("hero");

    // The first tick runs the minute check; a queued clear opens the district on the next one.
    campus->passTime(0.5);
    campus->queueDistrictClear(campus->lockedDistrictWithId("east"));
    campus->passTime(60.0);
    EXPECT_EQ(campus->unlockedDistrictIds(), (std::set<std::string>{"east", "home"}));
    EXPECT_TRUE(campus->floorPlan().hasSquare(12, 5));
    ASSERT_EQ(campus->getPlaceablesWithClass("RentBuilding").size(), 1u);
    EXPECT_TRUE(Vrn::Campus::anyRentBuildingReady(*campus)) << "the shop's first period has run";
    // The two configured roads see each other: (1,1) has a road to its right, (2,1) to its left.
    const std::map<std::string, int> masks = roadMasks(*campus);
    EXPECT_EQ(masks, (std::map<std::string, int>{{"1,1", 32}, {"2,1", 2}}));

    const std::string once = bytes(*campus);
    KestrinMessages::Campus parsed;
    ASSERT_TRUE(parsed.ParseFromString(once));
    Vrn::Campus loaded(nullptr);
    loaded.load(parsed);
    EXPECT_EQ(loaded.unlockedDistrictIds(), campus->unlockedDistrictIds());
    EXPECT_TRUE(loaded.lockedDistrictIds().empty());
    EXPECT_THAT(placed(loaded), ::testing::UnorderedElementsAreArray(placed(*campus)));
    EXPECT_EQ(loaded.characterIds(), std::set<std::string>{"hero"});
    EXPECT_EQ(roadMasks(loaded), masks);
    EXPECT_TRUE(Vrn::Campus::anyRentBuildingReady(loaded)) << "the ready rent is kept";
    EXPECT_EQ(bytes(loaded), once);
}

}  // namespace
}  // namespace CampusTest
