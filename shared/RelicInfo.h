#pragma once
// A relic's record: the building keys for now; the keys of its own come with relics.

#include "BuildingInfo.h"

namespace Vrn {

class RelicInfo : public BuildingInfo {};

}  // namespace Vrn
