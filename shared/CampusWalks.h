#pragma once
// The game's answer to the actors' walk requests on a campus: the actor's campus's sequence
// coordinator queues the walks, and the campus keeps the claimed destination tiles. Walks of an
// actor outside a campus are reported and dropped.

#include "ZOActor.h"

namespace Vrn {

class CampusWalks : public ZOActor::CampusWalks {
public:
    void insertMoveSequence(ZOActor& actor, const std::string& walkAnimation, const sg::Vec2& target,
                            const sg::Vec2& facing, bool defer, std::function<void()> onArrival) override;
    void moveActorToRoad(ZOActor& actor, const sg::Vec2& facing) override;
    void claimTile(ZOActor& actor, const sg::Vec2& tile) override;
    void releaseTile(ZOActor& actor, const sg::Vec2& tile) override;

    // The one instance the game registers with the actors.
    static CampusWalks& instance();
};

}  // namespace Vrn
