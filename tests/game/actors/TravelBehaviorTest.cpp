// Walking a route on a campus: one straight move per leg, root motion to the running leg, the
// path view note, re-planning from where the actor stands when a placeable blocks the rest of the
// route, the straight line when nothing routes, and the follower's flocking behaviour.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActorsFixture.h"
#include "FlockingBehavior.h"
#include "StraightMoveBehavior.h"
#include "TravelBehavior.h"
#include "WalkStage.h"
#include "ZOPlaceable.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "deco/ai/BehaviorSequence.h"

namespace ActorsTest {
namespace {

using Vrn::TravelBehavior;
using Route = TravelBehavior::Route;

class TravelTest : public ActorsFixture {
protected:
    void SetUp() override
    {
        placeables(R"({"block": {"id": "block", "class": "Decoration", "footprint": [3, 3]},
                       "lamp": {"id": "lamp", "class": "Decoration", "footprint": [1, 1]}})");
        campus.addPlaceableListener(&listener);
    }
    void TearDown() override
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&notes);
        ActorsFixture::TearDown();
    }

    std::shared_ptr<TravelBehavior> travel(const Route& path, const std::string& name = "run")
    {
        auto behavior = std::make_shared<TravelBehavior>(0, name, actor.get(), "sprint", &campus, path, 0, 0);
        behavior->rebuild();
        actor->pushBehavior(behavior);
        return behavior;
    }

    // A placeable of the record at the tile, added to the campus (which owns it from then on).
    Vrn::ZOPlaceable* place(const std::string& id, float x, float y)
    {
        Vrn::ZOPlaceable* p = placeable(id).release();
        p->setCampus(&campus);
        p->setPosition(sg::Vec2(x, y));
        campus.addPlaceable(p);
        return p;
    }

    static std::vector<std::string> legNames(TravelBehavior& behavior)
    {
        std::vector<std::string> names;
        for (const auto& child : behavior.sequence().getChildren()) names.push_back(child->getName());
        return names;
    }
    static std::vector<sg::Vec3> legTargets(TravelBehavior& behavior)
    {
        std::vector<sg::Vec3> targets;
        for (const auto& child : behavior.sequence().getChildren())
            targets.push_back(static_cast<Vrn::StraightMoveBehavior&>(*child).target());
        return targets;
    }

    WalkCampus campus{12, 8};
    std::shared_ptr<Vrn::Actor3D> actor = idleActor({1.5f, 3.5f});
    ActorListener listener{*actor};
    Vrn::Lifetime notes;
};

TEST_F(TravelTest, OneWalkLegPerPointAwayFromThePreviousAndTheNoteOfTheNewBehaviour)
{
    std::vector<std::pair<Vrn::Campus*, TravelBehavior*>> posted;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::UpdatePathViz>(
        Vrn::LifetimeCallback<void(const Vrn::UpdatePathViz&)>(
            [&posted](Vrn::Lifetime&, const Vrn::UpdatePathViz& note) {
                posted.emplace_back(note.campus, note.behavior);
            },
            notes));

    // The actor's own point, one within 0.0001 of it, and a duplicate give no legs of their own.
    auto behavior = travel({{1.5f, 3.5f}, {1.50005f, 3.5f}, {4.5f, 3.5f}, {4.5f, 3.5f}, {4.5f, 6.5f}});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, &campus);
    EXPECT_EQ(posted[0].second, behavior.get());

    EXPECT_EQ(legNames(*behavior), (std::vector<std::string>{"walk", "walk"}));
    const std::vector<sg::Vec3> targets = legTargets(*behavior);
    EXPECT_EQ(targets[0].x, 4.5f);
    EXPECT_EQ(targets[0].z, 3.5f);
    EXPECT_EQ(targets[1].z, 6.5f);
    EXPECT_EQ(targets[1].y, 0.0f);
    // The actor shows the travel's own name for the whole walk.
    EXPECT_EQ(actor->getAnimationState(nullptr), "run");
    EXPECT_EQ(behavior->getPath().size(), 5u);
}

TEST_F(TravelTest, RootMotionWalksTheLegsInTurnAndTheWalkFinishesWithTheLast)
{
    auto behavior = travel({{1.5f, 3.5f}, {4.5f, 3.5f}, {4.5f, 6.5f}});
    // Six half-tile steps reach the corner exactly; the second leg takes over.
    for (int i = 0; i < 6; ++i) frame(*actor, 0.1, {0.0f, 0.5f});
    EXPECT_EQ(actor->getPosition().x, 4.5f);
    EXPECT_EQ(actor->getPosition().y, 3.5f);
    EXPECT_EQ(actor->getCurrentBehavior(), behavior);
    EXPECT_EQ(behavior->sequence().getBehavior(), behavior->sequence().getChildren()[1]);

    int frames = 0;
    while (actor->getCurrentBehavior() == behavior && frames < 50) {
        frame(*actor, 0.1, {0.0f, 0.5f});
        ++frames;
    }
    EXPECT_LT(frames, 50);
    EXPECT_EQ(actor->getPosition().x, 4.5f);
    EXPECT_EQ(actor->getPosition().y, 6.5f);
}

