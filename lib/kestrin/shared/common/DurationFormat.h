#pragma once
// Timer texts: a whole number of seconds written under a small pattern language.
//   %c  the current unit (first the largest the duration reaches, then each next smaller one)
//   %s %m %h %d  seconds, minutes, hours, days (left out below one such unit)
//   %C %S %M %H %D  the same, never left out, zero-padded to two digits
//   t  total (not reduced by the next larger unit), u  the unit's localised abbreviation
//   %%  a literal %
// "%cu %cu" gives "1h 5m", "%C:%C:%C:%C" gives "01:02:05".

#include <cstdint>
#include <string>

namespace Vrn {

// trimZeros drops the trailing zero values (the literal text between them stays).
std::string formatDuration(int64_t seconds, const std::string& pattern, bool trimZeros);

}  // namespace Vrn
