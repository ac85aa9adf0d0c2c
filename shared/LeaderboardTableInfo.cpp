#include "LeaderboardTableInfo.h"

#include <string>

namespace Vrn {

namespace {

// The number at the start of text, read as atoi does (blanks, sign, digits); 0 without digits.
int64_t leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < INT32_MAX) value = value * 10 + (text[i] - '0');  // saturates instead of overflowing
    return negative ? -value : value;
}

}  // namespace

int32_t parseDurationString(std::string_view text)
{
    std::size_t position = 0;
    int64_t total = 0;
    const struct {
        char unit;
        int64_t seconds;
    } parts[] = {{'d', 86400}, {'h', 3600}, {'m', 60}};
    for (const auto& part : parts) {
        const std::size_t at = text.find(part.unit);
        if (at == std::string_view::npos) continue;
        total += leadingNumber(text.substr(std::min(position, text.size()))) * part.seconds;
        position = at + 1;
    }
    total += leadingNumber(text.substr(std::min(position, text.size())));
    return int32_t(uint32_t(uint64_t(total)));
}

}  // namespace Vrn
