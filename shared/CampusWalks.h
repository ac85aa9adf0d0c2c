#pragma once
// The game's answer to the actors' walk requests on a campus: walks go to the actor's campus's
// sequence coordinator, which plans the route and queues a travel sequence that the actor walks
// by root motion, frame by frame; destination tiles are claimed on the campus. An actor on no
// campus is refused with a log line.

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
