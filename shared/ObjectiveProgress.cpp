#include "ObjectiveProgress.h"

#include "model/GoalProgressManager.h"
#include "model/Player.h"

namespace Vrn {

void updateObjectiveProgress(const std::string& eventName, const std::string& parameter, int64_t amount, int32_t flags)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) return;
    if (GoalProgressManager* goals = player->getGoalProgressManager())
        goals->onObjectiveEvent(eventName, parameter, amount, flags);
}

}  // namespace Vrn
