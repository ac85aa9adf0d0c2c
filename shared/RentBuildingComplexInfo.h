#pragma once
// A rent building complex's record: the building keys for now; the keys of its own come with rent building complexes.

#include "BuildingInfo.h"

namespace Vrn {

class RentBuildingComplexInfo : public BuildingInfo {};

}  // namespace Vrn
