#pragma once
// Small shared helpers of the scene engine.

#include <cstdint>

namespace sg {

// The smallest power of two not below x, for 1..2^30; 0 for 0 and negatives (32-bit wrapping).
int32_t nextPowerOfTwo(int32_t x);
// "scene engine 3.5rc0".
const char* engineVersionText();

}  // namespace sg
