#pragma once
// A teaser building's record: the building keys for now; the keys of its own come with teaser buildings.

#include "BuildingInfo.h"

namespace Vrn {

class TeaserBuildingInfo : public BuildingInfo {};

}  // namespace Vrn
