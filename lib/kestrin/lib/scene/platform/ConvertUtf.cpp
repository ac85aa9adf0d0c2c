#include "platform/ConvertUtf.h"

namespace sg {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kMaxBmp = 0xFFFF;
constexpr uint32_t kMaxUtf16 = 0x10FFFF;
constexpr uint32_t kHighStart = 0xD800, kHighEnd = 0xDBFF;
constexpr uint32_t kLowStart = 0xDC00, kLowEnd = 0xDFFF;

// Trailing bytes after each lead byte (5- and 6-byte forms are illegal but counted).
int trailingBytes(uint8_t lead) {
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

// What the byte-wise sum of a sequence carries beyond its value, per sequence length.
constexpr uint32_t kOffsets[6] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                  0x03C82080UL, 0xFA082080UL, 0x82082080UL};
constexpr uint8_t kFirstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

uint32_t decode(const uint8_t*& source, int extra) {
    uint32_t ch = 0;
    for (int i = extra; i > 0; --i) {
        ch += *source++;
        ch <<= 6;
    }
    ch += *source++;
    return ch - kOffsets[extra];
}

}  // namespace

bool isLegalUtf8Sequence(const uint8_t* source, int length) {
    if (length < 1 || length > 4) return false;
    const uint8_t* srcptr = source + length;
    uint8_t a;
    switch (length) {
        case 4:
            if ((a = *--srcptr) < 0x80 || a > 0xBF) return false;
            [[fallthrough]];
        case 3:
            if ((a = *--srcptr) < 0x80 || a > 0xBF) return false;
            [[fallthrough]];
        case 2:
            if ((a = *--srcptr) < 0x80 || a > 0xBF) return false;
            switch (*source) {
                case 0xE0: if (a < 0xA0) return false; break;
                case 0xED: if (a >= 0xA0) return false; break;
                case 0xF0: if (a < 0x90) return false; break;
                case 0xF4: if (a >= 0x90) return false; break;
                default: if (a < 0x80) return false;
            }
            [[fallthrough]];
        case 1:
            if (*source >= 0x80 && *source < 0xC2) return false;
    }
    return *source <= 0xF4;
}

bool isLegalUtf8String(const uint8_t** position, const uint8_t* end) {
    while (*position != end) {
        const int length = trailingBytes(**position) + 1;
        if (length > end - *position || !isLegalUtf8Sequence(*position, length)) return false;
        *position += length;
    }
    return true;
}

ConversionResult convertUtf16ToUtf8(const uint16_t** sourceStart, const uint16_t* sourceEnd, uint8_t** targetStart,
                                    uint8_t* targetEnd, ConversionFlags flags) {
    ConversionResult result = conversionOK;
    const uint16_t* source = *sourceStart;
    uint8_t* target = *targetStart;
    while (source < sourceEnd) {
        const uint16_t* oldSource = source;
        uint32_t ch = *source++;
        if (ch >= kHighStart && ch <= kHighEnd) {
            if (source < sourceEnd) {
                const uint32_t ch2 = *source;
                if (ch2 >= kLowStart && ch2 <= kLowEnd) {
                    ch = ((ch - kHighStart) << 10) + (ch2 - kLowStart) + 0x10000;
                    ++source;
                } else if (flags == strictConversion) {
                    --source;
                    result = sourceIllegal;
                    break;
                }
            } else {
                --source;
                result = sourceExhausted;
                break;
            }
        } else if (flags == strictConversion && ch >= kLowStart && ch <= kLowEnd) {
            --source;
            result = sourceIllegal;
            break;
        }
        int bytes;
        if (ch < 0x80)
            bytes = 1;
        else if (ch < 0x800)
            bytes = 2;
        else if (ch < 0x10000)
            bytes = 3;
        else if (ch < 0x110000)
            bytes = 4;
        else {
            bytes = 3;
            ch = kReplacement;
        }
        if (target + bytes > targetEnd) {
            source = oldSource;
            result = targetExhausted;
            break;
        }
        target += bytes;
        switch (bytes) {
            case 4: *--target = static_cast<uint8_t>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
            case 3: *--target = static_cast<uint8_t>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
            case 2: *--target = static_cast<uint8_t>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
            case 1: *--target = static_cast<uint8_t>(ch | kFirstByteMark[bytes]);
        }
        target += bytes;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUtf8ToUtf16(const uint8_t** sourceStart, const uint8_t* sourceEnd, uint16_t** targetStart,
                                    uint16_t* targetEnd, ConversionFlags flags) {
    ConversionResult result = conversionOK;
    const uint8_t* source = *sourceStart;
    uint16_t* target = *targetStart;
    while (source < sourceEnd) {
        const int extra = trailingBytes(*source);
        if (extra >= sourceEnd - source) {
            result = sourceExhausted;
            break;
        }
        if (!isLegalUtf8Sequence(source, extra + 1)) {
            result = sourceIllegal;
            break;
        }
        const uint8_t* start = source;
        uint32_t ch = decode(source, extra);
        if (target >= targetEnd) {
            source = start;
            result = targetExhausted;
            break;
        }
        if (ch <= kMaxBmp) {
            if (ch >= kHighStart && ch <= kLowEnd) {
                if (flags == strictConversion) {
                    source = start;
                    result = sourceIllegal;
                    break;
                }
                *target++ = static_cast<uint16_t>(kReplacement);
            } else {
                *target++ = static_cast<uint16_t>(ch);
            }
        } else if (ch > kMaxUtf16) {
            if (flags == strictConversion) {
                source = start;
                result = sourceIllegal;
                break;
            }
            *target++ = static_cast<uint16_t>(kReplacement);
        } else {
            if (target + 1 >= targetEnd) {
                source = start;
                result = targetExhausted;
                break;
            }
            ch -= 0x10000;
            *target++ = static_cast<uint16_t>((ch >> 10) + kHighStart);
            *target++ = static_cast<uint16_t>((ch & 0x3FF) + kLowStart);
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUtf8ToUtf32(const uint8_t** sourceStart, const uint8_t* sourceEnd, uint32_t** targetStart,
                                    uint32_t* targetEnd, ConversionFlags flags) {
    ConversionResult result = conversionOK;
    const uint8_t* source = *sourceStart;
    uint32_t* target = *targetStart;
    while (source < sourceEnd) {
        const int extra = trailingBytes(*source);
        if (extra >= sourceEnd - source) {
            result = sourceExhausted;
            break;
        }
        if (!isLegalUtf8Sequence(source, extra + 1)) {
            result = sourceIllegal;
            break;
        }
        const uint8_t* start = source;
        const uint32_t ch = decode(source, extra);
        if (target >= targetEnd) {
            source = start;
            result = targetExhausted;
            break;
        }
        if (ch <= kMaxUtf16) {
            if (ch >= kHighStart && ch <= kLowEnd) {
                if (flags == strictConversion) {
                    source = start;
                    result = sourceIllegal;
                    break;
                }
                *target++ = kReplacement;
            } else {
                *target++ = ch;
            }
        } else {
            result = sourceIllegal;
            *target++ = kReplacement;
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

}  // namespace sg
