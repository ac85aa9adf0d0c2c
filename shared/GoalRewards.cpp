#include "GoalRewards.h"

#include "DooberManager.h"
#include "Reward.h"
#include "model/Goal.h"

namespace Vrn {

void awardGoalReward(const Goal& goal)
{
    const std::string& rewardId = goal.getRewardId();
    if (rewardId.empty()) return;
    DooberManager::local().awardWithDoobersAtBuilding(DooberSpaceType::Campus, Reward::fromRewardId(rewardId), nullptr,
                                                      1);
}

}  // namespace Vrn
