#pragma once
// The investigation building. Its investigations come with the investigation feature.

#include "Building.h"

namespace Vrn {

class CSIBuilding : public Building {};

}  // namespace Vrn
