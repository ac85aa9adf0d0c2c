#include "BattlePerkManager.h"

#include "BattleBuff.h"

namespace Vrn {

BattlePerkManager& BattlePerkManager::of(Player*)
{
    static BattlePerkManager manager;
    return manager;
}

std::vector<std::shared_ptr<BattleBuff>> BattlePerkManager::buffsForPerks(const std::vector<std::shared_ptr<const BattlePerk>>&) const
{
    // No perk has a level yet.
    return {};
}

}  // namespace Vrn
