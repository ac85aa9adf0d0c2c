// The way into and out of a building for a character action: the straight walk of an action
// without locator info, a character already at its place, the door teleports, a leave cut short,
// the reversed way out, and the wait for the action's files with its timing preparation.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ActorsFixture.h"
#include "BuildingMovementInfo.h"
#include "Character.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "CharacterSequenceRunner.h"
#include "CharacterSkinFactory.h"
#include "GameLogicParameters.h"
#include "SequenceCoordinator.h"
#include "WalkStage.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "support/TempDir.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharAnimSequenceFactory.h"

namespace ActorsTest {
namespace {

using Vrn::BuildingMovementInfo;
using Vrn::Character;
using Vrn::SequenceCoordinator;

// A hall at (6, 2) with a door, an exit, a desk and a bench; the "sitting" sequence plays "sit"
// from "door.anim".
class BuildingEntryTest : public ActorsFixture {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root.path() / "cache");
        binaryRecords(R"({
            "Animation3D": {"sit": {"name": "sit", "fileName": "door.anim"}, "idle": {"name": "idle"},
                            "ride_down": {"name": "ride_down"}, "ride_up": {"name": "ride_up"}},
            "3DModelConfig": {"m": {"name": "m", "jsonData": [{"mesh": "m_gone.obj"}]},
                              "hall": {"name": "hall", "jsonData": [{"mesh": "hall_gone.obj"}], "locators": {
                "enter": {"name": "enter", "position": [-2, 0, 0], "direction": [0, -1]},
                "exit": {"name": "exit", "position": [-4, 0, 0], "direction": [0, -1]},
                "elevator": {"name": "elevator", "position": [-1, 0, -1], "direction": [0, 1]},
                "elevatorQueue": {"name": "elevatorQueue", "position": [-1, 0, 0], "direction": [0, 1]},
                "perimeterPoints": [{"name": "p1", "position": [-2, 0, 2], "direction": [0, 1]}],
                "actionSlots": [{"name": "desk", "position": [-2, 2, -2], "direction": [1, 0]},
                                {"name": "bench", "position": [-4, 0, -2], "direction": [1, 0]}]}}},
            "CharAnimSequence": {"sitting": {"sequenceId": "sitting", "data": {"startNode": "a",
                "timeoutNodeId": "a", "nodes": [{"type": "Animation", "nodeId": "a", "animName": "sit",
                                                 "edges": [{"destinationId": "a"}]}]}}}})");
        placeables(R"({"hall": {"id": "hall", "class": "Building", "modelName": "hall", "footprint": [2, 2],
                                "entryDoorOpenAnim": "doorOpen", "entryDoorCloseAnim": "doorClose"}})");
        section("CharacterAction", R"([
            {"actionId": "plain", "actionType": "Building", "leadAnimSequenceId": "unplayed", "useExitDoors": false,
             "requiredBuilding": "hall", "validLeadSlots": ["desk"]},
            {"actionId": "door", "actionType": "Building", "leadAnimSequenceId": "unplayed", "useExitDoors": false,
             "requiredBuilding": "hall", "validLeadSlots": ["desk"],
             "useDoors": true, "perimeterIds": ["p1"]},
            {"actionId": "lift", "actionType": "Building", "leadAnimSequenceId": "unplayed", "useExitDoors": false,
             "requiredBuilding": "hall", "validLeadSlots": ["desk"],
             "useElevator": true, "perimeterIds": ["p1"]},
            {"actionId": "sit", "actionType": "Building", "requiredBuilding": "hall", "validLeadSlots": ["desk"],
             "leadAnimSequenceId": "sitting", "useExitDoors": false},
            {"actionId": "pair", "actionType": "Building", "leadAnimSequenceId": "unplayed", "useExitDoors": false,
             "requiredBuilding": "hall", "validLeadSlots": ["desk"],
             "supportNeeded": 1, "validSupportSlots": ["bench"], "supportAnimSequenceId": "unplayed"}])");
        Vrn::CharacterActionManager::instance().reload();
        section("CharacterSkin", R"({"plain": {"skinId": "plain", "modelId": "m", "idleAnimId": "idle"}})");
        Vrn::CharacterSkinFactory::instance().reload();
        auto* made = static_cast<Vrn::Building*>(placeable("hall").release());
        made->setPosition(sg::Vec2(6.0f, 2.0f));
        campus.addPlaceable(made);
        hall = made;
    }
    void TearDown() override
    {
        heroes.clear();
        Vrn::GameLogicParameters::resetForTesting();
        Vrn::CharAnimSequenceFactory::instance().reload();
        ActorsFixture::TearDown();
        Vrn::CharacterActionManager::instance().reload();
    }
    Character& hero(const std::string& id, const sg::Vec2& at)
    {
        auto c = std::make_shared<Character>(id, at);
        c->setId(id);
        c->setSpace(&campus);
        c->setIdleSequence(c->makeSimpleAnimationSequence("idle", false, 1));
        c->setSkin(Vrn::CharacterSkinFactory::instance().getConfig("plain"));
        heroes.push_back(c);
        return *c;
    }
    static std::shared_ptr<Vrn::CharacterActionInfo> info(const std::string& id)
    {
        return Vrn::CharacterActionManager::instance().getShared(id);
    }
    // The desk on the campus: the model's corner is at minus the 2 x 2 footprint, halved.
    sg::Vec2 desk() const { return hall->getPosition() + sg::Vec2(1.0f, 1.0f); }

    Vrn::TestSupport::TempDir root;
    Vrn::FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    Vrn::ScopedFileCache scope{cache};
    WalkCampus campus{14, 8};
    SequenceCoordinator& coordinator = campus.sequenceCoordinator();
    Vrn::Building* hall = nullptr;
    std::vector<std::shared_ptr<Character>> heroes;
};

