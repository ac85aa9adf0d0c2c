#pragma once
// The table of reward lists: section "RewardList", keyed by "rewardListId". Records are created
// on first request and cached until the next reload. One per process.

#include "RewardList.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class RewardListFactory : public ConfigObjectFactory<RewardList, RewardListFactory> {
public:
    static RewardListFactory& instance();

private:
    RewardListFactory() : ConfigObjectFactory("RewardList", "rewardListId") {}
};

}  // namespace Vrn
