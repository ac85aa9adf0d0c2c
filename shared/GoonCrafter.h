#pragma once
// The craft building that makes goons. Its recipes come with the goon crafting feature.

#include "CraftBuilding.h"

namespace Vrn {

class GoonCrafter : public CraftBuilding {};

}  // namespace Vrn
