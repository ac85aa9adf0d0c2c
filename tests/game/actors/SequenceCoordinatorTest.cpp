// The sequence coordinator on a small campus: action records and their states, the debris and
// restore paths that must leave the shared action record as read, moves with arrival callbacks,
// deferred moves, play-space placement and buildings that move or go.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ActorsFixture.h"
#include "BoostedActionFactory.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "CharacterSequenceRunner.h"
#include "SequenceCoordinator.h"
#include "Torvik.pb.h"
#include "WalkStage.h"

namespace ActorsTest {
namespace {

using Vrn::Character;
using Vrn::CharacterActionInfo;
using Vrn::SequenceCoordinator;

// Points compared to within a float's rounding.
::testing::AssertionResult samePoint(const sg::Vec2& a, const sg::Vec2& b)
{
    if (std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

class SequenceCoordinatorTest : public ActorsFixture {
protected:
    void SetUp() override
    {
        actions(R"([
            {"actionId": "clear", "leadAnimSequenceId": "clear_seq", "validLeadType": ["All"],
             "actionType": "Building"},
            {"actionId": "chat", "leadAnimSequenceId": "chat_seq", "validLeadType": ["All"],
             "actionType": "Playspace", "playspaceActionSupportMode": "MeetAndWanderIndependently",
             "playspaceActionSupportOffsets": [[1, 0]], "animationDirection": [0, 1]},
            {"actionId": "stroll", "leadAnimSequenceId": "stroll_seq", "validLeadType": ["All"],
             "actionType": "Playspace", "playspaceActionSupportMode": "MeetAndWanderTogether"},
            {"actionId": "alone", "leadAnimSequenceId": "alone_seq", "validLeadType": ["All"],
             "actionType": "Playspace", "playspaceActionSupportOffsets": [[0, 2], [0, 3]],
             "playspaceActionSupportDirections": [[-1, 0]]},
            {"actionId": "study", "leadAnimSequenceId": "study_seq", "validLeadType": ["All"],
             "actionType": "Building", "requiredBuilding": "library"}])");
    }
    void TearDown() override
    {
        heroes.clear();
        ActorsFixture::TearDown();
        Vrn::BoostedActionFactory::instance().reload();
        Vrn::CharacterActionManager::instance().reload();
    }
    static void actions(const std::string& json)
    {
        section("CharacterAction", json);
        Vrn::CharacterActionManager::instance().reload();
    }
    static std::shared_ptr<CharacterActionInfo> info(const std::string& id)
    {
        return Vrn::CharacterActionManager::instance().getShared(id);
    }
    Character& hero(const std::string& id, const sg::Vec2& at)
    {
        auto c = std::make_shared<Character>(id, at);
        c->setId(id);
        c->setSpace(&campus);
        c->setIdleSequence(c->makeSimpleAnimationSequence("idle", false, 1));
        heroes.push_back(c);
        return *c;
    }
    // The runner on top leaves the stack (as when its sequence ends).
    static void finishTop(Character& c) { c.popSequence(); }

    WalkCampus campus{12, 8};
    SequenceCoordinator& coordinator = campus.sequenceCoordinator();
    std::vector<std::shared_ptr<Character>> heroes;
};

TEST_F(SequenceCoordinatorTest, DebrisClearingRunsAsKindThreeWithoutChangingTheSharedRecord)
{
    Character& worker = hero("worker", {1.5f, 1.5f});
    Vrn::Placeable debris;
    debris.setPositionAndFootprint(sg::Vec2(6.0f, 4.0f), sg::Size(2.0f, 2.0f));

    coordinator.startDebrisAction(worker, &debris, "clear");
    ASSERT_NE(coordinator.currentAction(worker), nullptr);
    EXPECT_EQ(coordinator.currentAction(worker)->actionType(), Vrn::CharacterActionType::Debris);
    EXPECT_EQ(info("clear")->actionType(), Vrn::CharacterActionType::Building) << "a later start still sees the record";
    EXPECT_EQ(coordinator.getActionState(worker), SequenceCoordinator::Travelling);

    // A second start for the same character keeps its first record.
    const auto* first = coordinator.activeRecord(worker);
    coordinator.startDebrisAction(worker, &debris, "clear");
    EXPECT_EQ(coordinator.activeRecord(worker), first);

    coordinator.startDebrisAction(worker, &debris, "");
    coordinator.endAction(worker);
    EXPECT_EQ(coordinator.getActionState(worker), SequenceCoordinator::None);
    EXPECT_EQ(info("clear")->actionType(), Vrn::CharacterActionType::Building);
}

TEST_F(SequenceCoordinatorTest, RestoreWithoutABuildingIsFatalAndLeavesTheRecordAsRead)
{
    Character& reader = hero("reader", {1.5f, 1.5f});
    KestrinMessages::CharacterAction saved;
    saved.set_action_id("study");
    saved.set_time_remaining(30.0f);
    EXPECT_EQ(failure([&] { coordinator.loadInProgressAction(reader, saved); }),
              "Trying to load in-progress action 'study' when no valid building exists.");
    EXPECT_EQ(info("study")->actionType(), Vrn::CharacterActionType::Building);

    // A support that is gone drops the whole action.
    saved.add_support_character_ids("nobody");
    coordinator.loadInProgressAction(reader, saved);
    EXPECT_EQ(coordinator.getActionState(reader), SequenceCoordinator::None);

    // A play-space action comes back with its remaining time.
    KestrinMessages::CharacterAction open;
    open.set_action_id("alone");
    open.set_time_remaining(12.0f);
    coordinator.loadInProgressAction(reader, open);
    ASSERT_NE(coordinator.currentAction(reader), nullptr);
    EXPECT_DOUBLE_EQ(coordinator.currentAction(reader)->remainingTime(), 12.0);
    EXPECT_TRUE(coordinator.activeRecord(reader)->isLoaded);
}

TEST_F(SequenceCoordinatorTest, ANewActionSpendsTheSkinBoostARestoredOneDoesNot)
{
    actions(R"([{"actionId": "jog", "leadAnimSequenceId": "jog_seq", "validLeadType": ["All"], "actionType": "Playspace",
                 "duration": 20}])");
    section("BoostedAction", R"([{"boostedActionId": "quickJog", "actionId": "jog", "timeReductionInSeconds": 5}])");
    Vrn::BoostedActionFactory::instance().reload();
    section("CharacterSkin", R"({"runnerFast": {"skinId": "runnerFast", "characterId": "runner",
                                                "boostsActions": ["quickJog"]}})");
    Vrn::CharacterSkinFactory::instance().reload();
    Character& runner = hero("runner", {1.5f, 1.5f});
    runner.ownedSkins().add(*Vrn::CharacterSkinFactory::instance().getConfig("runnerFast"));

    coordinator.startPlaySpaceGroupAction({&runner}, info("jog"));
    ASSERT_NE(coordinator.currentAction(runner), nullptr);
    EXPECT_DOUBLE_EQ(coordinator.currentAction(runner)->remainingTime(), 15.0);
    coordinator.endAction(runner);

    KestrinMessages::CharacterAction saved;
    saved.set_action_id("jog");
    saved.set_time_remaining(12.0f);
    Character& other = hero("runner", {3.5f, 1.5f});
    other.ownedSkins().add(*Vrn::CharacterSkinFactory::instance().getConfig("runnerFast"));
    coordinator.loadInProgressAction(other, saved);
    ASSERT_NE(coordinator.currentAction(other), nullptr);
    EXPECT_DOUBLE_EQ(coordinator.currentAction(other)->remainingTime(), 12.0) << "not shortened again";

    saved.set_action_id("retired");
    EXPECT_EQ(failure([&] { coordinator.loadInProgressAction(hero("late", {5.5f, 1.5f}), saved); }),
              "Config empty for id retired in CharacterAction");
}

