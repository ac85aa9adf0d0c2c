#pragma once
// Amounts as the HUD and shop cells write them.

#include <cstdint>
#include <string>

namespace Vrn {

// The decimal digits with the localised separator ("ENGINE_NUMSEP_THOUSANDS") between groups of
// three counted from the right; a negative value keeps its sign in front.
std::string formatWithThousandsSeparator(int64_t value);

}  // namespace Vrn
