#include "CampusWalks.h"

#include "Campus.h"
#include "RoadManager.h"

namespace Vrn {

CampusWalks& CampusWalks::instance()
{
    static CampusWalks walks;
    return walks;
}

void CampusWalks::insertMoveSequence(ZOActor& actor, const std::string&, const sg::Vec2& target, const sg::Vec2& facing,
                                     bool, std::function<void()> onArrival)
{
    // As the walk's runner would, the actor's behaviours make way for what follows the walk.
    actor.clearBehaviors();
    actor.setPosition(target);
    if (onArrival) {
        onArrival();
        return;
    }
    if (facing.x != 0.0f || facing.y != 0.0f) actor.setFacing(facing);
}

void CampusWalks::moveActorToRoad(ZOActor& actor, const sg::Vec2& facing)
{
    Campus* campus = actor.getCampus();
    if (!campus) return;
    const RoadManager& roads = campus->roadManager();
    const sg::Vec2 target =
        roads.hasRoads() ? roads.randomRoadPointNear(actor.getPosition()) : campus->randomUnlockedTile(false);
    insertMoveSequence(actor, std::string(), target, facing, false, nullptr);
}

void CampusWalks::claimTile(ZOActor& actor, const sg::Vec2& tile)
{
    if (Campus* campus = actor.getCampus()) campus->addActorTile(tile.x, tile.y);
}

void CampusWalks::releaseTile(ZOActor& actor, const sg::Vec2& tile)
{
    if (Campus* campus = actor.getCampus()) campus->removeActorTile(tile.x, tile.y);
}

}  // namespace Vrn
