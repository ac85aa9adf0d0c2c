// Placeables and the floor plan: rotation, permissions, squares, occupation, bounds, the save
// document and the walk graph.

#include <memory>
#include <sstream>

#include "DecoFixtures.h"
#include "FloorPlan.pb.h"
#include "common/JsonMap.h"
#include "deco/FloorPlan.h"
#include "support/LogCapture.h"

using DecoTest::NoteCounter;
using DecoTest::Piece;

namespace {

// --- Placeables ----------------------------------------------------------------------------

TEST(PlaceableTest, Defaults)
{
    Piece piece;
    EXPECT_TRUE(piece.canSell());
    EXPECT_TRUE(piece.canMoveToInventory());
    EXPECT_TRUE(piece.isMovable());
    EXPECT_TRUE(piece.getSelectWhenPlaced());
    EXPECT_FALSE(piece.getCanMultiPlace());
    EXPECT_FALSE(piece.isClearable());
    EXPECT_FALSE(piece.isLikeRoad());
    EXPECT_EQ(piece.getObstacleGroup(), -1);
    EXPECT_FALSE(piece.isTraversable());
    EXPECT_EQ(piece.getSpace(), nullptr);
}

TEST(PlaceableTest, ReadJsonTakesKeysOfTheRightType)
{
    Piece piece;
    piece.readJson(Vrn::JsonMap(R"({"traversalCost":999999,"canMultiPlace":true,"sacrificeFloorPlan":true,
        "obstacleGroup":3,"footprint":[2.5,1.4]})"));
    EXPECT_TRUE(piece.isTraversable());
    EXPECT_TRUE(piece.getCanMultiPlace());
    EXPECT_TRUE(piece.getSacrificeFloorPlan());
    EXPECT_EQ(piece.getObstacleGroup(), 3);
    EXPECT_EQ(piece.getFootprintImageName(), "footprint3x1.png");

    piece.readJson(Vrn::JsonMap(R"({"traversalCost":"free","canMultiPlace":0,"obstacleGroup":"x"})"));
    EXPECT_TRUE(piece.isTraversable());
    EXPECT_TRUE(piece.getCanMultiPlace());
    EXPECT_EQ(piece.getObstacleGroup(), 3);

    piece.readJson(Vrn::JsonMap(R"({"traversalCost":1000000})"));
    EXPECT_FALSE(piece.isTraversable());
}

TEST(PlaceableTest, FootprintImageReplacesTheImageWhenSwitchedOn)
{
    Piece piece;
    piece.setFootprint({2.0f, 3.0f});
    piece.setImageName("house.png");
    EXPECT_EQ(piece.getImageName(), "house.png");
    Vrn::Placeable::s_useFootprintImages = true;
    EXPECT_EQ(piece.getImageName(), "footprint2x3.png");
    Vrn::Placeable::s_useFootprintImages = false;
}

TEST(PlaceableTest, RotateIfAllowedCyclesThroughTheAllowedAngles)
{
    NoteCounter<Vrn::ImageChanged> images;
    Piece piece;
    std::vector<float> angles;
    for (int i = 0; i < 3; ++i) {
        piece.rotateIfAllowed();
        angles.push_back(piece.getAngle());
    }
    EXPECT_EQ(angles, (std::vector<float>{90, 0, 90}));
    EXPECT_EQ(images.count, 3);
    for (float start : {180.0f, 270.0f}) {
        piece.setRotationIndex(int(start / 90));
        piece.rotateIfAllowed();
        EXPECT_FLOAT_EQ(piece.getAngle(), 0.0f);
    }

    piece.setRotationCount(4);
    angles.clear();
    for (int i = 0; i < 4; ++i) {
        piece.rotateIfAllowed();
        angles.push_back(piece.getAngle());
    }
    EXPECT_EQ(angles, (std::vector<float>{90, 180, 270, 0}));

    piece.setRotationCount(1);
    images.count = 0;
    EXPECT_FALSE(piece.canRotate());
    piece.rotateIfAllowed();
    EXPECT_FLOAT_EQ(piece.getAngle(), 0.0f);
    EXPECT_EQ(images.count, 0);
}

TEST(PlaceableTest, CloneSharedAndSelection)
{
    struct Plain : Vrn::Placeable {
    } plain;
    EXPECT_EQ(plain.cloneShared(), nullptr);

    Piece piece;
    piece.setTempIgnoreTileCheck(true);
    piece.setPlacement({3.0f, 4.0f}, {2.0f, 1.0f}, 90.0f);
    const std::shared_ptr<Vrn::Placeable> copy = piece.cloneShared();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->getTempIgnoreTileCheck());
    EXPECT_FLOAT_EQ(copy->getPosition().x, 3.0f);

