#include "CampusFixture.h"

#include "BuildingInfo.h"
#include "CraftBuildingInfo.h"
#include "DebrisInfo.h"
#include "LootCacheInfo.h"
#include "PlaceableClassNames.h"
#include "RelicInfo.h"
#include "TeaserBuildingInfo.h"
#include "common/JsonMap.h"

using namespace Vrn;

namespace CampusTest {
namespace {

PlaceableInfo read(const std::string& json)
{
    PlaceableInfo info;
    info.initFromJson(JsonMap(json));
    return info;
}

TEST(PlaceableInfoTest, MissingKeysTakeTheirDefaults)
{
    PlaceableInfo info = read(R"({"id": "bench", "class": "Building", "shopCellImage": "bench_cell.png",
        "allowedBlocks": ["b1", 4, "b2"], "footprint": [3, 2], "sellPrice": 12, "pathWaypoints": [[1, 2], 5, [3, 4]]})");
    EXPECT_EQ(info.id, "bench");
    EXPECT_EQ(info.className, "Building");
    EXPECT_TRUE(info.canMove);
    EXPECT_FALSE(info.walkable);
    EXPECT_EQ(info.thumbnailName, "bench_cell.png") << "falls back on the shop cell image";
    EXPECT_EQ(info.allowedBlocks, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(info.footprint, sg::Vec2(3, 2));
    EXPECT_EQ(info.sellPrice, 12);
    EXPECT_EQ(info.tooltipOffset, sg::Vec2(0, 0));
    ASSERT_EQ(info.pathWaypoints.size(), 2u);
    EXPECT_EQ(info.pathWaypoints[1], sg::Vec2(3, 4));
    EXPECT_TRUE(read(R"({"id": "x"})").thumbnailName.empty());
    EXPECT_EQ(read(R"({"thumbnailName": "t.png", "shopCellImage": "s.png"})").thumbnailName, "t.png");
    EXPECT_FALSE(read(R"({"canMove": false, "walkable": true})").canMove);
    EXPECT_TRUE(read(R"({"canMove": false, "walkable": true})").walkable);
}

TEST(PlaceableInfoTest, ASecondReadResetsTheOffsetReplacesBlocksAndAppendsWaypoints)
{
    PlaceableInfo info;
    info.initFromJson(JsonMap(R"({"tooltipOffset": [1, 2], "allowedBlocks": ["a"], "pathWaypoints": [[0, 0]]})"));
    EXPECT_EQ(info.tooltipOffset, sg::Vec2(1, 2));
    info.initFromJson(JsonMap(R"({"allowedBlocks": ["b"], "pathWaypoints": [[1, 1]]})"));
    EXPECT_EQ(info.tooltipOffset, sg::Vec2(0, 0));
    EXPECT_EQ(info.allowedBlocks, (std::vector<std::string>{"b"}));
    EXPECT_EQ(info.pathWaypoints.size(), 2u);
}

TEST(PlaceableInfoTest, ThePerimeterWaypointPicksAFootprintCorner)
{
    struct Case {
        const char* key;
        sg::Vec2 waypoint;
        float offset;
    };
    const Case cases[] = {{R"(, "perimeterWaypoint": -1)", {2, 2}, -1}, {R"(, "perimeterWaypoint": 1)", {3, 1}, 1}, {"", {3, 2}, 0}};
    for (const Case& c : cases) {
        const PlaceableInfo info = read(std::string(R"({"footprint": [3, 2])") + c.key + "}");
        EXPECT_EQ(info.perimeterWaypoint, c.waypoint) << c.key;
        EXPECT_EQ(info.perimeterWaypointOffset, c.offset) << c.key;
    }
}

TEST(PlaceableInfoTest, DecorationsRotateUnlessToldOtherwiseAndAPredicateTextDecidesAlone)
{
    struct Case {
        const char* json;
        bool rotates;
    };
    const Case cases[] = {
        {R"({"class": "Decoration"})", true},
        {R"({"class": "Building"})", false},
        {R"({"class": "Building", "canRotate": true})", true},
        {R"({"class": "Decoration", "canRotate": false})", false},
        {R"({"class": "Building", "canRotate": true, "canRotatePredicate": "1 == 2"})", false},
        {R"({"class": "Building", "canRotate": false, "canRotatePredicate": "1 == 1"})", true},
        {R"j({"class": "Decoration", "canRotatePredicate": "noSuchFunction()"})j", false},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.json).canRotatePredicate.evaluate(), c.rotates) << c.json;
}

TEST(PlaceableInfoTest, APointOfFewerThanTwoElementsIsFatal)
{
    for (const char* json : {R"({"footprint": [1]})", R"({"tooltipOffset": []})", R"({"pathWaypoints": [[1, 2], [3]]})"}) {
        const std::string message = TestSupport::failure([&] { read(json); });
        EXPECT_NE(message.find("Constructing a point with less than 2 elements."), std::string::npos) << json << message;
    }
}

// --- The record table ----------------------------------------------------------------------

class PlaceableInfoFactoryTest : public CampusFixture {};

TEST_F(PlaceableInfoFactoryTest, EveryClassNameOfTheTableMakesARecordAndOthersAreFatal)
{
    using namespace PlaceableClass;
    for (const char* name : {kBuilding, kHangoutsHub, kDecoration, kSkinShop, kLootCache, kRoad, kDebris, kCraftBuilding,
                             kGoonCrafter, kOrderBoard, kChargeBuilding, kWeenie, kQuestBuilding, kRentBuilding, kRewardBox,
                             kResearchBuilding, kCSIBuilding, kRentBuildingComplex, kGarrison, kChestLab, kRelic}) {
        std::unique_ptr<PlaceableInfo> record(PlaceableInfoFactory::instance().newObject(name));
        EXPECT_NE(dynamic_cast<BuildingInfo*>(record.get()), nullptr) << name;
    }
    // The kinds with records of their own.
    auto makes = [](const char* name) {
        return std::unique_ptr<PlaceableInfo>(PlaceableInfoFactory::instance().newObject(name));
    };
    EXPECT_NE(dynamic_cast<TeaserBuildingInfo*>(makes(kWeenie).get()), nullptr);
    EXPECT_NE(dynamic_cast<RelicInfo*>(makes(kRelic).get()), nullptr);
    EXPECT_NE(dynamic_cast<CraftBuildingInfo*>(makes(kGoonCrafter).get()), nullptr);
    EXPECT_NE(dynamic_cast<LootCacheInfo*>(makes(kLootCache).get()), nullptr);
    EXPECT_EQ(dynamic_cast<DebrisInfo*>(makes(kRoad).get()), nullptr);
    for (const char* name : {"", "building", "Tree"})
        EXPECT_EQ(failure([&] { delete PlaceableInfoFactory::instance().newObject(name); }),
                  std::string("Invalid className '") + name + "'");

    // Records are made by their "className", else their "class".
    load(R"({"r": {"id": "r", "className": "Relic", "class": "Nope"}, "n": {"id": "n", "className": "", "class": "Nope"}})");
    EXPECT_EQ(PlaceableInfoFactory::instance().getConfig("r")->className, "Nope");
    EXPECT_EQ(failure([] { PlaceableInfoFactory::instance().getConfig("n"); }), "Invalid className 'Nope'");
}

TEST_F(PlaceableInfoFactoryTest, LineagesFollowTheUpgradeLinks)
{
    load(R"({
        "a1": {"id": "a1", "class": "Building", "upgrade": "a2", "baseId": "aBase"},
        "a2": {"id": "a2", "class": "Building", "upgrade": "a3"},
        "a3": {"id": "a3", "class": "Building"},
        "solo": {"id": "solo", "class": "Building"},
        "z1": {"id": "z1", "class": "Building", "upgrade": "b2"},
        "b2": {"id": "b2", "class": "Building"},
        "p1": {"id": "p1", "class": "Building", "upgrade": "shared"},
        "p2": {"id": "p2", "class": "Building", "upgrade": "shared"},
        "shared": {"id": "shared", "class": "Building"},
        "w1": {"id": "w1", "class": "Weenie", "baseId": "wBase"},
        "m1": {"id": "m1", "class": "Building", "upgrade": "missing"}})");
    const PlaceableInfoFactory& table = PlaceableInfoFactory::instance();
    using Lineage = PlaceableInfoFactory::Lineage;
    struct Case {
        const char* id;
        Lineage lineage;
        int level;
    };
    const Case cases[] = {
        {"a1", {"a1", "a2", "a3"}, 1},
        {"a2", {"a1", "a2", "a3"}, 2},
        {"a3", {"a1", "a2", "a3"}, 3},
        {"aBase", {"a1", "a2", "a3"}, 4},  // a first record's base id: one past the end
        {"solo", {"solo"}, 1},
        {"z1", {"z1", "b2"}, 1},  // the upgrade sorts before its source
        {"b2", {"z1", "b2"}, 2},
        {"p2", {"p2", "shared"}, 1},
        {"p1", {"p1", "shared"}, 1},
        {"shared", {"p1", "shared"}, 2},  // the later of the two lineages
        {"w1", {"w1"}, 1},
        {"wBase", {}, 1},  // a teaser's base id is not indexed
        {"missing", {"m1", "missing"}, 2},
        {"unknown", {}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.upgradeLineage(c.id), c.lineage) << c.id;
        EXPECT_EQ(table.levelInLineage(c.id), c.level) << c.id;
    }
    EXPECT_EQ(table.lineages().size(), 7u);

    // A reload rebuilds them from the new records.
    load(R"({"a1": {"id": "a1", "class": "Building"}})");
    EXPECT_EQ(table.upgradeLineage("a1"), (Lineage{"a1"}));
    EXPECT_TRUE(table.upgradeLineage("a3").empty());
}

TEST_F(PlaceableInfoFactoryTest, AnUpgradeLoopStopsTheLoad)
{
    const std::string message = failure([] {
        load(R"({"c1": {"id": "c1", "class": "Building", "upgrade": "c2"}, "c2": {"id": "c2", "class": "Building", "upgrade": "c1"}})");
    });
    EXPECT_EQ(message, "Upgrade lineage of 'c2' loops back to 'c2'");
}

}  // namespace
}  // namespace CampusTest
