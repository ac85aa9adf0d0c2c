#pragma once
// The loot cache's record: the building keys for now; the keys of its own come with loot cache.

#include "BuildingInfo.h"

namespace Vrn {

class LootCacheInfo : public BuildingInfo {};

}  // namespace Vrn