    NoteCounter<Vrn::PlaceableSelectedNote> selected;
    piece.onSelected(false);
    piece.select();
    ASSERT_EQ(selected.count, 2);
    EXPECT_EQ(selected.notes[0].placeable, &piece);
}

// --- Floor plan: squares and bounds --------------------------------------------------------

class FloorPlanTest : public ::testing::Test {
protected:
    // A contiguous plan over [0, w) x [0, h) at level 0.
    static void cover(Vrn::FloorPlan& plan, int w, int h)
    {
        plan.extendBounds({0.0f, 0.0f}, {float(w), float(h)}, 0);
    }
    static Piece* place(Piece& piece, sg::Vec2 position, sg::Size footprint, float angle = 0.0f)
    {
        piece.setPlacement(position, footprint, angle);
        return &piece;
    }

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
};

TEST_F(FloorPlanTest, AFreshPlanIsEmpty)
{
    Vrn::FloorPlan plan;
    EXPECT_TRUE(plan.getSquares().empty());
    EXPECT_FALSE(plan.canPlaceAt({0.0f, 0.0f}, {1.0f, 1.0f}, nullptr, false));
    EXPECT_TRUE(plan.canPlaceAt({0.0f, 0.0f}, {0.0f, 0.0f}, nullptr, false));  // no square to test
    EXPECT_FLOAT_EQ(plan.randomOpenPoint().x, 0.0f);
    const Vrn::JsonMap json = plan.toJson();
    EXPECT_DOUBLE_EQ(json.getDoubleOr("min_x", 0), 2147483648.0);
    EXPECT_DOUBLE_EQ(json.getDoubleOr("min_y", 0), 2147483648.0);
    EXPECT_DOUBLE_EQ(json.getDoubleOr("x", 0), -2147483648.0);
    EXPECT_DOUBLE_EQ(json.getDoubleOr("y", 0), -2147483648.0);
    EXPECT_TRUE(json.getBoolOr("contiguous", false));
}

