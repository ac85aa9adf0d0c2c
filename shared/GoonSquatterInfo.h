#pragma once
// The configuration record of a goon squatter (class "GoonSquatter").
// Its own keys are read by its subsystem; for now it reads those of its base.

#include "SquatterInfo.h"

namespace Vrn {

class GoonSquatterInfo : public SquatterInfo {};

}  // namespace Vrn
