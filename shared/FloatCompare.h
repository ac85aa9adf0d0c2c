#pragma once
// Equality of floats within a number of units in the last place (same sign, neither a NaN).

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Vrn {

inline bool withinUlps(float a, float b, int32_t ulps)
{
    if (a == b) return true;
    if (std::isnan(a) || std::isnan(b) || std::signbit(a) != std::signbit(b)) return false;
    int32_t ia = 0;
    int32_t ib = 0;
    std::memcpy(&ia, &a, sizeof(ia));
    std::memcpy(&ib, &b, sizeof(ib));
    const int64_t diff = static_cast<int64_t>(ia) - static_cast<int64_t>(ib);
    return diff <= ulps && diff >= -ulps;
}

}  // namespace Vrn
