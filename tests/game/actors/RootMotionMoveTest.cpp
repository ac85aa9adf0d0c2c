// Walks by root motion: the straight move (forward part of the step, landing on the target,
// turn blend, elevation) and the building walk through named locators.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ActorsFixture.h"
#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingMovementInfo.h"
#include "BuildingTravelBehavior.h"
#include "StraightMoveBehavior.h"
#include "WalkStage.h"

namespace ActorsTest {
namespace {

using Vrn::StraightMoveBehavior;

std::shared_ptr<StraightMoveBehavior> walkTo(Vrn::Actor3D& actor, const sg::Vec3& target)
{
    auto move = std::make_shared<StraightMoveBehavior>(0, "walk", &actor, target);
    actor.pushBehavior(move);
    return move;
}

TEST(StraightMoveTest, TheForwardPartOfEachStepWalksUntilAnOvershootingStepLandsOnTheTarget)
{
    auto actor = idleActor({0.0f, 0.0f});
    walkTo(*actor, {2.0f, 0.0f, 0.0f});
    ASSERT_EQ(actor->getCurrentBehavior()->getName(), "walk");

    // A step of length 0.5 whose forward part is 0.4.
    frame(*actor, 0.1, {0.3f, 0.4f});
    EXPECT_FLOAT_EQ(actor->getPosition().x, 0.4f);
    EXPECT_FLOAT_EQ(actor->getPosition().y, 0.0f);
    frame(*actor, 0.1, {0.0f, 0.8f});
    EXPECT_FLOAT_EQ(actor->getPosition().x, 1.2f);
    EXPECT_EQ(actor->getCurrentBehavior()->getName(), "walk");

    // 0.8 left: a step of 0.9 lands exactly on the target and the same frame finishes.
    frame(*actor, 0.1, {0.0f, 0.9f});
    EXPECT_EQ(actor->getPosition().x, 2.0f);
    EXPECT_EQ(actor->getPosition().y, 0.0f);
    EXPECT_EQ(actor->getCurrentBehavior()->getName(), "idle");
}

TEST(StraightMoveTest, WithoutRootMotionOrWithATinyStepTheActorDoesNotArrive)
{
    struct Case {
        const char* what;
        sg::Vec2 start;
        sg::Vec2 step;
        bool arrives;
    };
    const Case cases[] = {
        {"no root motion", {0.0f, 0.0f}, {0.0f, 0.0f}, false},
        {"a step of 0.001 counts as none", {1.9995f, 0.0f}, {0.0f, 0.001f}, false},
        {"within 0.0001 a tiny step arrives", {1.99995f, 0.0f}, {0.0f, 0.001f}, true},
        {"a step just above 0.001 reaches 0.0005", {1.9995f, 0.0f}, {0.0f, 0.0011f}, true},
    };
    for (const Case& c : cases) {
        auto actor = idleActor(c.start);
        walkTo(*actor, {2.0f, 0.0f, 0.0f});
        for (int i = 0; i < 3; ++i) frame(*actor, 0.1, c.step);
        const bool arrived = actor->getCurrentBehavior()->getName() == "idle";
        EXPECT_EQ(arrived, c.arrives) << c.what;
        if (!c.arrives && c.step.y == 0.0f) EXPECT_EQ(actor->getPosition().x, c.start.x) << c.what;
    }
}

TEST(StraightMoveTest, AnActorAlreadyOnTheTargetFinishesOnTheFirstUpdate)
{
    auto actor = idleActor({3.0f, 4.0f});
    actor->setElevation(0.5f);
    walkTo(*actor, {3.0f, 0.5f, 4.0f});
    actor->passTime(0.0);
    EXPECT_EQ(actor->getCurrentBehavior()->getName(), "idle");

    // The elevation counts too.
    walkTo(*actor, {3.0f, 0.0f, 4.0f});
    actor->passTime(0.1);
    EXPECT_EQ(actor->getCurrentBehavior()->getName(), "walk");
}

TEST(StraightMoveTest, TheDirectionSnapsToTheBearingWhileTheFacingBlendsOverTheTurn)
{
    // Facing +x, the target straight up +y: a quarter turn takes 0.125 s.
    auto actor = idleActor({0.0f, 0.0f});
    auto move = walkTo(*actor, {0.0f, 0.0f, 4.0f});
    frame(*actor, 0.05, {0.0f, 0.5f});
    EXPECT_NEAR(move->leg().turnDuration, 0.125, 1e-9);
    // The first step still goes the old way; then the direction points at the target.
    EXPECT_FLOAT_EQ(actor->getPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(actor->getDirection().x, 0.0f);
    EXPECT_FLOAT_EQ(actor->getDirection().y, 1.0f);
    EXPECT_FLOAT_EQ(actor->getFacing().x, 1.0f);

    // 0.05 s into the turn: 0.4 of the way, not renormalised.
    frame(*actor, 0.05, {0.0f, 0.5f});
    EXPECT_FLOAT_EQ(actor->getFacing().x, 0.6f);
    EXPECT_FLOAT_EQ(actor->getFacing().y, 0.4f);

    // Past the turn the facing is left as the last blend put it.
    frame(*actor, 0.1, {0.0f, 0.5f});
    frame(*actor, 0.1, {0.0f, 0.5f});
    const sg::Vec2 facing = actor->getFacing();
    frame(*actor, 0.1, {0.0f, 0.5f});
    EXPECT_EQ(actor->getFacing().x, facing.x);
    EXPECT_EQ(actor->getFacing().y, facing.y);
}

TEST(StraightMoveTest, ElevationFollowsOnlyWhenStartAndTargetDiffer)
{
    // Rising from 0 to 1 over 2 tiles: the height follows the distance left before each step.
    auto rising = idleActor({0.0f, 0.0f});
    walkTo(*rising, {2.0f, 1.0f, 0.0f});
    frame(*rising, 0.1, {0.0f, 1.0f});
    EXPECT_FLOAT_EQ(rising->getElevation(), 0.0f);
    frame(*rising, 0.1, {0.0f, 0.5f});
    EXPECT_FLOAT_EQ(rising->getElevation(), 0.5f);
    frame(*rising, 0.1, {0.0f, 0.6f});
    EXPECT_EQ(rising->getElevation(), 1.0f);
    EXPECT_EQ(rising->getCurrentBehavior()->getName(), "idle");

    // Level start and target: whatever the animator put in stays while walking, and the
    // arrival sets the target's height.
    auto level = idleActor({0.0f, 0.0f});
    walkTo(*level, {2.0f, 0.0f, 0.0f});
    level->setElevation(0.3f);
    frame(*level, 0.1, {0.0f, 1.0f});
    EXPECT_FLOAT_EQ(level->getElevation(), 0.3f);
    frame(*level, 0.1, {0.0f, 1.5f});
    EXPECT_EQ(level->getElevation(), 0.0f);
}

TEST(StraightMoveTest, RootRotationTurnsDirectionAndFacingTogether)
{
    auto actor = idleActor({0.0f, 0.0f});
    auto move = walkTo(*actor, {5.0f, 0.0f, 0.0f});
    move->rotateBy(1.5707963267948966);  // a quarter turn
    EXPECT_NEAR(actor->getDirection().x, 0.0f, 1e-6f);
    EXPECT_NEAR(actor->getDirection().y, 1.0f, 1e-6f);
    EXPECT_NEAR(actor->getFacing().x, 0.0f, 1e-6f);
    EXPECT_NEAR(actor->getFacing().y, 1.0f, 1e-6f);
}

// A tower whose level has the locators a (1, 0, 1), b (3, 0.5, 1) and c (3, 0.5, 4) from the
// building at (10, 10) (model space runs from minus the 4 x 4 footprint to 0).
class BuildingWalkTest : public ActorsFixture {
protected:
    void SetUp() override
    {
        placeables(R"({"tower": {"id": "tower", "class": "Building", "modelName": "tower", "footprint": [4, 4]}})");
        tower.reset(static_cast<Vrn::Building*>(placeable("tower").release()));
        tower->setPosition(sg::Vec2(10.0f, 10.0f));
        auto& locators = tower->getBuildingInfo()->m_locators;
        locators["a"] = Vrn::Locator("a", {-3.0f, 0.0f, -3.0f}, {});
        locators["b"] = Vrn::Locator("b", {-1.0f, 0.5f, -3.0f}, {});
        locators["c"] = Vrn::Locator("c", {-1.0f, 0.5f, 0.0f}, {});
        route = std::make_shared<Vrn::BuildingMovementInfo>(tower.get());
        walker = idleActor({11.0f, 11.0f});
    }

    std::shared_ptr<Vrn::BuildingTravelBehavior> walk(const std::string& from, std::vector<std::string> names)
    {
        route->targetLocator = from;
        auto behavior = std::make_shared<Vrn::BuildingTravelBehavior>(0, "walk_in", walker.get(), route, names);
        walker->pushBehavior(behavior);
        return behavior;
    }

    std::unique_ptr<Vrn::Building> tower;
    std::shared_ptr<Vrn::BuildingMovementInfo> route;
    std::shared_ptr<Vrn::Actor3D> walker;
};

TEST_F(BuildingWalkTest, WalksLegByLegByTheStepLengthAndRecordsEachReachedLocator)
{
    auto behavior = walk("a", {"a", "b", "c"});
    EXPECT_FLOAT_EQ(behavior->leg().groundLength, 2.0f);

    // The whole length of the step counts, not its forward part.
    frame(*walker, 0.1, {0.6f, 0.8f});
    EXPECT_FLOAT_EQ(walker->getPosition().x, 12.0f);
    EXPECT_EQ(route->targetLocator, "a");

    // Reaching b: placed there with its height, the next leg set up.
    frame(*walker, 0.1, {0.0f, 1.5f});
    EXPECT_EQ(walker->getPosition().x, 13.0f);
    EXPECT_EQ(walker->getElevation(), 0.5f);
    EXPECT_EQ(route->targetLocator, "b");
    EXPECT_EQ(behavior->index(), 1u);
    EXPECT_EQ(walker->getCurrentBehavior(), behavior);

    frame(*walker, 0.1, {0.0f, 5.0f});
    EXPECT_EQ(walker->getPosition().y, 14.0f);
    EXPECT_EQ(route->targetLocator, "c");
    EXPECT_EQ(walker->getCurrentBehavior()->getName(), "idle");
}

TEST_F(BuildingWalkTest, ShortListsAndTheSecondToLastLocator)
{
    struct Case {
        const char* what;
        std::string from;
        std::vector<std::string> names;
        int frames;
    };
    const Case cases[] = {
        {"empty list", "a", {}, 1},
        {"one locator", "a", {"a"}, 1},
        {"from the second-to-last: one leg", "b", {"a", "b", "c"}, 2},
        {"the record's locator is not in the list: nothing to walk", "c", {"a", "b"}, 1},
    };
    for (const Case& c : cases) {
        walker->setPosition({13.0f, 11.0f});
        walker->setDirection(0.0f, 1.0f);
        walk(c.from, c.names);
        int frames = 0;
        while (walker->getCurrentBehavior()->getName() != "idle" && frames < 10) {
            frame(*walker, 0.1, {0.0f, 2.0f});
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.what;
    }
    // Nothing walked toward a leg that was never set up.
    EXPECT_EQ(walker->getPosition().x, 13.0f);
}

TEST_F(BuildingWalkTest, AGoneRouteRecordStopsTheWalkAdvancing)
{
    auto behavior = walk("a", {"a", "b", "c"});
    route.reset();
    // The leg under way is still walked to its end, then the walk holds there.
    for (int i = 0; i < 4; ++i) frame(*walker, 0.1, {0.0f, 1.5f});
    EXPECT_EQ(walker->getPosition().x, 13.0f);
    EXPECT_EQ(walker->getPosition().y, 11.0f);
    EXPECT_EQ(behavior->index(), 0u);
    EXPECT_EQ(walker->getCurrentBehavior(), behavior);
}

TEST_F(BuildingWalkTest, AnUnknownLocatorIsFatal)
{
    route->targetLocator = "a";
    const std::string message = failure([&] {
        Vrn::BuildingTravelBehavior(0, "walk_in", walker.get(), route, {"a", "nowhere"});
    });
    EXPECT_NE(message.find("Trying to grab non-existent locator 'nowhere' in building"), std::string::npos) << message;
}

}  // namespace
}  // namespace ActorsTest
