// Heroes walking on a campus with roads. The idle wander walks the hero, frame by frame, over a
// route that keeps to the road; a placeable dropped across the rest of the route makes the walk
// re-plan from where the hero stands, and taking it away leaves the walk graph as it was. A walk
// asked of the actor goes through the campus's coordinator the same way and ends with the turn
// to its facing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CampusWalks.h"
#include "CharacterSequenceRunner.h"
#include "SequenceStage.h"
#include "TravelBehavior.h"
#include "WalkStage.h"
#include "ZOPlaceable.h"
#include "common/Random.h"

namespace ActorsTest {
namespace {

using Vrn::ZOGraph;

class CampusWalksTest : public SequenceStage {
protected:
    void SetUp() override
    {
        SequenceStage::SetUp();
        // Every draw takes its first choice: the wander goes to the nearest road tile in the
        // lowest row.
        Vrn::setRandomSource([] { return 0u; });
        placeables(R"({"lane": {"id": "lane", "class": "Road", "footprint": [1, 1]},
                       "kiosk": {"id": "kiosk", "class": "Decoration", "footprint": [1, 1]}})");
        // A road up column 2 that turns into tile (1, 1); the hero stands on the ground beside it.
        for (int y = 1; y <= 5; ++y) lanes.push_back(place("lane", 2, float(y)));
        place("lane", 1, 1);
        walker = hero("walker", "tall");
        walker->setSpace(&campus);
        walker->setPosition(sg::Vec2(1.5f, 5.5f));
        listener = std::make_unique<ActorListener>(*walker);
        campus.addPlaceableListener(listener.get());
    }
    void TearDown() override
    {
        Vrn::ZOActor::setCampusWalks(nullptr);
        campus.removePlaceableListener(listener.get());
        walker->setSpace(nullptr);
        Vrn::setRandomSource({});
        SequenceStage::TearDown();
    }

    Vrn::ZOPlaceable* place(const std::string& id, float x, float y)
    {
        Vrn::ZOPlaceable* p = placeable(id).release();
        p->setCampus(&campus);
        p->setPosition(sg::Vec2(x, y));
        campus.addPlaceable(p);
        return p;
    }
    const ZOGraph::Cell& cell(const sg::Vec2& point)
    {
        const ZOGraph& graph = campus.pathfinder().graph();
        return graph.cells()[std::size_t(std::floor(point.y)) * graph.width() + std::size_t(std::floor(point.x))];
    }
    std::vector<int> cellKinds()
    {
        std::vector<int> kinds;
        for (const ZOGraph::Cell& c : campus.pathfinder().graph().cells()) kinds.push_back(int(c.kind) * 1000 + int(c.weight * 10));
        return kinds;
    }
    // Whether a leg of the route passes through the tile.
    static bool crosses(const std::vector<sg::Vec2>& route, int tx, int ty)
    {
        for (std::size_t i = 1; i < route.size(); ++i)
            for (int s = 0; s <= 100; ++s) {
                const sg::Vec2 p = route[i - 1] + (route[i] - route[i - 1]) * (float(s) / 100.0f);
                if (int(std::floor(p.x)) == tx && int(std::floor(p.y)) == ty) return true;
            }
        return false;
    }
    Vrn::TravelBehavior* travel() { return dynamic_cast<Vrn::TravelBehavior*>(walker->getCurrentBehavior().get()); }

