#pragma once
// A debris record: the building keys for now; the keys of its own come with debris.

#include "BuildingInfo.h"

namespace Vrn {

class DebrisInfo : public BuildingInfo {};

}  // namespace Vrn
