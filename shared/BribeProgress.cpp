#include "BribeProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "CharacterNotes.h"
#include "GameLogicParameters.h"
#include "ZOGoal.h"
#include "common/Notif/NC.h"
#include "model/Objective.h"

namespace Vrn {

std::shared_ptr<BribeProgress> BribeProgress::create(Goal* goal)
{
    return std::make_shared<BribeProgress>(goal);
}

void BribeProgress::completeObjective(const std::string& objectiveId)
{
    const std::shared_ptr<Objective> step = getGoal()->findObjective(objectiveId);
    Notif::NC<Notif::Generic>::instance().post(BribeObjectiveSatisfiedNote{step.get(), gameGoal().characterId()});
}

bool BribeProgress::completeStep(const Objective& step)
{
    if (!canSettle(step)) return false;
    GoalProgress::completeObjective(step.getId());
    settle(step);
    Notif::NC<Notif::Generic>::instance().post(BribeRequirementCompleteNote{&step});
    return true;
}

bool BribeProgress::isStepCompleted(const Objective& step) const
{
    return isObjectiveComplete(step.getId());
}

bool BribeProgress::isStepSatisfied(const Objective& step)
{
    if (isStepCompleted(step)) return true;
    const auto entry = getInProgressObjectives().find(step.getId());
    if (entry == getInProgressObjectives().end()) return false;
    return checkObjectiveCompletion(step, entry->second).complete;
}

int32_t BribeProgress::stepSkipCost(const std::string& objectiveId, bool prorate)
{
    gameGoal().fillObjectiveSkipCostsFromPrice();
    const std::shared_ptr<Objective> step = getGoal()->findObjective(objectiveId);
    if (!step || isStepSatisfied(*step)) return 0;
    const int32_t price = step->getSkipCost();
    if (!prorate) return price;
    const int32_t prorated = getObjectiveBribeCost(objectiveId);
    const float rate = std::max(static_cast<float>(GameLogicParameters::instance().bribeProrateRate), 0.0f);
    const float cost = static_cast<float>(price) - std::trunc(static_cast<float>(price - prorated) * rate);
    if (!(cost > 0.0f)) return 0;
    if (cost >= static_cast<float>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(cost);
}

std::size_t BribeProgress::remainingSteps() const
{
    return getObjectiveCount() - getCompletedObjectives().size();
}

}  // namespace Vrn
