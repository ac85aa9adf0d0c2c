#include "RewardList.h"

#include "RewardListFactory.h"
#include "common/JsonMap.h"

namespace Vrn {

void RewardList::initFromJson(const JsonMap& record)
{
    title = record.getString("title");
    prizeIconId = record.getString("prizeIconId");
    rewardListId = record.getString("rewardListId");
    minPowerLevel = record.getInt64Or("minPowerLevel", 0);
    m_lootDropIds = record.getStringList("lootDropId");
    dialogIds = record.getStringList("dialogId");
}

const RewardList* RewardList::choose(const std::vector<std::string>& rewardListIds, int64_t powerScore)
{
    const RewardList* chosen = nullptr;
    for (const std::string& id : rewardListIds) {
        const RewardList* list = RewardListFactory::instance().getConfig(id);
        if (list->minPowerLevel > powerScore) continue;
        if (!chosen || list->minPowerLevel > chosen->minPowerLevel) chosen = list;
    }
    return chosen;
}

}  // namespace Vrn
