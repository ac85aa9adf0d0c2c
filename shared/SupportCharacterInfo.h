#pragma once
// The configuration record of a support character (class "SupportCharacter").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "CombatantInfo.h"

namespace Vrn {

class SupportCharacterInfo : public CombatantInfo {};

}  // namespace Vrn
