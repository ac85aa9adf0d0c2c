// Roads on the campus: neighbour flags and the road tool. The forms here lay no roads until the
// road placeable arrives.
#include "Campus.h"

namespace Vrn {

void Campus::connectRoads() {}

void Campus::updateRoadNeighbours(Road*, int32_t, int32_t, int32_t) {}

bool Campus::toggleRoadAt(bool, float, float) { return false; }

}  // namespace Vrn
