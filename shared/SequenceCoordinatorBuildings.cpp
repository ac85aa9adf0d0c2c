// Characters into and out of buildings for the sequence coordinator: the slot claim of an
// action, the way in (route, doors, locator paths, elevator), the way back out, and the restore
// of a character saved inside.

#include <algorithm>
#include <cmath>
#include <list>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingMovementInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterSequenceRunner.h"
#include "GameLogicParameters.h"
#include "PlaceableInfo.h"
#include "PlaceableInfoFactory.h"
#include "ProceduralSequence.h"
#include "SequenceCoordinator.h"
#include "ZOPathfinder.h"
#include "ZOUtils.h"
#include "common/CLog.h"
#include "common/DLog.h"

namespace Vrn {

namespace {

constexpr float kSamePoint = 0.0001f;

sg::Vec2 groundPoint(const sg::Vec3& p)
{
    return sg::Vec2(p.x, p.z);
}

}  // namespace

void SequenceCoordinator::claimBuildingSlots(const std::vector<Character*>& characters, Building& building,
                                             const CharacterActionInfo& info, CharacterActionType actionType)
{
    if (actionType == CharacterActionType::Building) {
        const auto [slots, shadowed] = building.findSlotsForAction(info, characters);
        building.assignCharactersToSlots(slots, characters, info);
        if (!characters.empty() && !shadowed.empty()) building.recordShadowedSlots(shadowed, *characters.front());
    } else if (actionType == CharacterActionType::Hidden) {
        building.addDoorOccupants(characters, info.useElevator() && building.hasElevator());
    }
}

Building* SequenceCoordinator::findBuildingForAction(const CharacterActionInfo& info,
                                                     const std::vector<Character*>& characters,
                                                     CharacterActionType actionType) const
{
    const std::string& required = info.requiredBuilding();
    if (!m_campus || required.empty()) return nullptr;
    const auto fits = [&](const std::string& id) -> Building* {
        for (Placeable* placeable : m_campus->getPlaceablesWithId(id)) {
            auto* building = dynamic_cast<Building*>(placeable);
            if (!building) continue;
            if (actionType == CharacterActionType::Hidden) return building;
            const auto needed = static_cast<std::size_t>(info.supportNeeded()) + 1;
            if (building->findSlotsForAction(info, characters).first.size() >= needed) return building;
        }
        return nullptr;
    };
    if (Building* building = fits(required)) return building;
    // The building may have been upgraded since: a later level of its lineage serves.
    for (const std::string& id : PlaceableInfoFactory::instance().upgradeLineage(required))
        if (id != required)
            if (Building* building = fits(id)) return building;
    return nullptr;
}

// --- Entering and leaving ------------------------------------------------------------------

namespace {

const std::vector<sg::Vec2>& waypointsOf(const Building& building)
{
    static const std::vector<sg::Vec2> none;
    const PlaceableInfo* info = building.info();
    return info ? info->pathWaypoints : none;
}

bool usesBuildingPathfinding(const Building& building, const CharacterActionInfo& info)
{
    const BuildingInfo* buildingInfo = building.getBuildingInfo();
    return buildingInfo && buildingInfo->m_allowBuildingPathfinding && info.allowPathfinding();
}

// The actor stands at the locator: its ground point and its height.
void placeAt(ZOActor& actor, const sg::Vec3& at)
{
    actor.setPosition(groundPoint(at));
    actor.setElevation(at.y);
}

void face(ZOActor& actor, const sg::Vec2& direction)
{
    actor.setDirection(direction.x, direction.y);
    actor.setFacing(direction);
}

}  // namespace

bool SequenceCoordinator::findRoute(ZOActor& actor, std::vector<sg::Vec2>& route, const sg::Vec2& from,
                                    const sg::Vec2& to)
{
    if (Campus* campus = campusOf(actor)) return campus->pathfinder().findPath(route, from, to);
    route = {from, to};
    return true;
}

std::shared_ptr<BuildingMovementInfo> SequenceCoordinator::movementOf(const ZOActor& actor) const
{
    const auto it = m_buildingMovements.find(&actor);
    return it == m_buildingMovements.end() ? nullptr : it->second;
}

void SequenceCoordinator::moveToBuildingForAction(Character& character, Building& building,
                                                  const CharacterActionInfo& info)
{
    if (requestLeaveBuilding(character, false)) return;
    // The building's elevator reports to this coordinator.
    building.setElevatorHandlers([this](Character* c) { if (c) onElevatorReady(*c); },
                                 [this](Character* c) { if (c) onElevatorArrived(*c); });
    auto movement = std::make_shared<BuildingMovementInfo>(&building);
    building.addIncomingActor(&character);
    m_buildingMovements[&character] = movement;

    // By the building's waypoints first, when it has any.
    sg::Vec2 start = character.getPosition();
    std::vector<sg::Vec2> approach;
    const std::vector<sg::Vec2>& waypoints = waypointsOf(building);
    if (!waypoints.empty()) {
        findRoute(character, approach, start, waypoints.front());
        approach.insert(approach.end(), waypoints.begin() + 1, waypoints.end());
        start = waypoints.back();
    }

    std::vector<sg::Vec2> route;
    bool fallback = true;
    std::function<void()> arrival;
    if (usesBuildingPathfinding(building, info)) {
        if (Campus* campus = campusOf(character))
            fallback = campus->pathfinder().findPathToBuilding(route, start, building, movement->entryLocator);
    } else if (!info.perimeterIds().empty()) {
        movement->entryLocator = info.perimeterIds().front();
        fallback = findRoute(character, route, start, groundPoint(building.locatorPosition(movement->entryLocator)));
    } else {
        const auto record = m_activeActions.find(&character);
        if (record == m_activeActions.end())
            VRN_FAIL("Called moveToBuildingForAction when no action is set on '%s'.", character.getId().c_str());
        record->second->movementIssued = true;
        VRN_CLOG("No locator info for action '%s' at building '%s'", info.actionId().c_str(), building.getId().c_str());
        movement->entryLocator = building.actionLocatorName(&character);
        const sg::Vec3 place = building.actionPosition(&character);
        const sg::Vec2 facing = building.actionDirection(&character);
        fallback = findRoute(character, route, start, groundPoint(place));
        arrival = [&character, place, facing] {
            character.setElevation(place.y);
            face(character, facing);
        };
    }
    if (info.useDoors()) building.openEntryDoor(&character);
    if (route.empty()) VRN_FAIL("Invalid empty path");

    if (std::hypot(route.back().x - route.front().x, route.back().y - route.front().y) >= kSamePoint) {
        approach.insert(approach.end(), route.begin(), route.end());
        RunnerPtr runner = makeTravelRunner(character, approach, fallback, walkAnimationFor(character));
        if (arrival) runner->setLeaveHook(std::move(arrival));
        character.pushSequence(runner);
    } else if (arrival) {
        arrival();
    }
}

bool SequenceCoordinator::requestLeaveBuilding(ZOActor& actor, bool abort)
{
    const std::shared_ptr<BuildingMovementInfo> movement = movementOf(actor);
    if (!movement) return false;
    movement->leaving = true;
    movement->abortWalk = abort;
    stepLeavingBuilding(actor, *movement);
    return true;
}

void SequenceCoordinator::stepEnteringBuilding(ActiveAction& record, BuildingMovementInfo& mv)
{
    Character& character = *record.character;
    const std::shared_ptr<BuildingMovementInfo> keep = movementOf(character);
    Building& building = *mv.building;
    const CharacterActionInfo& info = record.info();
    if (!mv.paths.empty()) {
        if (mv.paths.back().empty()) VRN_FAIL("Somehow generated an empty building path.");
        // A walk cut short goes on along the same path.
        if (mv.targetLocator != mv.paths.back().back()) {
            walkBuildingPath(mv, character, 0);
            return;
        }
    }
    switch (mv.mode) {
        case BuildingMovementInfo::Approach:
            mv.mode = BuildingMovementInfo::WalkInside;
            mv.targetLocator = mv.entryLocator;
            break;
        case BuildingMovementInfo::WalkInside:
            if (info.useDoors()) {
                building.closeEntryDoor(&character);
                mv.mode = BuildingMovementInfo::Teleporting;
                addTeleportSequences(character, building, true, info.useExitDoors());
                return;
            }
            if (!info.useElevator()) break;
            if (mv.targetLocator == Building::kElevatorLocator) {
                insertElevatorRideSequence(character, building);
                mv.mode = BuildingMovementInfo::RideElevator;
                return;
            }
            mv.mode = BuildingMovementInfo::WaitElevator;
            if (building.isElevatorFree() && building.elevatorState() == 1) onElevatorReady(character);
            return;
        case BuildingMovementInfo::WaitElevator: mv.mode = BuildingMovementInfo::ToElevator; break;
        case BuildingMovementInfo::ToElevator:
            insertElevatorRideSequence(character, building);
            mv.mode = BuildingMovementInfo::RideElevator;
            mv.paths.pop_back();
            if (!mv.paths.empty() && !mv.paths.back().empty()) mv.paths.back().back() = Building::kElevatorLocator;
            return;
        case BuildingMovementInfo::Teleporting:
            if (!info.useExitDoors()) {
                mv.mode = BuildingMovementInfo::AtSlot;
                mv.targetLocator = building.actionLocatorName(&character);
                face(character, building.locatorDirection(mv.targetLocator));
                placeAt(character, building.locatorPosition(mv.targetLocator));
                record.movementIssued = true;
                character.pushSequence(ProceduralSequence::makeInvisibleSequence(0, &character, 0.4f));
                return;
            }
            mv.mode = BuildingMovementInfo::FromExit;
            mv.targetLocator = Building::kExitLocator;
            placeAt(character, building.locatorPosition(Building::kExitLocator));
            break;
        default: break;
    }
    appendBuildingPath(record, mv);
    walkBuildingPath(mv, character, 0);
}

void SequenceCoordinator::appendBuildingPath(ActiveAction& record, BuildingMovementInfo& mv)
{
    Character& character = *record.character;
    Building& building = *mv.building;
    const CharacterActionInfo& info = record.info();
    const bool pathfinding = usesBuildingPathfinding(building, info);
    std::string goal;
    switch (mv.mode) {
        case BuildingMovementInfo::FromExit:
            goal = building.actionLocatorName(&character);
            record.movementIssued = true;
            break;
        case BuildingMovementInfo::ToElevator: goal = Building::kElevatorLocator; break;
        case BuildingMovementInfo::WalkInside: {
            bool doors = info.useDoors();
            if (info.useElevator() && !building.hasElevator()) {
                VRN_CLOG("Action '%s' trying to use non-existent elevator in '%s'", info.actionId().c_str(),
                         building.getId().c_str());
                doors = true;
            } else if (!doors && !info.useElevator()) {
                goal = building.actionLocatorName(&character);
                record.movementIssued = true;
            } else if (!doors && building.elevatorState() == 1 && building.isElevatorFree()) {
                goal = Building::kElevatorLocator;
                building.setElevatorRider(&character);
            } else if (!doors) {
                goal = Building::kElevatorQueueLocator;
                building.queueAtElevatorTop(&character);
            }
            if (doors) {
                goal = Building::kEnterLocator;
                if (record.actionType() == CharacterActionType::Hidden) record.movementIssued = true;
            }
            break;
        }
        default: break;
    }
    std::vector<std::string> path;
    if (pathfinding) {
        if (Campus* campus = campusOf(character))
            campus->pathfinder().findPathInBuilding(path, building, mv.targetLocator, goal);
        else
            path = {mv.targetLocator, goal};
    } else {
        if (mv.mode == BuildingMovementInfo::FromExit) {
            path.push_back(Building::kExitLocator);
            path.insert(path.end(), info.upperPerimeterIds().begin(), info.upperPerimeterIds().end());
        } else if (mv.mode == BuildingMovementInfo::ToElevator) {
            path.push_back(Building::kElevatorQueueLocator);
        } else if (mv.mode == BuildingMovementInfo::WalkInside) {
            path = info.perimeterIds();
        }
        path.push_back(goal);
    }
    mv.paths.push_back(std::move(path));
}

void SequenceCoordinator::walkBuildingPath(BuildingMovementInfo& mv, ZOActor& actor, int behaviorType)
{
    if (mv.paths.empty()) return;
    std::shared_ptr<BuildingMovementInfo> shared = movementOf(actor);
    if (!shared || shared.get() != &mv) return;
    actor.pushSequence(ProceduralSequence::makeTravelBuildingSequence(behaviorType, walkAnimationFor(actor), &actor,
                                                                      shared, mv.paths.back()));
}

void SequenceCoordinator::stepLeavingBuilding(ZOActor& actor, BuildingMovementInfo& mv)
{
    const std::shared_ptr<BuildingMovementInfo> keep = movementOf(actor);
    Building* building = mv.building;
    const auto finish = [&] {
        // Walked straight to its place (no locator path brings it down): back on the ground.
        if (mv.paths.empty()) actor.setElevation(0.0f);
        finishBuildingMovement(actor, mv);
        if (!building) return;
        const std::vector<sg::Vec2>& waypoints = waypointsOf(*building);
        if (!waypoints.empty())
            insertMoveSequence(actor, walkAnimationFor(actor), waypoints.back(), actor.getDirection(), true, nullptr);
    };
    // Cut short: straight to the outer end, without the celebration.
    if (mv.abortWalk && !mv.paths.empty() && building) {
        mv.completeOnExit = false;
        const std::vector<sg::Vec2>& waypoints = waypointsOf(*building);
        const sg::Vec2 at = !waypoints.empty() ? waypoints.back()
                            : mv.paths.back().empty()
                                ? actor.getPosition()
                                : groundPoint(building->locatorPosition(mv.paths.back().back()));
        actor.setPosition(at);
        actor.setElevation(0.0f);
        building->closeEntryDoor(&actor);
        finishBuildingMovement(actor, mv);
        return;
    }
    if (mv.targetLocator.empty() || mv.paths.empty() || !building) {
        finish();
        return;
    }
    const std::vector<std::string>& path = mv.paths.back();
    if (path.empty()) VRN_FAIL("Somehow generated an empty building path.");
    const int walkType = mv.leaving ? 0 : 3;
    if (mv.mode == BuildingMovementInfo::AtSlot) {
        mv.mode = BuildingMovementInfo::Teleporting;
        mv.targetLocator = Building::kEnterLocator;
        addTeleportSequences(actor, *building, false, false);
        return;
    }
    if (mv.mode == BuildingMovementInfo::Teleporting) {
        placeAt(actor, building->locatorPosition(Building::kEnterLocator));
        mv.mode = BuildingMovementInfo::WalkInside;
        walkBuildingPath(mv, actor, walkType);
        return;
    }
    if (mv.targetLocator != path.back()) {
        if (mv.mode == BuildingMovementInfo::FromExit) building->openExitDoor(&actor);
        walkBuildingPath(mv, actor, walkType);
        return;
    }
    if (mv.mode == BuildingMovementInfo::FromExit) {
        mv.mode = BuildingMovementInfo::Teleporting;
        mv.paths.pop_back();
        mv.targetLocator = Building::kEnterLocator;
        building->closeExitDoor(&actor);
        addTeleportSequences(actor, *building, false, false);
    } else if (mv.mode == BuildingMovementInfo::WalkInside) {
        building->closeEntryDoor(&actor);
        finish();
    }
}

void SequenceCoordinator::addTeleportSequences(ZOActor& actor, Building& building, bool entering, bool openExitDoor)
{
    actor.pushSequence(ProceduralSequence::makeInvisibleSequence(3, &actor, 0.4f));
    RunnerPtr second = ProceduralSequence::makeInvisibleSequence(3, &actor, 0.2f);
    Building* at = &building;
    ZOActor* who = &actor;
    if (!entering)
        second->setListener([at, who] { at->openEntryDoor(who); });
    else if (openExitDoor)
        second->setListener([at, who] { at->openExitDoor(who); });
    actor.pushSequence(second);
}

void SequenceCoordinator::finishBuildingMovement(ZOActor& actor, BuildingMovementInfo& mv)
{
    const std::shared_ptr<BuildingMovementInfo> keep = movementOf(actor);
    if (auto* character = dynamic_cast<Character*>(&actor);
        character && getActionState(*character) == None && mv.completeOnExit)
        insertActionCompleteSequence(*character);
    if (mv.building) mv.building->removeIncomingActor(&actor);
    m_buildingMovements.erase(&actor);
    const auto it = m_deferredSequences.find(&actor);
    if (it == m_deferredSequences.end()) return;
    const std::list<RunnerPtr> runners(it->second.begin(), it->second.end());
    m_deferredSequences.erase(it);
    if (!runners.empty()) actor.insertSequences(runners);
}

void SequenceCoordinator::reverseBuildingPaths(BuildingMovementInfo& mv)
{
    if (mv.paths.empty()) return;
    const std::vector<std::string>& last = mv.paths.back();
    const bool walking = mv.mode == BuildingMovementInfo::FromExit || mv.mode == BuildingMovementInfo::WalkInside;
    if (walking && !mv.targetLocator.empty() && !last.empty() && mv.targetLocator != last.back()) {
        const auto at = std::find(last.begin(), last.end(), mv.targetLocator);
        if (at != last.end() && at + 1 != last.end()) mv.targetLocator = *(at + 1);
    }
    for (std::vector<std::string>& path : mv.paths) std::reverse(path.begin(), path.end());
}

// --- Elevator ------------------------------------------------------------------------------

void SequenceCoordinator::insertElevatorRideSequence(Character& character, Building& building)
{
    std::string animation;
    if (building.elevatorState() == 1) {
        building.lowerElevator();
        animation = GameLogicParameters::instance().elevatorDownCharAnimName;
    } else if (building.elevatorState() == 3) {
        animation = GameLogicParameters::instance().elevatorUpCharAnimName;
    } else {
        return;
    }
    const std::string mapped = ZOUtils::mapCharacterAnimation(animation, character, &building);
    character.pushSequence(ProceduralSequence::makeMovementSequence(&character, mapped, true));
}

void SequenceCoordinator::onElevatorReady(Character& character)
{
    const std::shared_ptr<BuildingMovementInfo> mv = movementOf(character);
    if (!mv || !mv->building) return;
    Building& building = *mv->building;
    if (building.elevatorState() != 1) {
        building.setElevatorRider(&character);
        building.leaveElevatorBottom(&character);
        resetActorPlacement(character);
        insertElevatorRideSequence(character, building);
        mv->mode = BuildingMovementInfo::RideElevator;
        return;
    }
    const auto record = m_activeActions.find(&character);
    if (record == m_activeActions.end() || mv->mode != BuildingMovementInfo::WaitElevator) return;
    building.setElevatorRider(&character);
    building.leaveElevatorTop(&character);
    stepEnteringBuilding(*record->second, *mv);
}

void SequenceCoordinator::onElevatorArrived(Character& character)
{
    const std::shared_ptr<BuildingMovementInfo> mv = movementOf(character);
    if (!mv || !mv->building) return;
    Building& building = *mv->building;
    if (building.elevatorState() == 1) {
        building.clearElevatorRider();
        mv->mode = BuildingMovementInfo::WalkInside;
        return;
    }
    const auto record = m_activeActions.find(&character);
    if (record == m_activeActions.end()) {
        insertElevatorRideSequence(character, building);
        return;
    }
    record->second->movementIssued = true;
    mv->mode = BuildingMovementInfo::AtElevator;
    building.clearElevatorRider();
}

bool SequenceCoordinator::releaseElevatorOnEnd(Character& character, BuildingMovementInfo& mv)
{
    if (!mv.building) return false;
    Building& building = *mv.building;
    switch (mv.mode) {
        case BuildingMovementInfo::WaitElevator:
            building.leaveElevatorTop(&character);
            mv.mode = BuildingMovementInfo::WalkInside;
            resetActorPlacement(character);
            return true;
        case BuildingMovementInfo::ToElevator:
            building.clearElevatorRider();
            building.serviceElevator();
            mv.mode = BuildingMovementInfo::WalkInside;
            resetActorPlacement(character);
            return true;
        case BuildingMovementInfo::RideElevator: return true;
        case BuildingMovementInfo::AtElevator:
            if (mv.targetLocator != Building::kElevatorLocator) return false;
            building.queueAtElevatorBottom(&character);
            if (building.elevatorState() == 1 && building.isElevatorFree()) building.lowerElevator();
            return true;
        default: return false;
    }
}

// --- Restoring -----------------------------------------------------------------------------

void SequenceCoordinator::restoreBuildingMovement(BuildingMovementInfo& mv, Character& character,
                                                  const CharacterActionInfo& info)
{
    Building& building = *mv.building;
    bool usePathfinding = false;
    if (usesBuildingPathfinding(building, info)) {
        const std::vector<std::string>& entrances = building.getBuildingInfo()->m_perimeterEdgePoints;
        if (entrances.empty()) VRN_FAIL("No perimeter locator ids");
        mv.entryLocator = entrances.front();
        usePathfinding = true;
    } else if (info.perimeterIds().empty()) {
        mv.entryLocator = building.actionLocatorName(&character);
        return;
    } else {
        mv.entryLocator = info.perimeterIds().front();
    }
    const bool doorsNeeded = info.useDoors() || (info.useElevator() && !building.hasElevator());
    const auto pushPath = [&](const std::string& from, const std::string& to) {
        mv.paths.push_back(loadedLocatorPath(building, info, from, to, usePathfinding));
    };
    const ActiveAction* record = activeRecord(character);
    const bool hidden = record ? record->actionType() == CharacterActionType::Hidden
                               : info.actionType() == CharacterActionType::Hidden;
    if (hidden) {
        mv.targetLocator = doorsNeeded ? Building::kEnterLocator : Building::kElevatorLocator;
        mv.mode = doorsNeeded ? BuildingMovementInfo::WalkInside : BuildingMovementInfo::AtElevator;
        pushPath(mv.entryLocator, mv.targetLocator);
        return;
    }
    mv.targetLocator = building.actionLocatorName(&character);
    if (!doorsNeeded) {
        mv.mode = BuildingMovementInfo::WalkInside;
        pushPath(mv.entryLocator, mv.targetLocator);
        return;
    }
    pushPath(mv.entryLocator, Building::kEnterLocator);
    if (!info.useExitDoors()) {
        mv.mode = BuildingMovementInfo::AtSlot;
        return;
    }
    mv.mode = BuildingMovementInfo::FromExit;
    pushPath(Building::kExitLocator, mv.targetLocator);
}

std::vector<std::string> SequenceCoordinator::loadedLocatorPath(Building& building, const CharacterActionInfo& info,
                                                                const std::string& from, const std::string& to,
                                                                bool usePathfinding)
{
    std::vector<std::string> path;
    if (usePathfinding) {
        if (m_campus)
            m_campus->pathfinder().findPathInBuilding(path, building, from, to);
        else
            path = {from, to};
        return path;
    }
    if (info.perimeterIds().empty()) return path;
    if (from == info.perimeterIds().front()) {
        path = info.perimeterIds();
    } else {
        path.push_back(Building::kExitLocator);
        path.insert(path.end(), info.upperPerimeterIds().begin(), info.upperPerimeterIds().end());
    }
    path.push_back(to);
    return path;
}

const BuildingMovementInfo* SequenceCoordinator::buildingMovement(const ZOActor& actor) const
{
    return movementOf(actor).get();
}

void SequenceCoordinator::setInBuilding(const ZOActor& actor, Building* building)
{
    m_buildingMovements[&actor] = std::make_shared<BuildingMovementInfo>(building);
}

}  // namespace Vrn
