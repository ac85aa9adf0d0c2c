#include "CampusFixture.h"

#include <set>
#include <utility>

#include "RoadManager.h"
#include "core/AppConfig.h"
#include "ZOPlaceable.h"

using namespace Vrn;

namespace CampusTest {
namespace {

const char* const kRecords = R"({
    "road": {"id": "road", "class": "Road"},
    "wideRoad": {"id": "wideRoad", "class": "Road", "footprint": [2, 2]},
    "path": {"id": "path", "class": "Decoration", "isLikeRoad": true},
    "bench": {"id": "bench", "class": "Decoration"}})";

class RoadManagerTest : public CampusFixture {
protected:
    void SetUp() override
    {
        CampusFixture::SetUp();
        load(kRecords);
    }

    ZOPlaceable* placed(const std::string& id, float x, float y)
    {
        owned.push_back(make(id));
        ZOPlaceable* placeable = owned.back().get();
        placeable->setCampus(&campus);
        placeable->setPosition({x, y});
        return placeable;
    }

    // The tiles a number of draws near the position land on.
    std::set<RoadManager::Tile> tilesNear(const sg::Vec2& position, int draws = 200)
    {
        std::set<RoadManager::Tile> tiles;
        for (int i = 0; i < draws; ++i) tiles.insert(RoadManager::tileOf(roads.randomRoadPointNear(position)));
        return tiles;
    }

    TestCampus campus;
    RoadManager roads{&campus};
    std::vector<std::unique_ptr<ZOPlaceable>> owned;
};

TEST_F(RoadManagerTest, WithoutRoadsEveryAnswerFallsBack)
{
    EXPECT_FALSE(roads.hasRoads());
    EXPECT_EQ(roads.randomRoadPointNear({7.3f, 2.9f}), sg::Vec2(7.3f, 2.9f));
    EXPECT_EQ(roads.randomRoadPoint(), sg::Vec2(0.0f, 0.0f));
    EXPECT_EQ(roads.roadTileAt({0.0f, 0.0f}), nullptr);
}

TEST_F(RoadManagerTest, RoadsAreLearnedFromTheirPositionInsideUnlockedDistricts)
{
    roads.onPlaceableAdded(placed("road", 1.5f, 2.0f));
    roads.onPlaceableAdded(placed("wideRoad", 4.0f, 4.0f));
    roads.onPlaceableAdded(placed("path", -1.5f, 0.0f));
    roads.onPlaceableAdded(placed("bench", 9.0f, 9.0f));
    // The same tile twice is one tile; a 2 x 2 road records the tile of its position only;
    // "isLikeRoad" counts; floors go toward minus infinity.
    roads.onPlaceableAdded(placed("road", 1.0f, 2.5f));
    EXPECT_EQ(roads.roadTiles(), (std::set<RoadManager::Tile>{{-2, 0}, {1, 2}, {4, 4}}));
    const RoadManager::Tile* tile = roads.roadTileAt({1.9f, 2.1f});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(*tile, RoadManager::Tile(1, 2));
    EXPECT_EQ(roads.roadTileAt({2.0f, 2.0f}), nullptr);

    // Outside every unlocked district a road is not recorded; once moved its new tile is.
    campus.unlocked = false;
    ZOPlaceable* outside = placed("road", 8.0f, 8.0f);
    roads.onPlaceableAdded(outside);
    EXPECT_EQ(roads.roadTiles().count({8, 8}), 0u);
    outside->setPosition({9.0f, 8.0f});
    roads.onPlaceableMoved(outside, {8.0f, 8.0f}, 0.0f);
    EXPECT_EQ(roads.roadTiles().count({9, 8}), 1u);

    // Removing a tile that holds no road changes nothing.
    roads.onPlaceableRemoved(placed("road", 30.0f, 30.0f));
    roads.onPlaceableRemoved(placed("bench", 1.0f, 2.0f));
    EXPECT_EQ(roads.roadTiles().size(), 4u);
    roads.onPlaceableRemoved(outside);
    EXPECT_EQ(roads.roadTiles().count({9, 8}), 0u);
}

TEST_F(RoadManagerTest, AStandingPointIsOneOfFiveOnAFreeTileAndAnyPointOfAReservedOne)
{
    const std::set<std::pair<float, float>> spots = {{2.5f, 3.5f}, {2.1f, 3.5f}, {2.9f, 3.5f}, {2.5f, 3.9f}, {2.5f, 3.1f}};
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < 200; ++i) {
        const sg::Vec2 point = roads.pointInRoadTile({2, 3});
        seen.insert({point.x, point.y});
    }
    EXPECT_EQ(seen, spots);

    campus.addActorTile(2.5f, 3.5f);
    for (int i = 0; i < 50; ++i) {
        const sg::Vec2 point = roads.pointInRoadTile({2, 3});
        EXPECT_EQ(spots.count({point.x, point.y}), 0u);
        EXPECT_GE(point.x, 2.0f);
        EXPECT_LE(point.x, 3.0f);
        EXPECT_GE(point.y, 3.0f);
        EXPECT_LE(point.y, 4.0f);
    }
}

TEST_F(RoadManagerTest, DestinationsLieBetweenOneAndFourRoadCellsAway)
{
    for (const RoadManager::Tile& tile : {RoadManager::Tile{10, 10}, {11, 10}, {12, 12}, {15, 10}, {13, 13}})
        roads.addRoadTile({static_cast<float>(tile.first), static_cast<float>(tile.second)});
    // Own tile (distance 0) and (15, 10) and (13, 13) (distance 5, 6) are never chosen; the
    // ones at 1 and 4 both are.
    EXPECT_EQ(tilesNear({10.5f, 10.5f}), (std::set<RoadManager::Tile>{{11, 10}, {12, 12}}));

    // The reach comes from the platform's configuration; the widest one reaches every tile.
    AppConfig::set(JsonMap(R"({"minTiles": 0, "maxTiles": 2147483647})"));
    roads.reset();
    EXPECT_EQ(roads.minTiles(), 0);
    EXPECT_TRUE(roads.roadTiles().empty()) << "a reset forgets the tiles";
    roads.addRoadTile({10.0f, 10.0f});
    roads.addRoadTile({-2000000000.0f, 10.0f});
    EXPECT_EQ(tilesNear({10.5f, 10.5f}), (std::set<RoadManager::Tile>{{10, 10}, {-2000000000, 10}}));
    AppConfig::set(JsonMap());

    // No road within reach: any road tile.
    RoadManager far{&campus};
    far.addRoadTile({5.0f, 0.0f});
    EXPECT_EQ(RoadManager::tileOf(far.randomRoadPointNear({0.0f, 0.0f})), RoadManager::Tile(5, 0));
}

}  // namespace
}  // namespace CampusTest