TEST_F(SequenceCoordinatorTest, AMemberStillTravellingHoldsTheOthersAtArrived)
{
    Character& lead = hero("lead", {2.5f, 2.5f});
    Character& friendly = hero("friend", {6.5f, 2.5f});
    coordinator.startPlaySpaceGroupAction({&lead, &friendly}, info("stroll"));
    EXPECT_EQ(coordinator.getActionState(lead), SequenceCoordinator::Travelling);

    coordinator.updateCharacter(lead);
    EXPECT_EQ(coordinator.getActionState(lead), SequenceCoordinator::Arrived) << "the friend is still on its way";
    coordinator.updateCharacter(lead);
    EXPECT_EQ(coordinator.getActionState(lead), SequenceCoordinator::Arrived);

    coordinator.updateCharacter(friendly);
    EXPECT_EQ(coordinator.getActionState(friendly), SequenceCoordinator::Playing)
        << "no member travels: ready and playing in one step";
    coordinator.updateCharacter(lead);
    EXPECT_EQ(coordinator.getActionState(lead), SequenceCoordinator::Playing);

    coordinator.endAction(lead);
    EXPECT_EQ(coordinator.getActionState(lead), SequenceCoordinator::None);
    coordinator.updateCharacter(lead);  // no record: nothing
    EXPECT_EQ(coordinator.getActionState(friendly), SequenceCoordinator::Playing);
}

