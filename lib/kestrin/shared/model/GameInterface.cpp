#include "model/GameInterface.h"

#include "model/AchievementProgressManager.h"
#include "model/GoalProgressManager.h"
#include "model/TimedPromo/TimedPromoManager.h"

namespace Vrn {

namespace {
GameInterface* installed = nullptr;
}

GameInterface& GameInterface::getInstance()
{
    static GameInterface engineInterface;
    return installed ? *installed : engineInterface;
}

void GameInterface::setInstance(GameInterface* instance)
{
    installed = instance;
}

GoalProgressManager* GameInterface::createGoalProgressManager(Player* player)
{
    return new GoalProgressManager(player);
}

TimedPromo::Manager* GameInterface::createTimedPromoManager()
{
    return new TimedPromo::Manager();
}

AchievementProgressManager* GameInterface::createAchievementProgressManager()
{
    return new AchievementProgressManager();
}

}  // namespace Vrn
