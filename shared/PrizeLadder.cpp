#include "PrizeLadder.h"

#include "ObjectiveEventNames.h"
#include "PrizeInfo.h"
#include "UpdateProgressHelper.h"

namespace Vrn {

void PrizeLadder::claimPrize(const PrizeInfo& prize)
{
    m_claimedPrizeIds.insert(prize.id);
    updateObjectiveProgress(ObjectiveEvent::eventPrizeClaimed, prize.id, 1, 0);
    refresh();
}

}  // namespace Vrn
