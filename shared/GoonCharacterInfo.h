#pragma once
// The configuration record of a goon (class "GoonCharacter").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "CombatantInfo.h"

namespace Vrn {

class GoonCharacterInfo : public CombatantInfo {};

}  // namespace Vrn
