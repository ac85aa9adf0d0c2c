#include "CampusFixture.h"

#include <set>
#include <utility>
#include <vector>

#include "ZOFloorPlan.h"
#include "ZOPlaceable.h"

using namespace Vrn;

namespace CampusTest {
namespace {

const char* const kRecords = R"({
    "bench": {"id": "bench", "class": "Decoration", "footprint": [2, 1]},
    "turned": {"id": "turned", "class": "Decoration", "footprint": [2, 1], "startRotated": true},
    "statue": {"id": "statue", "class": "Decoration", "footprint": [2, 2]},
    "lamp": {"id": "lamp", "class": "Decoration", "footprint": [1, 1]},
    "rug": {"id": "rug", "class": "Decoration", "footprint": [2, 2], "traversalCost": 3}})";

using Points = std::vector<std::pair<float, float>>;

class FloorPlanTest : public CampusFixture {
protected:
    void SetUp() override
    {
        CampusFixture::SetUp();
        load(kRecords);
    }

    ZOPlaceable* onCampus(const std::string& id, float x = 0.0f, float y = 0.0f)
    {
        owned.push_back(make(id));
        ZOPlaceable* placeable = owned.back().get();
        placeable->setCampus(&campus);
        placeable->setPosition({x, y});
        return placeable;
    }

    // Every lattice point counts as inside the districts.
    static bool anywhere(const sg::Vec2&) { return true; }

    TestCampus campus;
    ZOFloorPlan plan;
    std::vector<std::unique_ptr<ZOPlaceable>> owned;
};

TEST_F(FloorPlanTest, ANewPlanHoldsOnlyTheSquaresAddedToIt)
{
    EXPECT_FALSE(plan.isContiguous());
    plan.addSquares(2, 3, 2, 1, 0);
    EXPECT_EQ(plan.getSquares().size(), 2u);
    EXPECT_TRUE(plan.hasSquare(3, 3));
    EXPECT_FALSE(plan.hasSquare(0, 0));
}

TEST_F(FloorPlanTest, TheFootprintsCornersAreTestedFromTheFarSideAndSwappedWhenAllowed)
{
    Points asked;
    const auto record = [&asked](const sg::Vec2& p) {
        asked.emplace_back(p.x, p.y);
        return true;
    };
    bool unswapped = false;
    EXPECT_TRUE(ZOFloorPlan::footprintInDistricts({3.0f, 4.0f}, {2.0f, 1.0f}, false, record, unswapped));
    EXPECT_TRUE(unswapped);
    EXPECT_EQ(asked, (Points{{3, 4}, {3, 5}, {5, 5}, {5, 4}}));

    // Only the swapped size fits inside a tall district: unswapped comes back false.
    const auto tall = [](const sg::Vec2& p) { return p.x <= 4.0f; };
    unswapped = true;
    EXPECT_FALSE(ZOFloorPlan::footprintInDistricts({3.0f, 4.0f}, {2.0f, 1.0f}, false, tall, unswapped));
    EXPECT_TRUE(ZOFloorPlan::footprintInDistricts({3.0f, 4.0f}, {2.0f, 1.0f}, true, tall, unswapped));
    EXPECT_FALSE(unswapped);
    EXPECT_FALSE(ZOFloorPlan::footprintInDistricts({3.0f, 4.0f}, {2.0f, 1.0f}, true, nullptr, unswapped));
}

TEST_F(FloorPlanTest, NearestPlacementBreaksTiesBySmallerXThenY)
{
    plan.addSquares(0, 0, 5, 5, 0);
    struct Case {
        const char* name;
        bool nearest;
        sg::Vec2 target;
        sg::Vec2 expected;
    };
    const Case cases[] = {
        {"nearest, ties at (1, 2) and (3, 2): smaller x", true, {2.0f, 2.0f}, {1.0f, 2.0f}},
        {"nearest, ties at (0, 2) and (0, 3): smaller y", true, {0.0f, 2.5f}, {0.0f, 2.0f}},
        {"nearest, a fractional target", true, {3.4f, 0.6f}, {3.0f, 1.0f}},
        {"first fit whatever the target", false, {3.0f, 3.0f}, {0.0f, 0.0f}},
    };
    // A lamp on the target square (2, 2) makes its four neighbours tie.
    ZOPlaceable* blocker = onCampus("lamp", 2.0f, 2.0f);
    ASSERT_TRUE(plan.occupy(blocker));
    for (const Case& c : cases) {
        ZOPlaceable* lamp = onCampus("lamp", 9.0f, 9.0f);
        ASSERT_TRUE(plan.findPlacementWhere(*lamp, c.nearest, c.target, anywhere)) << c.name;
        EXPECT_EQ(lamp->getPosition(), c.expected) << c.name;
    }
}

