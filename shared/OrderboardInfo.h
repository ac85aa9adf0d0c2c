#pragma once
// The order board's record: the building keys for now; the keys of its own come with the order board.

#include "BuildingInfo.h"

namespace Vrn {

class OrderboardInfo : public BuildingInfo {};

}  // namespace Vrn
