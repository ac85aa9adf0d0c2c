#pragma once
// Amounts as the HUD and shop cells write them.

#include <cstdint>
#include <string>

namespace Vrn {

// The decimal digits with the localised separator ("ENGINE_NUMSEP_THOUSANDS") between groups of
// three counted from the right; a negative value keeps its sign in front.
std::string formatWithThousandsSeparator(int64_t value);
// The number a text written that way holds: every separator removed, the rest read as unsigned
// decimal digits (an empty text is 0); anything else is fatal "Invalid conversion from '%s'".
uint64_t parseWithThousandsSeparator(const std::string& text);

}  // namespace Vrn
