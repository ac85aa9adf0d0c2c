#include "ProceduralMissionStates.h"

#include <map>

#include "ZOPlayer.h"
#include "common/DLog.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgressManager.h"

namespace Vrn {

namespace {
std::map<const ZOPlayer*, std::shared_ptr<ProceduralMissionStates>>& installed()
{
    static std::map<const ZOPlayer*, std::shared_ptr<ProceduralMissionStates>> states;
    return states;
}
}  // namespace

const Goal& ProceduralSlotInfo::getGoal() const
{
    VRN_FAIL("no goal");
}

void ProceduralSlotInfo::startGoal()
{
    if (!holdsGoal()) VRN_FAIL("startGoal needs a goal");
    if (Goal* goal = GoalManager::getInstance().findGoal(getGoal().getId()))
        ZOPlayer::local()->getGoalProgressManager()->startGoal(goal);
}

ProceduralMissionStates::Slot ProceduralMissionStates::findGoalSlot(const std::string&) const
{
    return {-1, -1};
}

ProceduralSlotInfo& ProceduralMissionStates::getGoalSlotInfo(int32_t number)
{
    VRN_FAIL("bad index %d in getGoalSlotInfo", number);
}

ProceduralMissionStates& ProceduralMissionStates::of(const ZOPlayer* player)
{
    static ProceduralMissionStates empty;
    const auto it = installed().find(player);
    return it == installed().end() ? empty : *it->second;
}

void ProceduralMissionStates::install(const ZOPlayer* player, std::shared_ptr<ProceduralMissionStates> states)
{
    if (states) installed()[player] = std::move(states);
    else installed().erase(player);
}

}  // namespace Vrn
