#include "CampusWalks.h"

#include "Campus.h"
#include "SequenceCoordinator.h"
#include "common/CLog.h"

namespace Vrn {

namespace {

// The actor's campus, or null (logged) for an actor in another space or none.
Campus* campusFor(ZOActor& actor, const char* operation)
{
    Campus* campus = actor.getCampus();
    if (!campus) VRN_CLOG("%s of actor %s: the actor is on no campus", operation, actor.getId().c_str());
    return campus;
}

}  // namespace

CampusWalks& CampusWalks::instance()
{
    static CampusWalks walks;
    return walks;
}

void CampusWalks::insertMoveSequence(ZOActor& actor, const std::string& walkAnimation, const sg::Vec2& target,
                                     const sg::Vec2& facing, bool defer, std::function<void()> onArrival)
{
    if (Campus* campus = campusFor(actor, "insertMoveSequence"))
        campus->sequenceCoordinator().insertMoveSequence(actor, walkAnimation, target, facing, defer,
                                                         std::move(onArrival));
}

void CampusWalks::moveActorToRoad(ZOActor& actor, const sg::Vec2& facing)
{
    if (Campus* campus = campusFor(actor, "moveActorToRoad")) campus->sequenceCoordinator().moveActorToRoad(actor, facing);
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