TEST_F(TravelTest, APathThatStaysOnTheActorFinishesAtTheFirstUpdate)
{
    auto behavior = travel({{1.5f, 3.5f}, {1.50009f, 3.5f}});
    EXPECT_TRUE(legNames(*behavior).empty());
    actor->passTime(0.1);
    EXPECT_EQ(actor->getCurrentBehavior()->getName(), "idle");
}

TEST_F(TravelTest, ABlockingPlaceableReplansFromWhereTheActorStandsAndOthersLeaveTheWalk)
{
    auto behavior = travel({{1.5f, 3.5f}, {10.5f, 3.5f}});
    for (int i = 0; i < 4; ++i) frame(*actor, 0.1, {0.0f, 0.5f});
    ASSERT_FLOAT_EQ(actor->getPosition().x, 3.5f);

    // Off the route: nothing changes.
    const std::shared_ptr<Vrn::Behavior> leg = behavior->sequence().getBehavior();
    Vrn::ZOPlaceable* lamp = place("lamp", 0.0f, 0.0f);
    EXPECT_EQ(behavior->path().size(), 2u);
    EXPECT_EQ(behavior->sequence().getBehavior(), leg);

    // Across the rest of the route: a new one from the actor's place to the same end, clear.
    Vrn::ZOPlaceable* block = place("block", 6.0f, 2.0f);
    const Route& path = behavior->path();
    ASSERT_GE(path.size(), 3u);
    EXPECT_FLOAT_EQ(path.front().x, 3.5f);
    EXPECT_FLOAT_EQ(path.front().y, 3.5f);
    EXPECT_EQ(path.back().x, 10.5f);
    EXPECT_EQ(path.back().y, 3.5f);
    EXPECT_FLOAT_EQ(behavior->startPoint().x, 3.5f);
    EXPECT_TRUE(campus.pathfinder().isPathValid(path));
    EXPECT_NE(behavior->sequence().getBehavior(), leg);

    // The walk goes round and arrives.
    int frames = 0;
    while (actor->getCurrentBehavior() == behavior && frames < 200) {
        frame(*actor, 0.1, {0.0f, 0.5f});
        ++frames;
    }
    EXPECT_EQ(actor->getPosition().x, 10.5f);
    EXPECT_EQ(actor->getPosition().y, 3.5f);

    // Taking the block away leaves the ground it stood on walkable again.
    ASSERT_NE(campus.pathfinder().markAt(7, 3).kind, Vrn::ZOGraph::Ground);
    campus.removePlaceable(block);
    EXPECT_EQ(campus.pathfinder().markAt(7, 3).kind, Vrn::ZOGraph::Ground);
    campus.removePlaceable(lamp);
}

TEST_F(TravelTest, AGoalNothingRoutesToBecomesTheStraightLineFromTheActor)
{
    // The goal lies beyond the campus's grid.
    auto behavior = travel({{1.5f, 3.5f}, {14.5f, 3.5f}});
    frame(*actor, 0.1, {0.0f, 0.5f});
    place("block", 6.0f, 2.0f);
    const Route& path = behavior->path();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_FLOAT_EQ(path[0].x, 2.0f);
    EXPECT_EQ(path[1].x, 14.5f);
    EXPECT_EQ(legNames(*behavior).size(), 1u);
}

TEST_F(TravelTest, EveryPlaceableNoticeRechecksTheRoute)
{
    // The route crosses a block that stood there first: each kind of notice re-plans it.
    Vrn::ZOPlaceable* block = place("block", 6.0f, 2.0f);
    const std::function<void(TravelBehavior&)> notices[] = {
        [&](TravelBehavior& t) { t.onPlaceableAdded(block); },
        [&](TravelBehavior& t) { t.onPlaceableMoved(block, sg::Vec2(0.0f, 0.0f), 0.0f); },
        [&](TravelBehavior& t) { t.onPlaceableRemoved(block); },
    };
    for (const auto& notice : notices) {
        TravelBehavior behavior(0, "run", actor.get(), "run", &campus, {{1.5f, 3.5f}, {10.5f, 3.5f}}, 0, 0);
        behavior.rebuild();
        ASSERT_EQ(behavior.path().size(), 2u);
        notice(behavior);
        EXPECT_GT(behavior.path().size(), 2u);
        EXPECT_TRUE(campus.pathfinder().isPathValid(behavior.path()));
    }
}

