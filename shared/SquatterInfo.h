#pragma once
// The configuration record of a squatter (classes "Squatter" and "GuardSquatter").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "CombatantInfo.h"

namespace Vrn {

class SquatterInfo : public CombatantInfo {};

}  // namespace Vrn
