#include "ProceduralMissionStates.h"

#include <map>

#include "common/DLog.h"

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
