// Characters into and out of buildings for the sequence coordinator: the slot claim of an
// action, the walk by the building's front to the place inside, and the walk back out.

#include <cmath>

#include "Building.h"
#include "BuildingMovementInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterSequenceRunner.h"
#include "PlaceableInfoFactory.h"
#include "ProceduralSequence.h"
#include "SequenceCoordinator.h"
#include "ZOPathfinder.h"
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

void SequenceCoordinator::moveToBuildingForAction(Character& character, Building& building,
                                                  const CharacterActionInfo& info)
{
    if (requestLeaveBuilding(character, false)) return;
    const auto record = m_activeActions.find(&character);
    if (record == m_activeActions.end())
        VRN_FAIL("Called moveToBuildingForAction when no action is set on '%s'.", character.getId().c_str());
    record->second->movementIssued = true;
    (void)info;

    auto movement = std::make_shared<BuildingMovementInfo>(&building);
    m_buildingMovements[&character] = movement;
    movement->entryLocator = building.actionLocatorName(&character);
    const sg::Vec3 place = building.actionPosition(&character);
    const sg::Vec2 facing = building.actionDirection(&character);
    // Seated: at the place's height, facing its way.
    auto arrive = [&character, movement, place, facing] {
        character.setElevation(place.y);
        character.setDirection(facing.x, facing.y);
        character.setFacing(facing);
        movement->mode = BuildingMovementInfo::AtSlot;
        movement->targetLocator = movement->entryLocator;
    };

    // By the front of the building, then in to the place.
    const sg::Vec2 start = character.getPosition();
    const sg::Vec2 front = frontPoint(building);
    std::vector<sg::Vec2> route;
    bool straight = true;
    if (Campus* campus = campusOf(character)) straight = campus->pathfinder().findPath(route, start, front);
    if (route.empty()) route.push_back(start);
    route.push_back(groundPoint(place));
    const sg::Vec2 end = route.back();
    if (std::hypot(end.x - start.x, end.y - start.y) < kSamePoint) {
        arrive();
        return;
    }
    RunnerPtr runner = makeTravelRunner(character, route, straight, walkAnimationFor(character));
    runner->setLeaveHook(std::move(arrive));
    character.pushSequence(runner);
}

bool SequenceCoordinator::requestLeaveBuilding(ZOActor& actor, bool abort)
{
    const auto it = m_buildingMovements.find(&actor);
    if (it == m_buildingMovements.end()) return false;
    const std::shared_ptr<BuildingMovementInfo> movement = it->second;
    movement->leaving = true;
    movement->abortWalk = abort;
    stepLeavingBuilding(actor, *movement);
    return true;
}

void SequenceCoordinator::stepLeavingBuilding(ZOActor& actor, BuildingMovementInfo& movement)
{
    // Seated inside: the walk back out to the front, unless the leave is cut short.
    if (movement.mode == BuildingMovementInfo::AtSlot && movement.building) {
        const sg::Vec2 front = frontPoint(*movement.building);
        movement.mode = BuildingMovementInfo::WalkInside;
        movement.targetLocator.clear();
        if (movement.abortWalk) {
            movement.completeOnExit = false;
            actor.setPosition(front);
        } else if (std::hypot(front.x - actor.getPosition().x, front.y - actor.getPosition().y) >= kSamePoint) {
            actor.setElevation(0.0f);
            actor.pushSequence(makeTravelRunner(actor, {actor.getPosition(), front}, true, walkAnimationFor(actor)));
            return;
        }
    }
    actor.setElevation(0.0f);
    finishBuildingMovement(actor);
}

const BuildingMovementInfo* SequenceCoordinator::buildingMovement(const ZOActor& actor) const
{
    const auto it = m_buildingMovements.find(&actor);
    return it == m_buildingMovements.end() ? nullptr : it->second.get();
}

void SequenceCoordinator::setInBuilding(const ZOActor& actor, Building* building)
{
    m_buildingMovements[&actor] = std::make_shared<BuildingMovementInfo>(building);
}

void SequenceCoordinator::finishBuildingMovement(ZOActor& actor)
{
    const auto movement = m_buildingMovements.find(&actor);
    if (movement != m_buildingMovements.end()) {
        const bool completeOnExit = movement->second->completeOnExit;
        m_buildingMovements.erase(movement);
        if (completeOnExit)
            if (auto* character = dynamic_cast<Character*>(&actor); character && getActionState(*character) == None)
                insertActionCompleteSequence(*character);
    }
    const auto it = m_deferredSequences.find(&actor);
    if (it == m_deferredSequences.end()) return;
    const std::vector<RunnerPtr> runners = std::move(it->second);
    m_deferredSequences.erase(it);
    for (const RunnerPtr& runner : runners) actor.pushSequence(runner);
}

}  // namespace Vrn
