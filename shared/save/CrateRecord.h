#pragma once
// The saved form of an order-board crate (CrateReward): its reward bundle, granted flag, tracking
// values and mission id.

#include <string>

#include "save/RewardRecord.h"

namespace KestrinMessages {
class CrateReward;
}

namespace Vrn {

struct CrateRecord {
    RewardRecord reward;
    bool lootGranted = false;
    std::string eventName, object, kingdom, custom2;  // tracking values
    std::string missionId;

    // All four fields always.
    void write(KestrinMessages::CrateReward& out) const;
    // Extra loot of count 0 or less is dropped.
    static CrateRecord read(const KestrinMessages::CrateReward& in);
};

}  // namespace Vrn
