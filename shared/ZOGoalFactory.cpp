#include "ZOGoalFactory.h"

#include <set>

#include "BribeProgress.h"
#include "ZOGoalProgress.h"

namespace Vrn {

ZOGoalConfigFactory& ZOGoalConfigFactory::getInstance()
{
    static ZOGoalConfigFactory table;
    return table;
}

void ZOGoalConfigFactory::releaseConfigs()
{
    m_configs.clear();
    m_released = true;
}

ZOGoalFactory::ZOGoalFactory() : m_config(&ZOGoalConfigFactory::getInstance()) {}

void ZOGoalFactory::reload()
{
    m_config->reload();
}

Goal* ZOGoalFactory::getGoal(const std::string& goalId)
{
    return m_config->hasConfig(goalId) ? m_config->getConfig(goalId) : nullptr;
}

std::vector<Goal*> ZOGoalFactory::createGoals()
{
    const std::set<std::string> ids(m_config->getIds().begin(), m_config->getIds().end());
    std::vector<Goal*> goals;
    goals.reserve(ids.size());
    for (const std::string& id : ids) goals.push_back(m_config->getConfig(id));
    m_config->releaseConfigs();
    return goals;
}

std::shared_ptr<GoalProgress> ZOGoalFactory::createGoalProgress(Goal* goal)
{
    const auto* gameGoal = dynamic_cast<ZOGoal*>(goal);
    if (gameGoal && gameGoal->isBribe()) return BribeProgress::create(goal);
    return ZOGoalProgress::create(goal);
}

void ZOGoalFactory::finalizeGoal(Goal* goal)
{
    if (auto* gameGoal = dynamic_cast<ZOGoal*>(goal)) gameGoal->applyObjectivePrices();
}

}  // namespace Vrn