    WalkCampus campus{8, 8};
    std::vector<Vrn::ZOPlaceable*> lanes;
    std::unique_ptr<TimedCharacter> walker;
    std::unique_ptr<ActorListener> listener;
};

TEST_F(CampusWalksTest, TheIdleWanderKeepsToTheRoadReplansAroundANewPlaceableAndArrives)
{
    auto runner = std::make_shared<Vrn::CharacterSequenceRunner>(
        sequence(R"({"sequenceId": "wander", "data": {"startNode": "w", "nodes": [
            {"type": "Walk", "nodeId": "w", "edges": [{"destinationId": "w"}]}]}})"),
        walker.get(), nullptr, false, 2, std::vector<Vrn::Character*>(), nullptr);
    runner->startDownload();
    walker->pushSequence(runner);

    // The straight line down column 1 crosses ground; the planned route goes by the road.
    Vrn::TravelBehavior* walk = travel();
    ASSERT_NE(walk, nullptr);
    // The road tile nearest in the lowest row; the spot within it is the road manager's draw.
    const sg::Vec2 target = walker->getDestination();
    EXPECT_EQ(std::floor(target.x), 1.0f);
    EXPECT_EQ(std::floor(target.y), 1.0f);
    const std::vector<sg::Vec2> planned = walk->path();
    ASSERT_GT(planned.size(), 2u);
    for (std::size_t i = 1; i + 1 < planned.size(); ++i)
        EXPECT_EQ(cell(planned[i]).kind, ZOGraph::Road) << "corner " << i << " at " << planned[i].x << "," << planned[i].y;
    EXPECT_TRUE(crosses(planned, 2, 3));
    EXPECT_FALSE(crosses(planned, 1, 3));

    // Root motion carries the hero, frame by frame, onto the road.
    const sg::Vec2 start = walker->getPosition();
    for (int i = 0; i < 12; ++i) frame(*walker, 0.1, {0.0f, 0.25f});
    const sg::Vec2 there = walker->getPosition();
    EXPECT_GT(std::hypot(there.x - start.x, there.y - start.y), 1.5f);
    ASSERT_EQ(travel(), walk) << "still walking";
    ASSERT_GT(there.y, 3.0f) << "not yet past the kiosk's tile";
    for (const sg::Vec2& corner : planned)
        ASSERT_GT(std::hypot(there.x - corner.x, there.y - corner.y), 0.1f) << "between two corners of the route";

    // A kiosk takes the place of the road tile ahead: the walk plans again from where the hero
    // stands.
    campus.removePlaceable(lanes[1]);
    const std::vector<int> before = cellKinds();
    Vrn::ZOPlaceable* kiosk = place("kiosk", 2, 2);
    ASSERT_EQ(cell(sg::Vec2(2.5f, 2.5f)).kind, ZOGraph::Obstacle);
    ASSERT_EQ(travel(), walk);
    const std::vector<sg::Vec2> replanned = walk->path();
    ASSERT_FALSE(replanned.empty());
    EXPECT_NEAR(replanned.front().x, there.x, 1e-4f);
    EXPECT_NEAR(replanned.front().y, there.y, 1e-4f);
    EXPECT_NEAR(replanned.back().x, target.x, 1e-4f);
    EXPECT_NEAR(replanned.back().y, target.y, 1e-4f);
    EXPECT_FALSE(crosses(replanned, 2, 2)) << "the new route goes round the kiosk";

    // Taking the kiosk away leaves the graph as it was before it came.
    campus.removePlaceable(kiosk);
    EXPECT_EQ(cellKinds(), before);

    // The hero walks on and arrives on its target; at once the wander picks its next one.
    const auto onTheWay = [&] {
        const sg::Vec2 d = walker->getDestination();
        return d.x == target.x && d.y == target.y;
    };
    int frames = 0;
    while (onTheWay() && frames < 400) {
        frame(*walker, 0.1, {0.0f, 0.25f});
        ++frames;
    }
    EXPECT_LT(frames, 400);
    EXPECT_NEAR(walker->getPosition().x, target.x, 1e-4f);
    EXPECT_NEAR(walker->getPosition().y, target.y, 1e-4f);
    EXPECT_NE(travel(), nullptr) << "the next wander";
}

TEST_F(CampusWalksTest, AWalkAskedOfTheActorFollowsThePlannedRouteFrameByFrameAndTurnsOnArrival)
{
    Vrn::ZOActor::setCampusWalks(&Vrn::CampusWalks::instance());
    walker->setIdleSequence(walker->makeSimpleAnimationSequence("idle_t", false, 1));

    walker->moveTo(1.9f, 1.2f);
    EXPECT_FLOAT_EQ(walker->getDestination().x, 1.5f) << "the tile's centre is claimed";
    EXPECT_FLOAT_EQ(walker->getDestination().y, 1.5f);
    EXPECT_FLOAT_EQ(walker->getPosition().y, 5.5f) << "no arrival at once";
    Vrn::TravelBehavior* walk = travel();
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getName(), "walk_t");
    EXPECT_TRUE(crosses(walk->path(), 2, 3)) << "by the road";

    int frames = 0;
    while (walker->sequenceStack().size() > 1 && frames < 400) {
        frame(*walker, 0.1, {0.0f, 0.25f});
        ++frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 400);
    EXPECT_NEAR(walker->getPosition().x, 1.5f, 1e-4f);
    EXPECT_NEAR(walker->getPosition().y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(walker->getFacing().x, -1.0f) << "the walk's end turns the hero";
    EXPECT_FLOAT_EQ(walker->getFacing().y, 1.0f);

    // Off the campus a walk is refused and nothing is queued.
    const char* const refused = "%s of actor %s: the actor is on no campus";
    const int before = reports(refused);
    walker->setSpace(nullptr);
    walker->moveTo(5.0f, 5.0f);
    walker->walkToRoad();
    EXPECT_EQ(reports(refused), before + 2);
    EXPECT_EQ(walker->sequenceStack().size(), 1u);
}

}  // namespace
}  // namespace ActorsTest
