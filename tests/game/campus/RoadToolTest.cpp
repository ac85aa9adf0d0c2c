// Roads on the campus: the road tool lays and lifts roads and keeps their neighbours' flags, and
// connecting the roads fills every road's flags.

#include <memory>
#include <string>
#include <vector>

#include "DialogNotes.h"
#include "RoadFixture.h"
#include "deco/Entity.h"
#include "deco/FloorPlan.h"

namespace CampusTest {
namespace {

using Vrn::Road;

class RoadToolTest : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        loadRoads();
        campus = std::make_unique<TestCampus>();
        campus->getFloorPlan()->addSquares(0, 0, 10, 10, 0);
    }

    void TearDown() override
    {
        campus.reset();
        RoadFixture::TearDown();
    }

    Road* roadAt(int x, int y) const { return dynamic_cast<Road*>(campus->getFloorPlan()->getOccupant(x, y)); }

    // A placeable of the id stood at the tile without the road tool.
    Vrn::ZOPlaceable* stand(const std::string& id, int x, int y)
    {
        Vrn::ZOPlaceable* placeable = make(id).release();
        placeable->setPosition(sg::Vec2(float(x), float(y)));
        placeable->setCampus(campus.get());
        campus->addPlaceable(placeable);
        return placeable;
    }

    std::unique_ptr<TestCampus> campus;
};

TEST_F(RoadToolTest, LayingAndLiftingRoadsKeepsTheFlagsOfBothSides)
{
    ASSERT_TRUE(campus->toggleRoadAt(false, 3.5f, 3.5f));
    Road* centre = roadAt(3, 3);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getPosition(), sg::Vec2(3, 3));
    EXPECT_EQ(centre->neighbours(), flags({}));

    ASSERT_TRUE(campus->toggleRoadAt(false, 3.2f, 2.7f));  // above
    ASSERT_TRUE(campus->toggleRoadAt(false, 4.9f, 4.1f));  // below right
    ASSERT_TRUE(campus->toggleRoadAt(false, 2.0f, 3.0f));  // left
    EXPECT_EQ(centre->neighbours(), flags({Road::Above, Road::BelowRight, Road::Left}));
    EXPECT_EQ(roadAt(3, 2)->neighbours(), flags({Road::Below, Road::BelowLeft}));
    EXPECT_EQ(roadAt(4, 4)->neighbours(), flags({Road::AboveLeft}));
    EXPECT_EQ(roadAt(2, 3)->neighbours(), flags({Road::Right, Road::AboveRight}));

    // Lifting one clears the flags pointing back at it, each neighbour announcing its change.
    NoteLog log;
    std::vector<const Vrn::Entity*> updated;
    log.follow<Vrn::ImageChanged>("updated", [&](const Vrn::ImageChanged& note) { updated.push_back(note.entity); });
    ASSERT_TRUE(campus->toggleRoadAt(false, 3.5f, 3.5f));
    EXPECT_EQ(roadAt(3, 3), nullptr);
    EXPECT_EQ(roadAt(3, 2)->neighbours(), flags({Road::BelowLeft}));
    EXPECT_EQ(roadAt(4, 4)->neighbours(), flags({}));
    EXPECT_EQ(roadAt(2, 3)->neighbours(), flags({Road::AboveRight}));
    EXPECT_EQ(updated, (std::vector<const Vrn::Entity*>{roadAt(3, 2), roadAt(2, 3), roadAt(4, 4)}));
}

TEST_F(RoadToolTest, RefusedTilesAnswerAndAnnounceAsTheToolExpects)
{
    campus->getFloorPlan()->addSquares(20, 20, 1, 1, -1);  // a locked square
    stand("bench", 5, 5);
    stand("road", 6, 6);
    stand("fixedroad", 7, 7);

    const struct {
        const char* name;
        bool placeOnly;
        float x, y;
        bool handled;
        std::vector<std::string> notes;
    } cases[] = {
        {"no square", false, 12.5f, 1.5f, false, {}},
        {"a locked square", false, 20.5f, 20.5f, true, {"invalid"}},
        {"a bench", false, 5.5f, 5.5f, false, {"invalid"}},
        {"a road while only placing", true, 6.5f, 6.5f, false, {"invalid"}},
        {"a road that may not move", false, 7.5f, 7.5f, false, {"invalid", "cantEditQuadPaths"}},
    };
    for (const auto& c : cases) {
        NoteLog log;
        std::vector<sg::Vec2> refused;
        log.follow<Vrn::InvalidRoadPlaced>("invalid", [&](const Vrn::InvalidRoadPlaced& note) { refused.push_back(note.position); });
        log.follow<Vrn::ShowHUDDialogueNote>("hud", [&](const Vrn::ShowHUDDialogueNote& note) { log.names.back() = note.dialogueId; });
        const std::size_t placeables = campus->getPlaceables().size();
        EXPECT_EQ(campus->toggleRoadAt(c.placeOnly, c.x, c.y), c.handled) << c.name;
        EXPECT_EQ(log.names, c.notes) << c.name;
        if (!refused.empty()) EXPECT_EQ(refused.front(), sg::Vec2(float(int(c.x)), float(int(c.y)))) << c.name;
        EXPECT_EQ(campus->getPlaceables().size(), placeables) << c.name;
    }
}

TEST_F(RoadToolTest, ConnectingFillsEveryRoadFromRoadsAlone)
{
    Vrn::ZOPlaceable* west = stand("road", 1, 1);
    Vrn::ZOPlaceable* east = stand("lane", 2, 1);
    Vrn::ZOPlaceable* south = stand("road", 1, 2);
    stand("path", 1, 0);  // road-like, but no road: it never sets a flag
    for (Vrn::ZOPlaceable* road : {west, east, south}) EXPECT_EQ(static_cast<Road*>(road)->neighbours(), flags({}));

    campus->connectRoads();
    EXPECT_EQ(static_cast<Road*>(west)->neighbours(), flags({Road::Right, Road::Below}));
    EXPECT_EQ(static_cast<Road*>(east)->neighbours(), flags({Road::Left, Road::BelowLeft}));
    EXPECT_EQ(static_cast<Road*>(south)->neighbours(), flags({Road::Above, Road::AboveRight}));

    // A road laid beside the path sets no flag on it and takes none from it.
    ASSERT_TRUE(campus->toggleRoadAt(false, 2.5f, 0.5f));
    EXPECT_EQ(roadAt(2, 0)->neighbours(), flags({Road::Below, Road::BelowLeft}));
}

}  // namespace
}  // namespace CampusTest
