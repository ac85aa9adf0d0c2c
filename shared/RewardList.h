#pragma once
// A reward list: one record of the table "RewardList" (RewardListFactory), a titled list of loot
// drop ids (one per reward step) and dialog ids that applies from a minimum power level.

#include <cstdint>
#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

struct RewardList {
    // Reads "title", "prizeIconId", "rewardListId", "minPowerLevel", "lootDropId", "dialogId".
    void initFromJson(const JsonMap& record);

    // Of the named lists, the one with the highest minimum power level that does not exceed the
    // power score (the first named of equal levels); null when every level is higher. The
    // record is the table's, valid until the table is read again.
    static const RewardList* choose(const std::vector<std::string>& rewardListIds, int64_t powerScore);

    std::string title;
    std::string prizeIconId;
    std::string rewardListId;
    int64_t minPowerLevel = 0;
    std::vector<std::string> m_lootDropIds;
    std::vector<std::string> dialogIds;
};

}  // namespace Vrn
