#pragma once
// The table of reward records: section "Reward", keyed by "rewardId". Every id yields a plain
// RewardInfo, created on first request and cached until the next reload. One per process; the
// configuration load calls reload() at its step.

#include "RewardInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class RewardInfoFactory : public ConfigObjectFactory<RewardInfo, RewardInfoFactory> {
public:
    static RewardInfoFactory& instance();

private:
    RewardInfoFactory() : ConfigObjectFactory("Reward", "rewardId") {}
};

}  // namespace Vrn
