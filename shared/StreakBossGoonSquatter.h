#pragma once
// A boss squatter that returns in tiers and streaks: a boss goon squatter with a tier state. Its
// streaks, cooldown timers and garrison come with boss squatters; this form carries the state
// its taps and screens read.

#include <memory>

#include "BossGoonSquatter.h"
#include "TieredBossInterface.h"

namespace Vrn {

class StreakBossGoonSquatter : public BossGoonSquatter, public TieredBossInterface {
public:
    explicit StreakBossGoonSquatter(std::shared_ptr<ZOActorInfo> info) : BossGoonSquatter(std::move(info)) {}
};

}  // namespace Vrn
