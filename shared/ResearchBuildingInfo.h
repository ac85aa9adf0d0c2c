#pragma once
// A research building's record: the building keys for now; the keys of its own come with research buildings.

#include "BuildingInfo.h"

namespace Vrn {

class ResearchBuildingInfo : public BuildingInfo {};

}  // namespace Vrn
