#pragma once
// The configuration record of a hidden boss (class "HiddenBoss").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "StreakBossGoonSquatterInfo.h"

namespace Vrn {

class HiddenBossInfo : public StreakBossGoonSquatterInfo {};

}  // namespace Vrn
