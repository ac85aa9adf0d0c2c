#include "CampusWalks.h"

#include "Campus.h"
#include "SequenceCoordinator.h"
#include "common/CLog.h"

namespace Vrn {

CampusWalks& CampusWalks::instance()
{
    static CampusWalks walks;
    return walks;
}

void CampusWalks::insertMoveSequence(ZOActor& actor, const std::string& walkAnimation, const sg::Vec2& target,
                                     const sg::Vec2& facing, bool defer, std::function<void()> onArrival)
{
    Campus* campus = actor.getCampus();
    if (!campus) {
        VRN_CLOG("Walk of actor %s outside a campus", actor.getId().c_str());
        return;
    }
    campus->sequenceCoordinator().insertMoveSequence(actor, walkAnimation, target, facing, defer, std::move(onArrival));
}

void CampusWalks::moveActorToRoad(ZOActor& actor, const sg::Vec2& facing)
{
    Campus* campus = actor.getCampus();
    if (!campus) {
        VRN_CLOG("Walk of actor %s outside a campus", actor.getId().c_str());
        return;
    }
    campus->sequenceCoordinator().moveActorToRoad(actor, facing);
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
