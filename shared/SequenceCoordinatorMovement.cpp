// Moving actors for the sequence coordinator: single moves with an arrival callback or a final
// facing, the walk to a road, the debris clearer's walk, and the placement of play-space
// actions' characters around their lead.

#include <cmath>

#include "Campus.h"
#include "Character.h"
#include "BuildingMovementInfo.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterSequenceRunner.h"
#include "CharacterSkinInfo.h"
#include "ProceduralSequence.h"
#include "RoadManager.h"
#include "SequenceCoordinator.h"
#include "ZOPathfinder.h"
#include "common/DLog.h"
#include "deco/Placeable.h"

namespace Vrn {

namespace {

constexpr float kSamePoint = 0.0001f;

float distance(const sg::Vec2& a, const sg::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The point halfway along the route's length.
sg::Vec2 halfway(const std::vector<sg::Vec2>& route)
{
    if (route.empty()) return sg::Vec2(0.0f, 0.0f);
    float total = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) total += distance(route[i - 1], route[i]);
    float left = total * 0.5f;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const float leg = distance(route[i - 1], route[i]);
        if (leg >= left && leg > 0.0f) return route[i - 1] + (route[i] - route[i - 1]) * (left / leg);
        left -= leg;
    }
    return route.back();
}

}  // namespace

Campus* SequenceCoordinator::campusOf(ZOActor& actor) const
{
    return m_campus ? m_campus : actor.getCampus();
}

sg::Vec2 SequenceCoordinator::frontPoint(const Placeable& placeable)
{
    const sg::Size size = placeable.getRotatedFootprint();
    const sg::Vec2 p = placeable.getPosition();
    return sg::Vec2(p.x + size.width * 0.5f, p.y - 0.5f);
}

void SequenceCoordinator::setArrival(const RunnerPtr& runner, ZOActor& actor, const sg::Vec2& facing,
                                     std::function<void()> onArrival)
{
    if (onArrival) {
        runner->setLeaveHook(std::move(onArrival));
    } else if (std::hypot(facing.x, facing.y) >= kSamePoint) {
        runner->setLeaveHook([&actor, facing] {
            actor.setDirection(facing.x, facing.y);
            actor.setFacing(facing);
        });
    }
}

SequenceCoordinator::RunnerPtr SequenceCoordinator::makeTravelRunner(ZOActor& actor, const std::vector<sg::Vec2>& route,
                                                                     bool straight, const std::string& walkAnimName)
{
    return ProceduralSequence::makeTravelSequence(&actor, route, straight, walkAnimName);
}

void SequenceCoordinator::insertMoveSequence(ZOActor& actor, const std::string& walkAnimName, const sg::Vec2& target,
                                             const sg::Vec2& facing, bool defer, std::function<void()> onArrival)
{
    Campus* campus = campusOf(actor);
    const auto travel = [&](RunnerPtr& runner) {
        std::vector<sg::Vec2> route;
        const bool straight = campus ? campus->pathfinder().findPath(route, actor.getPosition(), target) : true;
        if (route.empty()) route = {actor.getPosition(), target};
        runner = makeTravelRunner(actor, route, straight, walkAnimName);
        setArrival(runner, actor, facing, std::move(onArrival));
    };

    if (!isInBuilding(actor)) {
        RunnerPtr runner;
        if (distance(actor.getPosition(), target) >= kSamePoint) {
            travel(runner);
            actor.pushSequence(runner);
            actor.setDestination(target.x, target.y);
            return;
        }
        // Already there: one pass of the idle animation, then the arrival.
        const CharacterSkinInfo* skin = actor.getSkin();
        runner = ProceduralSequence::makeWaitSequence(&actor, skin ? skin->idleAnimId() : std::string());
        runner->releaseWaits();
        setArrival(runner, actor, facing, std::move(onArrival));
        actor.pushSequence(runner);
        return;
    }
    if (defer) {
        RunnerPtr runner;
        travel(runner);
        m_deferredSequences[&actor].push_back(runner);
    }
    // The actor leaves its building first; deferred moves queue once it is out.
    const std::shared_ptr<BuildingMovementInfo> movement = m_buildingMovements.at(&actor);
    stepLeavingBuilding(actor, *movement);
}

std::size_t SequenceCoordinator::deferredCount(const ZOActor& actor) const
{
    const auto it = m_deferredSequences.find(&actor);
    return it == m_deferredSequences.end() ? 0 : it->second.size();
}

std::string SequenceCoordinator::walkAnimationFor(const ZOActor& actor) const
{
    const CharacterSkinInfo* skin = actor.getSkin();
    if (!skin) return {};
    if (const auto* character = dynamic_cast<const Character*>(&actor)) {
        if (const ActiveAction* record = activeRecord(*character); record && record->state == Travelling)
            return record->action->isHideOut() ? skin->walkAnimId() : skin->runAnimId();
    }
    return isInBuilding(actor) ? skin->runAnimId() : skin->walkAnimId();
}

