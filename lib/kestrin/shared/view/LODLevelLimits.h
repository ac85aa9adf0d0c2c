#pragma once
// The process-wide level-of-detail thresholds used by models that have none of their own.

#include <vector>

namespace Vrn::LODLevelLimits {

// Empty until the game's level configuration fills it.
std::vector<float>& thresholds();

}  // namespace Vrn::LODLevelLimits
