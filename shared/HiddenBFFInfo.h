#pragma once
// The configuration record of a hidden friend (class "HiddenBFF").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "GuardGoonSquatterInfo.h"

namespace Vrn {

class HiddenBFFInfo : public GuardGoonSquatterInfo {};

}  // namespace Vrn
