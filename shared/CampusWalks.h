#pragma once
// The game's answer to the actors' walk requests on a campus. Until actors walk along the walk
// graph an actor arrives at once: it stands on the target tile, turns to the facing (or runs the
// arrival callback) and claims its destination tile on its campus.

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
