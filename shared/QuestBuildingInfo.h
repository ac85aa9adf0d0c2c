#pragma once
// A quest building's record: the building keys for now; the keys of its own come with quest buildings.

#include "BuildingInfo.h"

namespace Vrn {

class QuestBuildingInfo : public BuildingInfo {};

}  // namespace Vrn