TEST_F(BuildingEntryTest, WithoutLocatorInfoTheHeroWalksStraightToItsSlotOrArrivesAtOnce)
{
    const char* noInfo = "No locator info for action '%s' at building '%s'";
    const int before = reports(noInfo);
    Character& kai = hero("kai", {1.5f, 1.5f});
    coordinator.startGroupAction({&kai}, hall, info("plain"));
    EXPECT_EQ(reports(noInfo) - before, 1) << "once per start";
    EXPECT_TRUE(coordinator.activeRecord(kai)->movementIssued) << "set up at once";
    ASSERT_NE(coordinator.buildingMovement(kai), nullptr);
    EXPECT_EQ(coordinator.buildingMovement(kai)->entryLocator, "desk");
    EXPECT_EQ(kai.getElevation(), 0.0f) << "seated only on arrival";
    EXPECT_GE(kai.sequenceStack().size(), 3u) << "the walk and the wait above the idle sequence";

    // Already at its place: nothing to walk, seated at once.
    Character& ana = hero("ana", desk());
    coordinator.endAction(kai);
    coordinator.startGroupAction({&ana}, hall, info("plain"));
    EXPECT_FLOAT_EQ(ana.getElevation(), 1.0f);
    EXPECT_FLOAT_EQ(ana.getFacing().x, 1.0f);
}

TEST_F(BuildingEntryTest, ThroughTheDoorInAndOutAlongThePerimeterPath)
{
    Character& kai = hero("kai", {1.5f, 1.5f});
    auto& movement = [&]() -> BuildingMovementInfo& {
        coordinator.startGroupAction({&kai}, hall, info("door"));
        return const_cast<BuildingMovementInfo&>(*coordinator.buildingMovement(kai));
    }();
    const auto idle = [&] {
        while (kai.sequenceStack().size() > 1) kai.popSequence();
    };
    EXPECT_EQ(movement.entryLocator, "p1");
    EXPECT_EQ(hall->entryDoorState(), 0) << "the door opens for the way in";
    EXPECT_FALSE(coordinator.activeRecord(kai)->movementIssued);

    // At the perimeter point: the path inside to the door.
    idle();
    coordinator.updateCharacter(kai);
    EXPECT_EQ(movement.mode, BuildingMovementInfo::WalkInside);
    EXPECT_EQ(movement.paths, (std::vector<std::vector<std::string>>{{"p1", "enter"}}));
    EXPECT_EQ(kai.sequenceStack().size(), 2u);
    // Cut short: the same path again.
    idle();
    coordinator.updateCharacter(kai);
    EXPECT_EQ(kai.sequenceStack().size(), 2u);
    EXPECT_EQ(movement.paths.size(), 1u);

    // At the door: through it invisibly, then at the desk.
    idle();
    movement.targetLocator = "enter";
    coordinator.updateCharacter(kai);
    EXPECT_EQ(movement.mode, BuildingMovementInfo::Teleporting);
    EXPECT_EQ(kai.sequenceStack().size(), 3u) << "two invisible parts";
    idle();
    coordinator.updateCharacter(kai);
    EXPECT_EQ(movement.mode, BuildingMovementInfo::AtSlot);
    EXPECT_TRUE(coordinator.activeRecord(kai)->movementIssued);
    EXPECT_FLOAT_EQ(kai.getPosition().x, desk().x);
    EXPECT_FLOAT_EQ(kai.getElevation(), 1.0f);

    // Out: back through the door and along the reversed path.
    idle();
    coordinator.endAction(kai);
    EXPECT_EQ(movement.paths, (std::vector<std::vector<std::string>>{{"enter", "p1"}}));
    ASSERT_TRUE(coordinator.requestLeaveBuilding(kai, false));
    EXPECT_EQ(movement.mode, BuildingMovementInfo::Teleporting);
    idle();
    ASSERT_TRUE(coordinator.requestLeaveBuilding(kai, false));
    EXPECT_EQ(movement.mode, BuildingMovementInfo::WalkInside);
    EXPECT_FLOAT_EQ(kai.getPosition().x, hall->locatorPosition("enter").x);
    idle();
    movement.targetLocator = "p1";
    ASSERT_TRUE(coordinator.requestLeaveBuilding(kai, false));
    EXPECT_FALSE(coordinator.isInBuilding(kai));
    EXPECT_NE(hall->entryDoorState(), 0) << "closed behind";
}