TEST_F(FloorPlanTest, ReadJsonOfAContiguousPlanCreatesTheSquaresOfItsBounds)
{
    Vrn::FloorPlan plan;
    plan.readJson(Vrn::JsonMap(R"({"min_x":0,"min_y":0,"x":3,"y":2})"), 0);
    EXPECT_EQ(plan.getSquares().size(), 6u);
    EXPECT_TRUE(plan.hasSquare(2, 1));
    EXPECT_FALSE(plan.hasSquare(3, 0));
    // Keys run by x, then by y.
    std::vector<std::pair<float, float>> keys;
    for (const auto& [key, square] : plan.getSquares()) keys.emplace_back(key.x, key.y);
    EXPECT_EQ(keys.front(), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(keys[1], std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(keys.back(), std::make_pair(2.0f, 1.0f));

    std::ostringstream out;
    plan.describe(out);
    EXPECT_EQ(out.str(), "MinMapBounds: (0,0) - MaxMapBounds: (3,2)");
}

TEST_F(FloorPlanTest, NonContiguousPlans)
{
    Vrn::FloorPlan plan(false);
    plan.addSquares(0, 0, 2, 2, 0);
    plan.addSquares(5, 0, 1, 3, 2);
    EXPECT_EQ(plan.getSquares().size(), 7u);
    EXPECT_FALSE(plan.hasSquare(3, 0));
    EXPECT_FLOAT_EQ(plan.getMinCorner().x, 0.0f);
    EXPECT_FLOAT_EQ(plan.getMaxCorner().x, 6.0f);
    EXPECT_FLOAT_EQ(plan.getMaxCorner().y, 3.0f);
    EXPECT_EQ(plan.findSquare(5, 2)->unlockLevel, 2);

    Piece piece;
    ASSERT_TRUE(plan.occupy(place(piece, {0.0f, 0.0f}, {1.0f, 1.0f})));
    plan.readJson(Vrn::JsonMap(R"({"min_x":-5,"x":20})"), 0);  // no "contiguous": only the occupants go
    EXPECT_FALSE(plan.isContiguous());
    EXPECT_EQ(plan.getSquares().size(), 7u);
    EXPECT_EQ(plan.getOccupant(0, 0), nullptr);

    plan.readJson(Vrn::JsonMap(R"({"contiguous":true,"min_x":0,"min_y":0,"x":6,"y":3})"), 1);
    EXPECT_TRUE(plan.isContiguous());
    EXPECT_EQ(plan.getSquares().size(), 18u);
    EXPECT_EQ(plan.findSquare(0, 0)->unlockLevel, 1);  // the whole bounds take the level

    Vrn::FloorPlan contiguous;
    contiguous.addSquares(0, 0, 2, 2, 0);
    EXPECT_TRUE(contiguous.getSquares().empty());
}

// --- Floor plan: placement ------------------------------------------------------------------

TEST_F(FloorPlanTest, PlacementCases)
{
    // Squares (0..3, 0..1) at level 0 and (4, 0..1) at level 5, plus (5, 0) that never unlocks.
    struct Case {
        const char* name;
        float x;
        float w;
        double playerLevel;  // below 0: no current player
        bool ignoreTileCheck;
        bool occupiedByOther;
        bool otherSacrifices;
        bool expected;
    };
    const Case cases[] = {
        {"free", 0, 2, 0, false, false, false, true},
        {"missing square", 6, 1, 0, false, false, false, false},
        {"occupied", 0, 2, 0, false, true, false, false},
        {"locked below the level", 4, 1, 4.9, false, false, false, false},
        {"unlocked at the level", 4, 1, 5, false, false, false, true},
        {"no player: level 0 only", 4, 1, -1, false, false, false, false},
        {"never unlocks", 5, 1, 99, false, false, false, false},
        {"ignore passes occupied", 0, 2, 0, true, true, false, true},
        {"ignore passes missing", 6, 1, 0, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vrn::FloorPlan plan(false);
        plan.addSquares(0, 0, 4, 2, 0);
        plan.addSquares(4, 0, 1, 2, 5);
        plan.addSquares(5, 0, 1, 1, -1);
        auto player = std::make_shared<DecoTest::LevelPlayer>();
        player->setLevel(c.playerLevel);
        Vrn::Player::setCurrentPlayer(c.playerLevel < 0 ? nullptr : player);

        Piece other("other");
        other.setSacrificeFloorPlan(c.otherSacrifices);
        if (c.occupiedByOther) ASSERT_TRUE(plan.occupy(place(other, {1.0f, 0.0f}, {1.0f, 1.0f})));
        Piece piece;
        piece.setIgnoreTileCheck(c.ignoreTileCheck);
        place(piece, {c.x, 0.0f}, {c.w, 1.0f});
        EXPECT_EQ(plan.canPlaceAt(piece.getPosition(), piece.getRotatedFootprint(), &piece, false), c.expected);
        EXPECT_EQ(plan.occupy(&piece), c.expected);
        Vrn::Player::setCurrentPlayer(nullptr);
    }
}

TEST_F(FloorPlanTest, OwnSquaresIgnoreFlagsAndSacrifices)
{
    Vrn::FloorPlan plan;
    cover(plan, 6, 2);
    Piece piece("piece"), keeper("keeper"), victim("victim");
    ASSERT_TRUE(plan.occupy(place(piece, {0.0f, 0.0f}, {2.0f, 1.0f})));
    EXPECT_TRUE(plan.occupy(&piece));  // its own squares do not block it
    EXPECT_TRUE(plan.isFullyOccupiedBy(&piece));

    victim.setSacrificeFloorPlan(true);
    ASSERT_TRUE(plan.occupy(place(keeper, {2.0f, 0.0f}, {1.0f, 1.0f})));
    ASSERT_TRUE(plan.occupy(place(victim, {3.0f, 0.0f}, {1.0f, 1.0f})));

    Piece road("road");
    road.setIgnoreTileCheck(true);
    ASSERT_TRUE(plan.occupy(place(road, {1.0f, 0.0f}, {4.0f, 2.0f})));
    EXPECT_EQ(plan.getOccupant(1, 0), &piece);   // kept
    EXPECT_EQ(plan.getOccupant(2, 0), &keeper);  // kept
    EXPECT_EQ(plan.getOccupant(3, 0), &road);    // sacrificed
    EXPECT_EQ(plan.getOccupant(4, 0), &road);
    EXPECT_EQ(plan.getOccupant(1, 1), &road);
    EXPECT_TRUE(plan.isFullyOccupiedBy(&road));  // the flag answers at once

    // The temporary flag skips the test and takes only what the permanent one would.
    Piece squatter("squatter");
    squatter.setTempIgnoreTileCheck(true);
    ASSERT_TRUE(plan.occupy(place(squatter, {5.0f, 0.0f}, {2.0f, 1.0f})));
    EXPECT_EQ(plan.getOccupant(5, 0), &squatter);
}

TEST_F(FloorPlanTest, GridReleaseAndOccupancyQueries)
{
    Vrn::FloorPlan plan;
    cover(plan, 4, 4);
    Piece piece, other("other");
    ASSERT_TRUE(plan.occupy(place(other, {3.0f, 0.0f}, {1.0f, 1.0f})));
    ASSERT_TRUE(plan.occupy(place(piece, {0.0f, 0.0f}, {2.0f, 3.0f}, 90.0f)));  // 3 x 2 on the plan
    EXPECT_EQ(plan.getOccupant(2, 1), &piece);
    EXPECT_EQ(plan.getOccupant(0, 2), nullptr);
    EXPECT_TRUE(plan.isFullyOccupiedBy(&piece));

    const auto own = piece.footprintTiles(plan, piece);
    EXPECT_EQ(own, (std::vector<std::vector<bool>>(3, std::vector<bool>{true, true})));
    // The entity's position is rounded: (1.6, -0.4) stands for (2, 0).
    Piece preview("other");
    const auto rounded = other.footprintTiles(plan, *place(preview, {1.6f, -0.4f}, {2.0f, 1.0f}));
    EXPECT_EQ(rounded, (std::vector<std::vector<bool>>{{false}, {true}}));
    // The grid itself floors: (1.6, -0.4) covers the missing row -1.
    EXPECT_EQ(plan.freeSquaresGrid({1.6f, -0.4f}, {2.0f, 1.0f}, &other),
              (std::vector<std::vector<bool>>{{false}, {false}}));

    EXPECT_TRUE(plan.release(&piece, {0.0f, 0.0f}, {2.0f, 3.0f}, 90.0f));
    EXPECT_EQ(plan.getOccupant(2, 1), nullptr);
    EXPECT_FALSE(plan.release(&piece, {0.0f, 0.0f}, {2.0f, 3.0f}, 90.0f));
    EXPECT_FALSE(plan.isFullyOccupiedBy(&piece));
}

TEST_F(FloorPlanTest, BlockedSquaresWarnOnlyWhenAsked)
{
    Vrn::FloorPlan plan(false);
    plan.addSquares(0, 0, 1, 1, 3);
    Piece other("other"), piece("piece");
    other.setTempIgnoreTileCheck(true);
    ASSERT_TRUE(plan.occupy(place(other, {0.0f, 0.0f}, {1.0f, 1.0f})));
    place(piece, {0.0f, 0.0f}, {1.0f, 1.0f});
    log.clear();
    EXPECT_FALSE(plan.canPlaceAt(piece.getPosition(), piece.getFootprint(), &piece, false));
    EXPECT_FALSE(log.contains("WARNING"));
    EXPECT_FALSE(plan.occupy(&piece));
    EXPECT_TRUE(log.contains("[deco/FloorPlan]"));
    EXPECT_TRUE(log.contains("WARNING: FloorPlanGridSquare is locked!"));
    EXPECT_TRUE(log.contains("WARNING: FloorPlanGridSquare for piece is occupied by another placeable! other at "
                             "(0.000000,0.000000) - (1.000000,1.000000)"));
}

// --- Floor plan: the save document ---------------------------------------------------------

TEST_F(FloorPlanTest, SaveAndLoadRoundTrip)
{
    Vrn::FloorPlan plan;
    plan.extendBounds({-3.5f, 2.0f}, {10.9f, 12.0f}, 0);
    KestrinMessages::FloorPlan msg;
    plan.saveValues(&msg);
    EXPECT_EQ(msg.min_x(), -3);  // truncated toward zero
    EXPECT_EQ(msg.x(), 10);
    EXPECT_TRUE(msg.has_contiguous() && msg.contiguous());

    Vrn::FloorPlan loaded(false);
    loaded.loadValues(msg, 2);
    EXPECT_TRUE(loaded.isContiguous());
    EXPECT_EQ(loaded.getSquares().size(), 13u * 10u);
    EXPECT_EQ(loaded.findSquare(-3, 2)->unlockLevel, 2);
    KestrinMessages::FloorPlan again;
    loaded.saveValues(&again);
    EXPECT_EQ(again.SerializeAsString(), msg.SerializeAsString());

    // A non-contiguous plan ignores a message that is not contiguous.
    Vrn::FloorPlan gaps(false);
    gaps.addSquares(0, 0, 1, 1, 0);
    KestrinMessages::FloorPlan flat;
    flat.set_x(50);
    gaps.loadValues(flat, 0);
    EXPECT_EQ(gaps.getSquares().size(), 1u);

    // A fresh plan saves its empty bounds without overflow.
    KestrinMessages::FloorPlan fresh;
    Vrn::FloorPlan().saveValues(&fresh);
    EXPECT_EQ(fresh.x(), INT32_MIN);
}

// --- Floor plan: walk graph and obstacles --------------------------------------------------

TEST_F(FloorPlanTest, WalkGraphAndObstacles)
{
    Vrn::FloorPlan plan;
    cover(plan, 6, 6);
    Piece block("block");
    ASSERT_TRUE(plan.occupy(place(block, {1.0f, 1.0f}, {2.0f, 2.0f})));

    std::vector<sg::Vec2> out;
    plan.getWalkableNeighbours(out, 2.0f, 2.0f);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(plan.isVertexInsideObstacle({2.0f, 2.0f}));
    plan.getWalkableNeighbours(out, 1.0f, 1.0f);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_FLOAT_EQ(out[0].y, 0.0f);  // (x, y - 1) first
    EXPECT_FLOAT_EQ(out[1].y, 2.0f);
    EXPECT_FLOAT_EQ(out[2].x, 0.0f);
    EXPECT_FLOAT_EQ(out[3].x, 2.0f);
    EXPECT_FALSE(plan.isVertexInsideObstacle({1.0f, 1.0f}));

    out.clear();
    block.setTraversalCost(5.0f);
    plan.getWalkableNeighbours(out, 2.0f, 2.0f);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_FALSE(plan.isVertexInsideObstacle({2.0f, 2.0f}));

    EXPECT_EQ(plan.firstObstacleOnSegment({0.0f, 2.0f}, {5.0f, 2.0f}), &block);  // along a grid line
    EXPECT_EQ(plan.firstObstacleOnSegment({0.5f, 0.5f}, {4.5f, 3.5f}), &block);  // across the grid
    EXPECT_EQ(plan.firstObstacleOnSegment({0.0f, 5.0f}, {5.0f, 5.0f}), nullptr);
    EXPECT_EQ(plan.firstObstacleOnSegment({0.0f, 0.0f}, {0.0f, 0.0f}), nullptr);
    block.setTraversalCost(1.0f);
    EXPECT_EQ(plan.firstObstacleOnSegment({0.0f, 2.0f}, {5.0f, 2.0f}), nullptr);

    // Two ungrouped placeables count as one obstacle; different groups do not.
    Piece a("a"), b("b");
    ASSERT_TRUE(plan.occupy(place(a, {4.0f, 4.0f}, {1.0f, 1.0f})));
    ASSERT_TRUE(plan.occupy(place(b, {5.0f, 4.0f}, {1.0f, 1.0f})));
    EXPECT_EQ(plan.sameObstacleAt({4.5f, 4.5f}, {5.5f, 4.5f}), &a);
    b.setObstacleGroup(2);
    EXPECT_EQ(plan.sameObstacleAt({4.5f, 4.5f}, {5.5f, 4.5f}), nullptr);
    EXPECT_EQ(plan.sameObstacleAt({0.5f, 0.5f}, {4.5f, 4.5f}), nullptr);
}

TEST_F(FloorPlanTest, NextGridCrossingAndRandomOpenPoint)
{
    const sg::Vec2 c = Vrn::FloorPlan::nextGridCrossing({0.5f, 0.5f}, {2.0f, 1.0f});
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    EXPECT_FLOAT_EQ(c.y, 0.75f);
    const sg::Vec2 r = Vrn::FloorPlan::nextGridCrossing({0.5f, 0.5f}, {-1.0f, -3.0f});
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_NEAR(r.x, 0.5f - 0.5f / 3.0f, 1e-6);

    Vrn::FloorPlan open;
    cover(open, 2, 2);
    const sg::Vec2 start = open.randomOpenPoint();  // a free square's corner
    EXPECT_TRUE(open.hasSquareAt(start));

    // A walk out of a covered plan ends within its bounds.
    Vrn::FloorPlan plan;
    cover(plan, 3, 3);
    Piece block("block");
    ASSERT_TRUE(plan.occupy(place(block, {0.0f, 0.0f}, {3.0f, 3.0f})));
    for (int i = 0; i < 20; ++i) {
        const sg::Vec2 p = plan.randomOpenPoint();
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 3.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 3.0f);
    }
}

}  // namespace
