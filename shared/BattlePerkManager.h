#pragma once
// The battle perk manager: the player's levels of battle perks and the buffs they grant. This
// first form keeps no levels, so a perk grants no buff yet; combatants already ask it for their
// perk buffs.

#include <memory>
#include <vector>

namespace Vrn {

class BattleBuff;
class Player;
struct BattlePerk;

class BattlePerkManager {
public:
    // The manager of the player's perks (one manager while no player keeps perk levels).
    static BattlePerkManager& of(Player* player);

    // For each perk that names a buff, in order, a new buff at the player's level of the perk.
    std::vector<std::shared_ptr<BattleBuff>> buffsForPerks(const std::vector<std::shared_ptr<const BattlePerk>>& perks) const;
};

}  // namespace Vrn
