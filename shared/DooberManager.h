#pragma once
// The doober manager: the one door through which game code grants a reward bundle to the local
// player with its collectible pickups (doobers) at an origin. This form grants at once and
// spawns no pickups yet; the doober sprites come with their own manager state. One per process.

namespace Vrn {

class Reward;
class TiledEntity;

class DooberManager {
public:
    // The local player's doober manager.
    static DooberManager& local();

    // Granting
    // Grants the bundle to the local player (nothing without one); its doobers belong at the
    // entity, or at the default drop origin when it is null. Always true.
    bool awardWithDoobersAtBuilding(const Reward& reward, const TiledEntity* entity);
};

}  // namespace Vrn
