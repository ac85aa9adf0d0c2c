#pragma once
// Debris that teases a building to come. Its repair comes with the debris feature.

#include "Debris.h"

namespace Vrn {

class TeaserBuilding : public Debris {};

}  // namespace Vrn