TEST_F(SequenceCoordinatorTest, AMoveToWhereTheActorStandsPlaysOneIdlePassAndClaimsNothing)
{
    Character& walker = hero("walker", {3.5f, 3.5f});
    const sg::Vec2 claimedBefore = walker.getDestination();
    int arrivals = 0;
    coordinator.insertMoveSequence(walker, "walk", {3.5f, 3.5f}, {0, 0}, false, [&] { ++arrivals; });
    ASSERT_EQ(walker.sequenceStack().size(), 2u);
    EXPECT_TRUE(samePoint(walker.getDestination(), claimedBefore));
    EXPECT_EQ(arrivals, 0);
    finishTop(walker);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(SequenceCoordinatorTest, AMoveClaimsItsTargetAndTurnsToTheFacingOnArrival)
{
    struct Case {
        const char* what;
        sg::Vec2 facing;
        sg::Vec2 direction;
    };
    const Case cases[] = {
        {"a facing turns the actor", {0.0f, -1.0f}, {0.0f, -1.0f}},
        {"a facing too short leaves the direction", {0.00001f, 0.0f}, {0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character& walker = hero("walker", {1.5f, 1.5f});
        walker.setDirection(0.3f, 0.4f);
        coordinator.insertMoveSequence(walker, "walk", {8.5f, 5.5f}, c.facing, false, nullptr);
        EXPECT_TRUE(samePoint(walker.getDestination(), sg::Vec2(8.5f, 5.5f)));
        ASSERT_EQ(walker.sequenceStack().size(), 2u);
        finishTop(walker);
        EXPECT_TRUE(samePoint(walker.getDirection(), c.direction));
    }
}

TEST_F(SequenceCoordinatorTest, DeferredMovesOfAnActorInABuildingQueueInRequestOrder)
{
    Character& inside = hero("inside", {2.5f, 2.5f});
    Vrn::Building building;
    coordinator.setInBuilding(inside, &building);
    coordinator.insertMoveSequence(inside, "walk", {5.5f, 2.5f}, {0, 0}, false, nullptr);
    EXPECT_FALSE(coordinator.isInBuilding(inside)) << "the request only starts the exit";
    EXPECT_EQ(inside.sequenceStack().size(), 1u) << "without defer the move is dropped";

    coordinator.setInBuilding(inside, &building);
    std::vector<int> order;
    // Each request leaves once; the later ones still wait.
    coordinator.insertMoveSequence(inside, "walk", {5.5f, 2.5f}, {0, 0}, true, [&] { order.push_back(1); });
    EXPECT_EQ(inside.sequenceStack().size(), 2u);
    coordinator.setInBuilding(inside, &building);
    coordinator.insertMoveSequence(inside, "walk", {7.5f, 2.5f}, {0, 0}, true, [&] { order.push_back(2); });
    coordinator.setInBuilding(inside, &building);
    coordinator.insertMoveSequence(inside, "walk", {9.5f, 2.5f}, {0, 0}, true, [&] { order.push_back(3); });
    while (inside.sequenceStack().size() > 1) finishTop(inside);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SequenceCoordinatorTest, PlaySpacePlacementByMode)
{
    // Two characters meeting: both walk to the middle of the route between them, the support
    // plus its offset; it faces the way the lead does (no direction listed).
    Character& lead = hero("lead", {1.5f, 2.5f});
    Character& support = hero("support", {7.5f, 2.5f});
    lead.setDirection(0.0f, 1.0f);
    coordinator.startPlaySpaceGroupAction({&lead, &support}, info("chat"));
    EXPECT_NEAR(lead.getDestination().x, 4.5f, 1e-4f);
    EXPECT_NEAR(support.getDestination().x, 5.5f, 1e-4f);
    EXPECT_NEAR(support.getDestination().y, 2.5f, 1e-4f);
    finishTop(support);
    EXPECT_TRUE(samePoint(support.getDirection(), sg::Vec2(0.0f, 1.0f)));

    // Wandering independently: each from its own place plus its offset; the second support is
    // beyond the direction list and copies the lead.
    Character& a = hero("a", {2.5f, 1.5f});
    Character& b = hero("b", {5.5f, 1.5f});
    Character& c = hero("c", {8.5f, 1.5f});
    a.setDirection(1.0f, 0.0f);
    coordinator.startPlaySpaceGroupAction({&a, &b, &c}, info("alone"));
    const auto* action = coordinator.currentAction(a);
    ASSERT_NE(action, nullptr);
    for (Character* s : {&b, &c}) {
        const std::size_t index = *action->supportIndex(s->getId());
        const sg::Vec2 offset = index == 0 ? sg::Vec2(0, 2) : sg::Vec2(0, 3);
        EXPECT_TRUE(samePoint(s->getDestination(), s->getPosition() + offset) << s->getId());
        finishTop(*s);
        EXPECT_TRUE(samePoint(s->getDirection(), index == 0 ? sg::Vec2(-1, 0) : sg::Vec2(1, 0)) << s->getId());
    }

    // Walking together: every reached member follows the lead.
    Character& x = hero("x", {1.5f, 6.5f});
    Character& y = hero("y", {3.5f, 6.5f});
    coordinator.startPlaySpaceGroupAction({&x, &y}, info("stroll"));
    EXPECT_EQ(coordinator.currentAction(x)->followers(), std::vector<Character*>{&y});
}

TEST_F(SequenceCoordinatorTest, AMovedOrTurnedBuildingKeepsItsCharactersInPlace)
{
    Vrn::Placeable building;
    building.setPositionAndFootprint(sg::Vec2(4.0f, 2.0f), sg::Size(3.0f, 2.0f));
    Character& worker = hero("worker", {5.0f, 2.5f});
    coordinator.startGroupAction({&worker}, &building, info("clear"));
    worker.setPosition(sg::Vec2(5.0f, 2.5f));
    worker.setDirection(1.0f, 0.0f);

    building.setPosition(sg::Vec2(6.0f, 3.0f));
    coordinator.onPlaceableMoved(&building, sg::Vec2(4.0f, 2.0f), building.getAngle());
    EXPECT_TRUE(samePoint(worker.getPosition(), sg::Vec2(7.0f, 3.5f)));

    // A quarter turn swaps the offset's axes against the depth and turns the direction.
    const float before = building.getAngle();
    building.setAngle(before + 90.0f);
    const float depth = building.getRotatedFootprint().height;
    coordinator.onPlaceableMoved(&building, sg::Vec2(6.0f, 3.0f), before);
    EXPECT_TRUE(samePoint(worker.getPosition(), sg::Vec2(6.0f + 0.5f, 3.0f + depth - 1.0f)));
    EXPECT_TRUE(samePoint(worker.getDirection(), sg::Vec2(0.0f, -1.0f)));
    EXPECT_TRUE(samePoint(worker.getFacing(), sg::Vec2(0.0f, -1.0f)));

    coordinator.onPlaceableRemoved(&building);
    EXPECT_EQ(coordinator.getActionState(worker), SequenceCoordinator::None);
}

TEST_F(SequenceCoordinatorTest, EmptyCharacterListsAreFatalAndAtTheDebrisNoWalkIsNeeded)
{
    EXPECT_EQ(failure([&] { coordinator.moveCharactersToPlaySpaceActionStart({}); }), "Empty container: characters");
    Vrn::Placeable debris;
    debris.setPositionAndFootprint(sg::Vec2(4.0f, 3.0f), sg::Size(1.0f, 1.0f));
    Character& worker = hero("worker", SequenceCoordinator::frontPoint(debris));
    coordinator.moveToPlaceableForAction(worker, &debris);
    EXPECT_EQ(worker.sequenceStack().size(), 1u);
}

}  // namespace
}  // namespace ActorsTest
