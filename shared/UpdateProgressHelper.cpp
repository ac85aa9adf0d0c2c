#include "UpdateProgressHelper.h"

#include <memory>

#include "TutorialProgressManager.h"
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
    player->tutorialProgress().queueEvent(name, parameter);
    // The campus's entity spawner takes the event once it exists.
}

}  // namespace Vrn
