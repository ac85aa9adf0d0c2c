#pragma once
// A streak boss hidden in a garrison. Its garrison defence comes with garrisons; this form is
// told apart from other squatters by its class.

#include <memory>

#include "StreakBossGoonSquatter.h"

namespace Vrn {

class HiddenBoss : public StreakBossGoonSquatter {
public:
    explicit HiddenBoss(std::shared_ptr<ZOActorInfo> info) : StreakBossGoonSquatter(std::move(info)) {}
};

}  // namespace Vrn
