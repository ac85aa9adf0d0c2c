#pragma once
// Text helpers of the platform layer.

namespace sg {

// Reads a decimal number as atof does, keeping at most 7 digits after the first '.'
// (of the first 255 characters); a null text gives 0.0.
double parseDecimal(const char* text);

}  // namespace sg
