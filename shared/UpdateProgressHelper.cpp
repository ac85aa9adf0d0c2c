#include "UpdateProgressHelper.h"

#include <memory>

#include "ZOPlayer.h"
#include "common/DLog.h"
#include "model/GoalProgressManager.h"

namespace Vrn {

void updateObjectiveProgress(const std::string& name, const std::string& parameter, int64_t amount, int64_t amount2)
{
    // Held for the whole call: a side effect of the report may release the player.
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player) return;
    GoalProgressManager* goals = player->getGoalProgressManager();
    if (!goals) VRN_FAIL("Missing goal progress manager.");
    goals->onObjectiveEvent(name, parameter, amount, amount2);
    // The tutorial and the campus's entity spawner take the event once they exist.
}

}  // namespace Vrn
