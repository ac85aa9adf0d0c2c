#pragma once
// A building that crafts recipes. Its recipes and queues come with the crafting feature; for now
// it is a building that the screens tell apart from the others.

#include "Building.h"

namespace Vrn {

class CraftBuilding : public Building {};

}  // namespace Vrn
