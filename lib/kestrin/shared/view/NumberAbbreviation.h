#pragma once
// Short numbers for screens and scripts: the leading group of digits, up to the given number of
// digits in all after a localized fraction separator (trailing zeros dropped), and the localized
// word of the number's size ("1.23" + the word for million).

#include <cstdint>
#include <string>

namespace Vrn {

// The words are read once on first use; the separator at every call.
std::string formatAbbreviatedNumber(uint64_t value, uint64_t maximumDigits);

}  // namespace Vrn
