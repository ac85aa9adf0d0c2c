#include "UpdateProgressHelper.h"

#include <memory>

#include "Campus.h"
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
    const bool dispatched = goals->onObjectiveEvent(name, parameter, amount, amount2);
    // The tutorial sees the event at once, even while the goal manager holds it back.
    player->tutorialProgress().queueEvent(name, parameter);
    if (dispatched) notifyCampusSpawner(*player, name, parameter);
}

void notifyCampusSpawner(const ZOPlayer& player, const std::string& name, const std::string& parameter)
{
    if (Campus* campus = player.currentCampusOrNull()) campus->squatterSpawner().onObjectiveEvent(name, parameter);
}

}  // namespace Vrn
