#pragma once
// The configuration record of a boss goon squatter (class "BossGoonSquatter").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "GoonSquatterInfo.h"

namespace Vrn {

class BossGoonSquatterInfo : public GoonSquatterInfo {};

}  // namespace Vrn
