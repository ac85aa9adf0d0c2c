#include "DooberManager.h"

#include "Reward.h"
#include "RewardInfo.h"
#include "ZOPlayerServices.h"

namespace Vrn {

DooberManager& DooberManager::local()
{
    static DooberManager manager;
    return manager;
}

bool DooberManager::awardWithDoobersAtBuilding(const Reward& reward, const TiledEntity*)
{
    if (ZOPlayerServices* player = ZOPlayerServices::local()) player->grantReward(reward, true);
    return true;
}

}  // namespace Vrn