sg::Vec2 SequenceCoordinator::roadPointNear(ZOActor& actor)
{
    sg::Vec2 point(0.0f, 0.0f);
    if (Campus* campus = campusOf(actor)) {
        const RoadManager& roads = campus->roadManager();
        if (roads.hasRoads()) {
            point = roads.randomRoadPointNear(actor.getPosition());
        } else {
            const sg::Vec2 tile = campus->randomUnlockedTile(false);
            point = sg::Vec2(std::trunc(tile.x) + 0.5f, std::trunc(tile.y) + 0.5f);
        }
    }
    actor.setDestination(point.x, point.y);
    return point;
}

void SequenceCoordinator::moveActorToRoad(ZOActor& actor, const sg::Vec2& facing)
{
    const sg::Vec2 target = roadPointNear(actor);
    insertMoveSequence(actor, walkAnimationFor(actor), target, facing, false, nullptr);
}

void SequenceCoordinator::resetActorPlacement(ZOActor& actor)
{
    const sg::Vec2 facing = actor.getFacing();
    const float elevation = actor.getElevation();
    actor.setPosition(actor.getPosition());
    const sg::Vec2 direction = actor.getDirection();
    actor.setDirection(direction.x, direction.y);
    actor.setFacing(facing);
    actor.setElevation(elevation);
}

void SequenceCoordinator::moveCharactersToPlaySpaceActionStart(const std::vector<Character*>& characters)
{
    if (characters.empty()) VRN_FAIL("Empty container: characters");
    Character* lead = characters[0];
    CharacterAction* action = currentAction(*lead);
    if (!action) return;
    const CharacterActionInfo& info = action->info();
    const PlayspaceActionBehavior mode = info.supportMode();
    const bool meets = mode == PlayspaceActionBehavior::MeetAndWanderIndependently ||
                       mode == PlayspaceActionBehavior::MeetAndWanderTogether ||
                       mode == PlayspaceActionBehavior::MeetAndFollowTogether;
    std::optional<sg::Vec2> meetingPoint;
    if (meets && characters.size() == 2) {
        std::vector<sg::Vec2> route;
        if (Campus* campus = campusOf(*lead))
            campus->pathfinder().findPath(route, lead->getPosition(), characters[1]->getPosition());
        if (route.empty()) route = {lead->getPosition(), characters[1]->getPosition()};
        meetingPoint = halfway(route);
    } else if (meets && characters.size() >= 3) {
        meetingPoint = lead->getPosition();
    }
    const bool together =
        mode == PlayspaceActionBehavior::MeetAndWanderTogether ||
        mode == PlayspaceActionBehavior::MeetAndFollowTogether;

    for (Character* c : characters) {
        sg::Vec2 target = meetingPoint ? *meetingPoint : c->getPosition();
        const auto it = m_activeActions.find(c);
        if (it == m_activeActions.end()) break;
        std::function<void()> callback;
        if (c != lead) {
            if (const std::optional<std::size_t> index = action->supportIndex(c->getId())) {
                if (*index < info.supportOffsets().size()) target += info.supportOffsets()[*index];
                if (*index < info.supportDirections().size()) {
                    const sg::Vec2 d = info.supportDirections()[*index];
                    callback = [c, d] {
                        c->setDirection(d.x, d.y);
                        c->setFacing(d);
                    };
                } else {
                    callback = [c, lead] {
                        const sg::Vec2 d = lead->getDirection();
                        c->setDirection(d.x, d.y);
                        c->setFacing(lead->getFacing());
                    };
                }
            }
            if (together) action->addFollower(c);
        }
        moveToPlaySpaceActionStart(*c, *it->second, target, std::move(callback));
    }
}

void SequenceCoordinator::moveToPlaySpaceActionStart(Character& character, ActiveAction& record,
                                                     std::optional<sg::Vec2> target, std::function<void()> onArrival)
{
    // Inside a building it leaves first; a later step comes back here.
    if (requestLeaveBuilding(character, false)) return;
    const CharacterActionInfo& info = record.info();
    if (!info.startingPlaceable().empty()) {
        insertMoveSequence(character, walkAnimationFor(character), placeablePosition(character, info.startingPlaceable()),
                           info.animationDirection(), false, std::move(onArrival));
    } else if (target) {
        insertMoveSequence(character, walkAnimationFor(character), *target, info.animationDirection(), false,
                           std::move(onArrival));
    }
    record.movementIssued = true;
}

sg::Vec2 SequenceCoordinator::placeablePosition(const Character& character, const std::string& placeableId)
{
    Campus* campus = m_campus ? m_campus : const_cast<Character&>(character).getCampus();
    if (!placeableId.empty() && campus) {
        const auto& placeables = campus->getPlaceablesWithId(placeableId);
        if (!placeables.empty()) return frontPoint(**placeables.begin());
    }
    return character.getPosition();
}

void SequenceCoordinator::moveToPlaceableForAction(Character& character, Placeable* placeable)
{
    if (!placeable) return;
    std::vector<sg::Vec2> route;
    bool straight = true;
    if (Campus* campus = campusOf(character))
        straight = campus->pathfinder().findPath(route, character.getPosition(), frontPoint(*placeable));
    if (route.empty()) VRN_FAIL("Invalid empty path");
    if (route.size() <= 2 && distance(route.front(), route.back()) < kSamePoint) return;
    character.pushSequence(makeTravelRunner(character, route, straight, walkAnimationFor(character)));
}

}  // namespace Vrn