TEST_F(TravelTest, ARouteWithoutPointsHasNoDestinationAndWalksNowhere)
{
    auto behavior = travel({});
    place("lamp", 3.0f, 3.0f);
    EXPECT_TRUE(behavior->path().empty());
    actor->passTime(0.1);
    EXPECT_EQ(actor->getCurrentBehavior()->getName(), "idle");
    EXPECT_EQ(actor->getPosition().x, 1.5f);
}

TEST_F(TravelTest, OnlyACampusTakesATravel)
{
    Vrn::Space elsewhere(nullptr);
    for (Vrn::Space* space : {&elsewhere, static_cast<Vrn::Space*>(nullptr)}) {
        const std::string message = failure(
            [&] { TravelBehavior(0, "run", actor.get(), "run", space, {{1.5f, 3.5f}, {4.5f, 3.5f}}, 0, 0); });
        EXPECT_NE(message.find("needs a campus"), std::string::npos) << message;
    }
}

// Followers: moves only on request, each replacing the last, until released.
class FlockingTest : public TravelTest {
protected:
    std::shared_ptr<Vrn::FlockingBehavior> follower(const std::string& moveAnimation, const std::string& arrival)
    {
        auto behavior = std::make_shared<Vrn::FlockingBehavior>(0, "stroll", actor.get(), "stroll", moveAnimation,
                                                                arrival, &campus, 0, 0);
        actor->pushBehavior(behavior);
        return behavior;
    }
};

TEST_F(FlockingTest, UnreleasedItNeverEndsReleasedItEndsOnceNothingIsLeft)
{
    auto flock = follower("", "");
    for (int i = 0; i < 3; ++i) actor->passTime(0.1);
    EXPECT_EQ(actor->getCurrentBehavior(), flock);

    // A walk under way keeps it running after the release; it ends with the walk.
    flock->walkTo({3.5f, 3.5f});
    flock->release();
    frame(*actor, 0.1, {0.0f, 1.0f});
    EXPECT_EQ(actor->getCurrentBehavior(), flock);
    frame(*actor, 0.1, {0.0f, 1.5f});
    EXPECT_EQ(actor->getPosition().x, 3.5f);
    EXPECT_EQ(actor->getCurrentBehavior()->getName(), "idle");

    // Released with nothing queued: the next update ends it.
    auto idleFlock = follower("", "");
    idleFlock->release();
    actor->passTime(0.1);
    EXPECT_EQ(actor->getCurrentBehavior()->getName(), "idle");
}

TEST_F(FlockingTest, AnimationNamesOfWalksArrivalsAndReplacedMoves)
{
    struct Case {
        const char* what;
        std::string moveAnimation, arrival;
        bool arrive;
        std::string walking, after;
    };
    const Case cases[] = {
        {"an arriving move", "jog", "wave", true, "jog", "wave"},
        {"no move animation: walks under its name", "", "wave", true, "stroll", "wave"},
        {"no arrival animation: keeps the walking one", "jog", "", true, "jog", "jog"},
        {"a plain walk never switches to the arrival", "jog", "wave", false, "stroll", "stroll"},
    };
    for (const Case& c : cases) {
        actor->setPosition({1.5f, 3.5f});
        actor->setDirection(1.0f, 0.0f);
        auto flock = follower(c.moveAnimation, c.arrival);
        int arrived = 0;
        if (c.arrive) flock->moveToAndArrive({3.5f, 3.5f}, [&arrived] { ++arrived; });
        else flock->walkTo({3.5f, 3.5f});
        EXPECT_EQ(flock->getName(), c.walking) << c.what;
        // The straight moves walk under the travel animation.
        EXPECT_EQ(flock->sequence().getBehavior()->getName(), "stroll") << c.what;
        frame(*actor, 0.1, {0.0f, 3.0f});
        actor->passTime(0.1);
        EXPECT_EQ(flock->getName(), c.after) << c.what;
        EXPECT_EQ(arrived, c.arrive ? 1 : 0) << c.what;
        EXPECT_EQ(actor->getCurrentBehavior(), flock) << c.what;
        actor->clearBehaviors();
    }
}

TEST_F(FlockingTest, ANewRequestEndsTheMoveInProgressWithItsCallback)
{
    auto flock = follower("jog", "wave");
    std::vector<std::string> calls;
    flock->moveToAndArrive({8.5f, 3.5f}, [&calls] { calls.push_back("first"); });
    frame(*actor, 0.1, {0.0f, 1.0f});
    EXPECT_TRUE(calls.empty());
    flock->walkTo({2.5f, 5.5f});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // The replaced move was an arriving one: its end switched the name; the new walk leaves it.
    EXPECT_EQ(flock->getName(), "wave");
    EXPECT_EQ(flock->sequence().size(), 1u);
}

}  // namespace
}  // namespace ActorsTest
