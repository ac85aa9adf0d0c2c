#pragma once
// The saved form of a reward bundle (ZOReward): the base reward id, the extra rewards (experience,
// currencies, event experience only), the extra loot and the bundle's flag.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KestrinMessages {
class ZOReward;
}  // namespace KestrinMessages

namespace Vrn {

struct RewardRecord {
    struct Extra {
        int64_t xp = 0;
        int64_t eventXp = 0;
        std::map<std::string, int64_t> currencies;  // currency key -> amount
    };
    std::string baseRewardId;  // empty: no base reward
    std::vector<Extra> extras;
    std::map<std::string, int32_t> extraLoot;  // loot id -> count
    bool flag = true;                         // true in every bundle the game makes

    // Field 1 only with a base reward; field 4 always.
    void write(KestrinMessages::ZOReward& out) const;
    // A later duplicate loot id wins; an empty field 1 gives no base reward.
    static RewardRecord read(const KestrinMessages::ZOReward& in);
};

}  // namespace Vrn
