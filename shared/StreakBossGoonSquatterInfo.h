#pragma once
// The configuration record of a streak boss goon squatter (class "StreakBossGoonSquatter").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "BossGoonSquatterInfo.h"

namespace Vrn {

class StreakBossGoonSquatterInfo : public BossGoonSquatterInfo {};

}  // namespace Vrn
