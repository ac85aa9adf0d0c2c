#pragma once
// A craft building's (and goon crafter's) record: the building keys for now; the keys of its own come with craft buildings.

#include "BuildingInfo.h"

namespace Vrn {

class CraftBuildingInfo : public BuildingInfo {};

}  // namespace Vrn
