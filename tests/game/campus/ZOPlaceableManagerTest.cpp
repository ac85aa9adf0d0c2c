#include "CampusFixture.h"

#include "PlaceableClassNames.h"

using namespace Vrn;

namespace CampusTest {
namespace {

class ZOPlaceableManagerTest : public CampusFixture {};

const char* const kRecords = R"({
    "house": {"id": "house", "class": "Building", "footprint": [2, 3], "height": 4},
    "pick": {"id": "pick", "className": "Building", "class": "Relic"},
    "relic": {"id": "relic", "className": "Relic", "class": "Building"},
    "fallback": {"id": "fallback", "className": "", "class": "Relic"},
    "nameless": {"id": "nameless"}})";

TEST_F(ZOPlaceableManagerTest, TheRecordsClassNameChoosesTheClassAndUnknownOnesAreFatal)
{
    load(kRecords);
    struct Case {
        const char* id;
        const char* failure;
    };
    const Case cases[] = {
        {"house", "no failure"},
        {"pick", "no failure"},  // "className" wins over "class"
        {"relic", "Invalid className 'Relic'"},
        {"fallback", "Invalid className 'Relic'"},  // an empty "className" falls back on "class"
        {"nameless", "Invalid className ''"},
        {"unknown", "Config empty for id unknown in Buildings"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure([&] { make(c.id); }), c.failure) << c.id;
    const std::string empty = failure([] { make(""); });
    EXPECT_EQ(empty.rfind("Empty id in ", 0), 0u) << empty;
    EXPECT_NE(empty.find("ZOPlaceableManager::newObjectForId"), std::string::npos) << empty;

    const auto house = make("house");
    EXPECT_EQ(house->getId(), "house");
    EXPECT_EQ(house->getFootprint().width, 2);
    EXPECT_EQ(house->getHeight(), 4);
    EXPECT_EQ(house->info(), PlaceableInfoFactory::instance().getConfig("house"));
}

TEST_F(ZOPlaceableManagerTest, TheClassTableAndTheKnownClasses)
{
    using namespace PlaceableClass;
    for (const char* name : {kDecoration, kBuilding, kHangoutsHub, kSkinShop, kLootCache, kRoad, kDebris, kRentBuilding,
                             kCraftBuilding, kGoonCrafter, kOrderBoard, kWeenie, kChargeBuilding, kQuestBuilding, kRewardBox,
                             kResearchBuilding, kCSIBuilding, kRentBuildingComplex, kGarrison, kChestLab}) {
        std::unique_ptr<ZOPlaceable> placeable(ZOPlaceableManager::instance().newObject(name));
        EXPECT_NE(placeable, nullptr) << name;
        EXPECT_EQ(ZOPlaceableManager::isKnownClass(name), std::string(name) != kGarrison) << name;
    }
    EXPECT_EQ(failure([] { delete ZOPlaceableManager::instance().newObject(kRelic); }), "Invalid className 'Relic'");
    for (const char* name : {kRelic, "", "Tree"}) EXPECT_FALSE(ZOPlaceableManager::isKnownClass(name)) << name;
}

TEST_F(ZOPlaceableManagerTest, AnIdOfBuildingsAloneHasNoRecordToMakeItFrom)
{
    load(R"({"house": {"id": "house", "class": "Building"}})", R"({"barn": {"id": "barn", "class": "Building"}})");
    EXPECT_TRUE(ZOPlaceableManager::instance().hasConfig("barn"));
    EXPECT_FALSE(ZOPlaceableManager::instance().hasConfig("house"));
    EXPECT_EQ(failure([] { make("barn"); }), "Config empty for id barn in Buildings");
    EXPECT_NO_THROW(make("house"));
}

TEST_F(ZOPlaceableManagerTest, TheTileMappingIsReadOnlyWhenBuildingsIsEmpty)
{
    auto& set = ConfigurationSet::getInstance();
    // With records in "Buildings" the tile mapping is not read and stays in the set.
    load(kRecords, R"({"barn": {"id": "barn"}})", R"([{"modelId": "road_a"}])");
    EXPECT_TRUE(ZOPlaceableManager::instance().tileModelIds().empty());
    EXPECT_FALSE(set.getArray("TileMapping", true).isEmpty());
    EXPECT_EQ(failure([] { ZOPlaceableManager::instance().roadTileModelId(0); }),
              "Requesting road tile modelId with invalid neighbor mask 0.");

    // Without, the placeable records stand in (left in the set for their own table) and the
    // objects of the mapping are numbered, other elements skipped.
    load(kRecords, "{}", R"([{"modelId": "road_a"}, 5, {"tileId": "no model"}, {"modelId": "road_c"}])");
    const auto& tiles = ZOPlaceableManager::instance().tileModelIds();
    EXPECT_EQ(tiles, (std::map<int8_t, std::string>{{0, "road_a"}, {1, ""}, {2, "road_c"}}));
    EXPECT_EQ(ZOPlaceableManager::instance().getIds().count("house"), 1u);
    EXPECT_TRUE(PlaceableInfoFactory::instance().hasConfig("house"));
    EXPECT_THROW(set.getArray("TileMapping"), std::runtime_error) << "taken";

    // The index is a signed byte: the 129th object is -128, the 257th replaces the first.
    std::string many = "[";
    for (int i = 0; i < 257; ++i) many += std::string(i ? "," : "") + R"({"modelId": "m)" + std::to_string(i) + "\"}";
    load(kRecords, "{}", many + "]");
    EXPECT_EQ(ZOPlaceableManager::instance().roadTileModelId(-128), "m128");
    EXPECT_EQ(ZOPlaceableManager::instance().roadTileModelId(-1), "m255");
    EXPECT_EQ(ZOPlaceableManager::instance().roadTileModelId(0), "m256");
    EXPECT_EQ(ZOPlaceableManager::instance().tileModelIds().size(), 256u);
}

