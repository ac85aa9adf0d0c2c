#include "ObjectiveProgress.h"

#include "common/DLog.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"

namespace Vrn {

void updateObjectiveProgress(const std::string& name, const std::string& parameter, int64_t amount, int32_t)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    GoalProgressManager* goals = player ? player->getGoalProgressManager() : nullptr;
    if (!goals) VRN_FAIL("Missing goal progress manager.");
    goals->onObjectiveEvent(name, parameter, amount, 0);
}

}  // namespace Vrn