TEST_F(BuildingEntryTest, TheElevatorCarriesTheHeroDownToItsPlaceAndBackUp)
{
    Vrn::GameLogicParameters& parameters = Vrn::GameLogicParameters::instance();
    parameters.elevatorUpAnim = "liftUp";
    parameters.elevatorDownAnim = "liftDown";
    parameters.elevatorUpCharAnimName = "ride_up";
    parameters.elevatorDownCharAnimName = "ride_down";
    ASSERT_EQ(hall->elevatorState(), 1);
    Character& kai = hero("kai", {1.5f, 1.5f});
    coordinator.startGroupAction({&kai}, hall, info("lift"));
    auto& movement = const_cast<BuildingMovementInfo&>(*coordinator.buildingMovement(kai));
    const auto idle = [&] {
        while (kai.sequenceStack().size() > 1) kai.popSequence();
    };

    // The elevator is up and free: the hero takes it and walks to it.
    idle();
    coordinator.updateCharacter(kai);
    EXPECT_EQ(movement.paths, (std::vector<std::vector<std::string>>{{"p1", "elevator"}}));
    EXPECT_EQ(hall->elevatorRider(), &kai);
    idle();
    movement.targetLocator = "elevator";
    coordinator.updateCharacter(kai);
    EXPECT_EQ(movement.mode, BuildingMovementInfo::RideElevator);
    EXPECT_EQ(hall->elevatorState(), 2) << "lowering";

    // Down: the hero stays at the elevator, its place, and frees the elevator.
    hall->handleAction("liftDown");
    EXPECT_EQ(movement.mode, BuildingMovementInfo::AtElevator);
    EXPECT_TRUE(coordinator.activeRecord(kai)->movementIssued);
    EXPECT_TRUE(hall->isElevatorFree());

    // Its action ends: it waits below for the elevator, which fetches it and brings it up.
    idle();
    coordinator.endAction(kai);
    EXPECT_TRUE(coordinator.isInBuilding(kai)) << "the elevator takes care of the way out";
    hall->handleAction("liftUp");
    hall->handleAction("liftDown");
    EXPECT_EQ(hall->elevatorRider(), &kai);
    EXPECT_EQ(movement.mode, BuildingMovementInfo::RideElevator);
    hall->handleAction("liftUp");
    EXPECT_EQ(movement.mode, BuildingMovementInfo::WalkInside);
    EXPECT_TRUE(hall->isElevatorFree());

    // Then out along the reversed path.
    idle();
    ASSERT_TRUE(coordinator.requestLeaveBuilding(kai, false));
    EXPECT_EQ(kai.sequenceStack().size(), 2u) << "walking from the elevator to the perimeter point";
    idle();
    movement.targetLocator = "p1";
    ASSERT_TRUE(coordinator.requestLeaveBuilding(kai, false));
    EXPECT_FALSE(coordinator.isInBuilding(kai));
}

TEST_F(BuildingEntryTest, DoorTeleportsHideForPointFourThenPointTwoSecondsAndOpenTheDoorOnlyInTheSecond)
{
    Character& kai = hero("kai", {1.5f, 1.5f});
    coordinator.addTeleportSequences(kai, *hall, false, false);
    ASSERT_EQ(kai.sequenceStack().size(), 3u);
    const int closed = hall->entryDoorState();
    EXPECT_NE(closed, 0) << "not opened during the first part";
    kai.popSequence();
    EXPECT_EQ(hall->entryDoorState(), 0) << "opened as the second part starts";

    // Entering without exit doors opens nothing.
    Character& ana = hero("ana", {1.5f, 1.5f});
    coordinator.addTeleportSequences(ana, *hall, true, false);
    hall->closeEntryDoor(&kai);
    const int state = hall->entryDoorState();
    ana.popSequence();
    EXPECT_EQ(hall->entryDoorState(), state);
}