TEST_F(ZOPlaceableManagerTest, WithoutBuildingsThePlaceableRecordsMustExist)
{
    auto& set = ConfigurationSet::getInstance();
    set.clear();
    set.setSection("Buildings", JsonMap("{}").node());
    set.setSection("TileMapping", JsonArray("[]").node());
    EXPECT_NE(failure([] { ZOPlaceableManager::instance().reload(); }).find("Placeable"), std::string::npos);

    // An array of records is keyed by "id"; the tile mapping is required on this path.
    set.clear();
    set.setSection("Buildings", JsonMap("{}").node());
    set.setSection("Placeable", JsonArray(R"([{"id": "a", "class": "Road"}, {"id": "b", "class": "Road"}])").node());
    EXPECT_NE(failure([] { ZOPlaceableManager::instance().reload(); }).find("TileMapping"), std::string::npos);
    set.setSection("TileMapping", JsonArray(R"([{"modelId": "road_tile"}])").node());
    ZOPlaceableManager::instance().reload();
    EXPECT_EQ(ZOPlaceableManager::instance().getIds(), (std::set<std::string>{"a", "b"}));

    // Records without ids leave the table empty.
    set.setSection("Placeable", JsonArray(R"([{"class": "Road"}])").node());
    set.setSection("TileMapping", JsonArray(R"([{"modelId": "road_tile"}])").node());
    EXPECT_EQ(failure([] { ZOPlaceableManager::instance().reload(); }), "empty config after BuildingManager::configReady");
}

TEST_F(ZOPlaceableManagerTest, PrototypesAreSharedUntilTheNextReload)
{
    load(kRecords);
    ZOPlaceableManager& manager = ZOPlaceableManager::instance();
    const std::shared_ptr<ZOPlaceable> first = manager.getShared("house");
    EXPECT_EQ(manager.getConfig("house"), first.get());
    load(kRecords);
    EXPECT_NE(manager.getShared("house"), first);
    EXPECT_EQ(first->getId(), "house") << "a holder keeps its prototype past the reload";
}

}  // namespace
}  // namespace CampusTest
