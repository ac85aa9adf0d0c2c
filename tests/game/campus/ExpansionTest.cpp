// Expansion map data, the geometry of expansion areas and the environment's tree areas.

#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "ExpansionFixture.h"
#include "ZOExpansion.h"

namespace CampusTest {
namespace {

using ::testing::HasSubstr;
using Tiles = std::vector<std::pair<float, float>>;

Tiles listOf(const Vrn::ZOExpansion::TileSet& set)
{
    Tiles out;
    for (const auto& tile : set) out.emplace_back(tile.x, tile.y);
    return out;
}

Tiles rectangle(int x0, int y0, int x1, int y1)
{
    Tiles out;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) out.emplace_back(float(x), float(y));
    return out;
}

std::unique_ptr<Vrn::ZOExpansion> area(const std::string& config)
{
    auto made = std::make_unique<Vrn::ZOExpansion>();
    made->initFromJson(Vrn::JsonMap(config));
    return made;
}

// A campus whose only unlocked district spans x 4..8, y 0..4.
struct BesideDistrict : TestCampus {
    bool isInUnlockedDistrict(const sg::Vec2& p) const override
    {
        return p.x >= 4.0f && p.x <= 8.0f && p.y >= 0.0f && p.y <= 4.0f;
    }
};

class ExpansionTest : public ExpansionFixture {};

TEST_F(ExpansionTest, MapDataReadsItsEntriesOncePerId)
{
    setLand(R"([{"id": "d1", "corners": [0, 0, 4, 0, 4, 4, 0, 4], "tooltipPos": [3],
                 "blockIds": ["b1", 7, "b2"], "adjacentBlocks": ["b3"], "districtId": "d0",
                 "placeableData": [{"id": "road"}, "skipped"]},
                {"id": "bare"}])");
    auto& table = Vrn::ZOExpansionMapDataManager::instance();
    const Vrn::ZOExpansionMapData* data = table.getConfig("d1");
    EXPECT_EQ(data->corners().points(),
              (std::vector<sg::Vec2>{{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 4.0f}, {0.0f, 4.0f}}));
    EXPECT_EQ(data->tooltipPos(), sg::Vec2(3.0f, 0.0f));
    EXPECT_EQ(data->blockIds(), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(data->adjacentBlocks(), (std::vector<std::string>{"b3"}));
    EXPECT_EQ(data->districtId(), "d0");
    EXPECT_EQ(data->placeableData().getSize(), 2u);
    EXPECT_EQ(table.getConfig("d1"), data);

    const Vrn::ZOExpansionMapData* bare = table.getConfig("bare");
    EXPECT_TRUE(bare->corners().points().empty());
    EXPECT_EQ(bare->tooltipPos(), sg::Vec2(0.0f, 0.0f));
}

TEST_F(ExpansionTest, OddCornerListsAndUnknownIdsAreFatal)
{
    setLand(R"([{"id": "odd", "corners": [0, 0, 4]}])");
    EXPECT_THAT(failure([] { Vrn::ZOExpansionMapDataManager::instance().getConfig("odd"); }),
                HasSubstr("Corner for odd should have x,y pair"));
    EXPECT_THAT(failure([] { area(R"({"id": "nowhere"})"); }),
                HasSubstr("Config empty for id nowhere in ExpansionMapData"));
}

