#pragma once
// The configuration record of a guarding goon squatter (class "GuardGoonSquatter").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "GoonSquatterInfo.h"

namespace Vrn {

class GuardGoonSquatterInfo : public GoonSquatterInfo {};

}  // namespace Vrn
