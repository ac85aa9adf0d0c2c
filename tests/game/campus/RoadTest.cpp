// Roads: the neighbour mask, the tile model it picks, the far-corner snapping and the notes.

#include <memory>
#include <string>
#include <vector>

#include "RoadFixture.h"
#include "deco/Entity.h"

namespace CampusTest {
namespace {

using Vrn::Road;

// "m0" to "m255", one object per mask.
std::string fullTileMapping()
{
    std::string tiles = "[";
    for (int i = 0; i < 256; ++i) tiles += (i ? ", " : "") + std::string(R"({"modelId": "m)") + std::to_string(i) + "\"}";
    return tiles + "]";
}

class RoadTest : public RoadFixture {};

TEST_F(RoadTest, TheFactoryMakesRoadsThatAreFloorDecalsUntilTheRecordSays)
{
    loadRoads();
    EXPECT_TRUE(Road().isFloorDecal());
    const auto road = makeRoad("road");
    ASSERT_NE(road, nullptr);
    EXPECT_FALSE(road->isFloorDecal());  // the record has no "isFloorDecal"
    EXPECT_TRUE(makeRoad("lane")->isFloorDecal());
    EXPECT_EQ(road->neighbourMask(), 0);
}

TEST_F(RoadTest, TheMaskPacksTheFlagsOnceRoundTheTile)
{
    const struct {
        std::initializer_list<int> flags;
        int mask;
    } cases[] = {
        {{}, 0},
        {{Road::AboveLeft}, 1},
        {{Road::Left}, 2},
        {{Road::BelowLeft}, 4},
        {{Road::Below}, 8},
        {{Road::BelowRight}, 16},
        {{Road::Right}, 32},
        {{Road::AboveRight}, 64},
        {{Road::Above}, -128},
        {{Road::Left, Road::Right}, 34},
        {{Road::Above, Road::Below}, -120},
        {{0, 1, 2, 3, 4, 5, 6, 7}, -1},
    };
    Road road;
    for (const auto& c : cases) {
        road.setNeighbours(flags(c.flags));
        EXPECT_EQ(road.neighbourMask(), c.mask) << "expected " << c.mask;
    }
}

TEST_F(RoadTest, TheModelIsTheTileMappingEntryOfTheCurrentMask)
{
    loadRoads(fullTileMapping());
    const auto road = makeRoad("road");
    const struct {
        std::initializer_list<int> flags;
        const char* model;
    } cases[] = {
        {{}, "m0"},
        {{Road::AboveLeft}, "m1"},
        {{Road::Left, Road::Right}, "m34"},
        {{Road::Above}, "m128"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, "m255"},
    };
    for (const auto& c : cases) {
        road->setNeighbours(flags(c.flags));
        EXPECT_EQ(road->getModelName(), c.model);
    }

    // Without tile mapping the record's model stands whatever the flags.
    const auto lane = makeRoad("lane");
    lane->setNeighbours(flags({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(lane->getModelName(), "lane_model");
}

TEST_F(RoadTest, ElementsThatAreNotObjectsDoNotCountAndAMissingEntryIsFatal)
{
    loadRoads(R"([{"modelId": "lone"}, 7, "x", {"modelId": "corner"}])");
    const auto road = makeRoad("road");
    road->setNeighbour(Road::AboveLeft, true);
    EXPECT_EQ(road->getModelName(), "corner");

    road->setNeighbours(flags({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(failure([&] { road->getModelName(); }), "Requesting road tile modelId with invalid neighbor mask -1.");
    road->setNeighbours(flags({Road::Left}));
    EXPECT_EQ(failure([&] { road->getModelName(); }), "Requesting road tile modelId with invalid neighbor mask 2.");
}

TEST_F(RoadTest, PlacingTheFarCornerSnapsToTheFootprintGridTowardZero)
{
    loadRoads();
    const struct {
        const char* id;
        float x, y;
        sg::Vec2 position;
    } cases[] = {
        {"road", 3.7f, 5.2f, {3, 5}},
        {"plaza", 3.7f, 5.2f, {2, 4}},
        {"road", -0.5f, 0.5f, {0, 0}},
        {"plaza", 4.0f, 1.9f, {4, 0}},
        {"road", -1.5f, -2.5f, {-1, -2}},
    };
    for (const auto& c : cases) {
        const auto road = makeRoad(c.id);
        road->placeFarCornerAt(c.x, c.y);
        EXPECT_EQ(road->getPosition(), c.position) << c.id << " at " << c.x << ", " << c.y;
        // The tiled entity's own far-corner placement snaps the same way.
        road->setFarCorner(sg::Vec2(c.x, c.y));
        EXPECT_EQ(road->getPosition(), c.position) << c.id << " at " << c.x << ", " << c.y;
    }
}

TEST_F(RoadTest, EverySetterPostsTheUpdatedNoteEvenWithoutAChange)
{
    Road road;
    NoteLog log;
    std::vector<const Vrn::Entity*> entities;
    log.follow<Vrn::ImageChanged>("updated", [&](const Vrn::ImageChanged& note) { entities.push_back(note.entity); });

    road.setNeighbour(Road::Right, true);
    road.setNeighbour(Road::Right, true);
    road.setNeighbours(flags({Road::Right}));
    EXPECT_EQ(entities, (std::vector<const Vrn::Entity*>{&road, &road, &road}));
    EXPECT_EQ(road.neighbourMask(), 32);
}

}  // namespace
}  // namespace CampusTest