TEST_F(ExpansionTest, CoveredAndTouchingTilesOfSquaresAndFractionalPolygons)
{
    struct Case {
        const char* name;
        const char* corners;
        Tiles touching;
        Tiles covered;
    };
    const Case cases[] = {
        {"square", "[0, 0, 4, 0, 4, 4, 0, 4]", rectangle(0, 0, 4, 4), rectangle(0, 0, 3, 3)},
        // Inner lattice points only: the tiles around them touch, the middle four are covered.
        {"fractional", "[0.5, 0.5, 3.5, 0.5, 3.5, 3.5, 0.5, 3.5]", rectangle(0, 0, 3, 3), rectangle(1, 1, 2, 2)},
        // The hypotenuse x + y = 4 passes through lattice points only.
        {"triangle", "[0, 0, 4, 0, 0, 4]", {},
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLand(std::string(R"([{"id": "a", "corners": )") + c.corners + "}]");
        const auto made = area(R"({"id": "a"})");
        TestCampus campus;
        campus.unlocked = false;
        if (!c.touching.empty()) {
            EXPECT_EQ(listOf(made->tiles(false, nullptr)), c.touching);
        }
        EXPECT_EQ(listOf(made->tiles(true, &campus)), c.covered);
    }
}

TEST_F(ExpansionTest, BoundsAndBoundaryPointsFollowTheEdges)
{
    setLand(R"([{"id": "sq", "corners": [0, 0, 4, 0, 4, 4, 0, 4]},
                {"id": "frac", "corners": [0.5, 0.5, 3.5, 0.5, 3.5, 3.5, 0.5, 3.5]},
                {"id": "slope", "corners": [0, 0, 3, 1, 0, 1]}])");
    const auto square = area(R"({"id": "sq"})");
    EXPECT_EQ(square->bounds().maxX, 4.0f);
    EXPECT_EQ(square->boundaryPoints().size(), 16u);

    const auto fractional = area(R"({"id": "frac"})");
    EXPECT_EQ(fractional->bounds().minX, 0.0f);
    EXPECT_EQ(fractional->bounds().maxY, 3.0f);
    EXPECT_TRUE(fractional->boundaryPoints().empty());

    // The sloped edge y = x / 3 meets the lattice at its two ends only; the vertical edge x = 0
    // adds (0, 0) and (0, 1), the top edge y = 1 adds x = 0..3.
    EXPECT_EQ(listOf(area(R"({"id": "slope"})")->boundaryPoints()),
              (Tiles{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

TEST_F(ExpansionTest, CoveredTilesMayLeanOnAnUnlockedDistrict)
{
    setLand(R"([{"id": "a", "corners": [0, 0, 4, 0, 4, 4, 0, 4]}])");
    const auto made = area(R"({"id": "a"})");
    BesideDistrict campus;
    Tiles expected = rectangle(0, 0, 3, 3);
    for (int y = 0; y <= 3; ++y) expected.emplace_back(4.0f, float(y));
    EXPECT_EQ(listOf(made->tiles(true, &campus)), expected);
    // The area's own campus is asked before the argument.
    made->setCampus(&campus);
    TestCampus none;
    none.unlocked = false;
    EXPECT_EQ(listOf(made->tiles(true, &none)), expected);
}

TEST_F(ExpansionTest, TooltipPositionAndWalkability)
{
    setLand(R"([{"id": "a", "corners": [0, 0, 1, 0, 1, 1], "tooltipPos": [2, 3]}])");
    const auto fromMap = area(R"({"id": "a"})");
    EXPECT_EQ(fromMap->getPosition(), sg::Vec2(2.0f, 3.0f));
    EXPECT_TRUE(fromMap->isWalkable());
    fromMap->setPosition(sg::Vec2(9.0f, 9.0f));
    EXPECT_EQ(fromMap->getPosition(), sg::Vec2(2.0f, 3.0f));

    EXPECT_EQ(area(R"({"id": "a", "tooltipPos": [5, 6], "isWalkable": false})")->getPosition(), sg::Vec2(5.0f, 6.0f));
    EXPECT_FALSE(area(R"({"id": "a", "isWalkable": false})")->isWalkable());
    EXPECT_EQ(area(R"({"id": "a", "tooltipPos": {"x": 5}})")->getPosition(), sg::Vec2(2.0f, 3.0f));
    EXPECT_THAT(failure([] { area(R"({"id": "a", "tooltipPos": [5]})"); }),
                HasSubstr("Constructing a point with less than 2 elements"));
}

TEST_F(ExpansionTest, AnAreaWithoutCornersHasNoTiles)
{
    setLand(R"([{"id": "empty"}])");
    const auto made = area(R"({"id": "empty"})");
    EXPECT_TRUE(made->tiles(false, nullptr).empty());
    EXPECT_TRUE(made->boundaryPoints().empty());
}

TEST_F(ExpansionTest, TreeAreasOfEveryPlayspace)
{
    setLand("[]", "[]", "[]",
            R"([{"id": "default", "treeAreas": [{"corners": [0, 0, 4, 0, 4, 4, 0, 4]}, {"corners": []}, "odd"]},
                {"id": "event", "treeAreas": [{"corners": [10, 10, 12, 10, 12, 12]}]},
                {"id": "bare"},
                {"id": "broken", "treeAreas": [{"corners": [0, 0, 4]}]}])");
    auto& table = Vrn::ZOEnvironmentDataManager::instance();
    EXPECT_EQ(table.getConfig("default")->treeAreas().size(), 3u);
    EXPECT_TRUE(table.getConfig("bare")->treeAreas().empty());
    struct Case {
        std::set<std::string> playspaces;
        sg::Vec2 point;
        bool inTrees;
    };
    const Case cases[] = {
        {{"default"}, {2, 2}, true},
        {{"default"}, {4, 2}, true},  // on the edge
        {{"default"}, {5, 2}, false},
        {{"default"}, {11.5f, 10.5f}, false},
        {{"default", "event"}, {11.5f, 10.5f}, true},
        {{"bare"}, {2, 2}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(table.isPointInTreeArea(c.playspaces, c.point), c.inTrees) << c.point.x;
    EXPECT_THAT(failure([&] { table.getConfig("broken"); }), HasSubstr("Corner for broken should have x,y pair"));
    EXPECT_THAT(failure([&] { table.isPointInTreeArea({"elsewhere"}, {0, 0}); }),
                HasSubstr("Config empty for id elsewhere in EnvironmentData"));
}

}  // namespace
}  // namespace CampusTest
