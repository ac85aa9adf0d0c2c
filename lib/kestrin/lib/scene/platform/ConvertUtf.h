#pragma once
// The reference conversions between UTF-8, UTF-16 and UTF-32.

#include <cstdint>

namespace sg {

enum ConversionResult : int {
    conversionOK = 0,     // the whole source was converted
    sourceExhausted = 1,  // the source ends inside a character
    targetExhausted = 2,  // the target is too small
    sourceIllegal = 3,    // an illegal sequence in the source
};

enum ConversionFlags : int { strictConversion = 0, lenientConversion = 1 };

// Each advances *sourceStart and *targetStart to where the conversion stopped.
ConversionResult convertUtf16ToUtf8(const uint16_t** sourceStart, const uint16_t* sourceEnd, uint8_t** targetStart,
                                    uint8_t* targetEnd, ConversionFlags flags);
ConversionResult convertUtf8ToUtf16(const uint8_t** sourceStart, const uint8_t* sourceEnd, uint16_t** targetStart,
                                    uint16_t* targetEnd, ConversionFlags flags);
ConversionResult convertUtf8ToUtf32(const uint8_t** sourceStart, const uint8_t* sourceEnd, uint32_t** targetStart,
                                    uint32_t* targetEnd, ConversionFlags flags);

// One sequence of 1 to 4 bytes.
bool isLegalUtf8Sequence(const uint8_t* source, int length);
// Advances *position over the legal prefix; true when it reached the end.
bool isLegalUtf8String(const uint8_t** position, const uint8_t* end);

}  // namespace sg