TEST_F(BuildingEntryTest, AnAbortedLeavePutsTheHeroAtTheOuterEndAtOnceWithoutCelebration)
{
    Character& kai = hero("kai", desk());
    kai.setElevation(1.0f);
    coordinator.setInBuilding(kai, hall);
    auto& movement = const_cast<BuildingMovementInfo&>(*coordinator.buildingMovement(kai));
    movement.paths = {{"desk", "exit", "enter"}};
    movement.targetLocator = "desk";
    movement.mode = BuildingMovementInfo::WalkInside;
    movement.completeOnExit = true;
    hall->openEntryDoor(&kai);

    ASSERT_TRUE(coordinator.requestLeaveBuilding(kai, true));
    EXPECT_FALSE(coordinator.isInBuilding(kai));
    const sg::Vec3 enter = hall->locatorPosition("enter");
    EXPECT_FLOAT_EQ(kai.getPosition().x, enter.x);
    EXPECT_FLOAT_EQ(kai.getPosition().y, enter.z);
    EXPECT_EQ(kai.getElevation(), 0.0f);
    EXPECT_NE(hall->entryDoorState(), 0) << "the door closes behind";
    EXPECT_EQ(kai.sequenceStack().size(), 1u) << "nothing walked, no celebration";
    EXPECT_FALSE(coordinator.requestLeaveBuilding(kai, true)) << "out of the building";
}

TEST_F(BuildingEntryTest, AnEndedActionRetracesItsPathFromTheLocatorAfterTheLastReached)
{
    struct Case {
        int32_t mode;
        std::string reached;
        std::string after;
    };
    const std::vector<Case> cases = {
        {BuildingMovementInfo::WalkInside, "b", "c"},
        {BuildingMovementInfo::FromExit, "a", "b"},
        {BuildingMovementInfo::WalkInside, "d", "d"},
        {BuildingMovementInfo::AtSlot, "b", "b"},
    };
    for (const Case& c : cases) {
        BuildingMovementInfo movement(hall);
        movement.mode = c.mode;
        movement.targetLocator = c.reached;
        movement.paths = {{"x", "y"}, {"a", "b", "c", "d"}};
        SequenceCoordinator::reverseBuildingPaths(movement);
        EXPECT_EQ(movement.targetLocator, c.after) << c.reached;
        EXPECT_EQ(movement.paths,
                  (std::vector<std::vector<std::string>>{{"y", "x"}, {"d", "c", "b", "a"}}));
    }
}

TEST_F(BuildingEntryTest, NothingToFetchReleasesTheWaitAndAFailedAnimationStopsTheTiming)
{
    // No sequence: no request, the wait starts released.
    Character& kai = hero("kai", {1.5f, 1.5f});
    coordinator.startGroupAction({&kai}, hall, info("plain"));
    EXPECT_TRUE(coordinator.downloadRequests().empty());
    EXPECT_EQ(coordinator.activeRecord(kai)->assets, nullptr);
    coordinator.endAction(kai);

    // A pair whose sequences the table lacks fetches nothing either.
    Character& ana = hero("ana", {1.5f, 1.5f});
    Character& ben = hero("ben", {2.5f, 1.5f});
    coordinator.startGroupAction({&ana, &ben}, hall, info("pair"));
    EXPECT_EQ(coordinator.activeRecord(ben)->assets, nullptr);
    coordinator.endAction(ana);
    coordinator.endAction(ben);

    // The sequence's animation file is no animation: reported, dropped from the cache, and the
    // node keeps its values; the action goes on.
    const auto sitting = Vrn::CharAnimSequenceFactory::instance().get("sitting");
    ASSERT_TRUE(sitting);
    sitting->getNode("a").setAnimationDuration(7.0f);
    Character& cy = hero("cy", {1.5f, 1.5f});
    coordinator.startGroupAction({&cy}, hall, info("sit"));
    ASSERT_TRUE(cache.writeFile("not an animation", "door.anim"));
    const char* failed = "Failed Animation3D %s";
    const int before = reports(failed);
    coordinator.prepareActionTiming(cy);
    EXPECT_EQ(reports(failed) - before, 1);
    EXPECT_FALSE(cache.isCached("door.anim")) << "fetched again next time";
    EXPECT_EQ(sitting->getNode("a").animationDuration(), 7.0f);
    EXPECT_NE(coordinator.currentAction(cy), nullptr);
}

}  // namespace
}  // namespace ActorsTest