TEST_F(FloorPlanTest, ARotatablePlaceableThatFitsOnlyTurnedIsTurnedAndASquareOneNeverIs)
{
    // A column one square wide: a 2 x 1 bench fits only as 1 x 2.
    plan.addSquares(0, 0, 1, 3, 0);
    ZOPlaceable* bench = onCampus("bench", 9.0f, 9.0f);
    ASSERT_TRUE(bench->canRotate());
    const float angle = bench->getAngle();
    ASSERT_TRUE(plan.findPlacementWhere(*bench, false, {0.0f, 0.0f}, anywhere));
    EXPECT_EQ(bench->getPosition(), sg::Vec2(0.0f, 0.0f));
    EXPECT_NE(bench->getAngle(), angle);
    EXPECT_EQ(bench->getRotatedFootprint().width, 1.0f);

    // "startRotated" searches with the exchanged footprint: 1 x 2 fits unturned.
    ZOPlaceable* turned = onCampus("turned", 9.0f, 9.0f);
    ASSERT_TRUE(plan.findPlacementWhere(*turned, false, {0.0f, 0.0f}, anywhere));
    EXPECT_EQ(turned->getAngle(), angle);

    // A 2 x 2 statue never tries another size: nothing fits and nothing changes.
    ZOPlaceable* statue = onCampus("statue", 9.0f, 9.0f);
    EXPECT_FALSE(plan.findPlacementWhere(*statue, true, {0.0f, 0.0f}, anywhere));
    EXPECT_EQ(statue->getPosition(), sg::Vec2(9.0f, 9.0f));
    EXPECT_EQ(statue->getAngle(), angle);
}

TEST_F(FloorPlanTest, PlacementStaysInsideTheDistrictsAndOutsideTakenSquares)
{
    plan.addSquares(0, 0, 4, 1, 0);
    ZOPlaceable* first = onCampus("lamp", 0.0f, 0.0f);
    ASSERT_TRUE(plan.occupy(first));
    ZOPlaceable* lamp = onCampus("lamp", 9.0f, 9.0f);
    // Lattice points with x above 2 lie outside the districts: a lamp at (2, 0) would need (3, 0).
    const auto west = [](const sg::Vec2& p) { return p.x <= 2.0f; };
    ASSERT_TRUE(plan.findPlacementWhere(*lamp, false, {0.0f, 0.0f}, west));
    EXPECT_EQ(lamp->getPosition(), sg::Vec2(1.0f, 0.0f));
    // The placeable's own squares count as free for it.
    EXPECT_TRUE(plan.isAreaFree({0.0f, 0.0f}, {1.0f, 1.0f}, first));
    EXPECT_FALSE(plan.isAreaFree({0.0f, 0.0f}, {1.0f, 1.0f}, lamp));
    EXPECT_FALSE(plan.isAreaFree({3.0f, 0.0f}, {2.0f, 1.0f}, lamp)) << "(4, 0) does not exist";
}

TEST_F(FloorPlanTest, OpenPointsAvoidTheInsideOfBlockingPlaceablesOnly)
{
    EXPECT_EQ(plan.nearestOpenPoint({3.0f, 3.0f}), sg::Vec2(2147483648.0f, 2147483648.0f));

    plan.addSquares(0, 0, 4, 4, 0);
    ZOPlaceable* statue = onCampus("statue", 0.0f, 0.0f);
    ASSERT_TRUE(plan.occupy(statue));
    EXPECT_TRUE(plan.isInsideObstacle({1.0f, 1.0f}));
    for (const auto& [x, y] : Points{{0, 0}, {2, 1}, {1, 2}})
        EXPECT_FALSE(plan.isInsideObstacle({x, y})) << x << ", " << y;
    EXPECT_EQ(plan.nearestOpenPoint({1.1f, 1.0f}), sg::Vec2(2.0f, 1.0f));

    ZOFloorPlan other;
    other.addSquares(0, 0, 4, 4, 0);
    ZOPlaceable* rug = onCampus("rug", 0.0f, 0.0f);
    ASSERT_TRUE(other.occupy(rug));
    EXPECT_FALSE(other.isInsideObstacle({1.0f, 1.0f})) << "a traversal cost below 1,000,000 never blocks";
    EXPECT_EQ(other.nearestOpenPoint({1.1f, 1.0f}), sg::Vec2(1.0f, 1.0f));
}

}  // namespace
}  // namespace CampusTest
