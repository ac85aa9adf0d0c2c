#include "common/DurationFormat.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

constexpr uint64_t kThresholds[] = {0, 60, 3600, 86400};
constexpr const char* kAbbreviationTokens[] = {"ENGINE_TIMEABBR_SECONDS", "ENGINE_TIMEABBR_MINUTES",
                                               "ENGINE_TIMEABBR_HOURS", "ENGINE_TIMEABBR_DAYS"};

struct Item {
    bool isValue = false;
    std::string text;  // literal items
    uint64_t value = 0;
    int unit = 0;
    bool zeroPad = false;
    bool suffix = false;
};

int unitOfLetter(char c)
{
    switch (c) {
    case 's': case 'S': return 0;
    case 'm': case 'M': return 1;
    case 'h': case 'H': return 2;
    case 'd': case 'D': return 3;
    default: return -1;  // c, C: the current unit
    }
}

bool isDirectiveLetter(char c)
{
    switch (c) {
    case 'C': case 'D': case 'H': case 'M': case 'S':
    case 'c': case 'd': case 'h': case 'm': case 's':
    case 't': case 'u':
        return true;
    default:
        return false;
    }
}

uint64_t valueOf(uint64_t magnitude, int unit, bool total)
{
    switch (unit) {
    case 0: return total ? magnitude : magnitude % 60;
    case 1: return total ? magnitude / 60 : (magnitude / 60) % 60;
    case 2: return total ? magnitude / 3600 : (magnitude / 3600) % 24;
    default: return magnitude / 86400;
    }
}

}  // namespace

std::string formatDuration(int64_t seconds, const std::string& pattern, bool trimZeros)
{
    const bool negative = seconds < 0;
    const uint64_t magnitude = seconds == std::numeric_limits<int64_t>::min()
                                   ? uint64_t(std::numeric_limits<int64_t>::max())
                                   : uint64_t(negative ? -seconds : seconds);
    int current = 3;
    while (current > 0 && magnitude < kThresholds[current]) --current;

    std::vector<Item> items;
    int valueCount = 0;
    const auto literal = [&](std::string text) { items.push_back(Item{false, std::move(text)}); };

    std::size_t pos = 0;
    while (pos < pattern.size() && current >= 0) {
        if (pattern[pos] != '%') {
            literal(std::string(1, pattern[pos++]));
            continue;
        }
        ++pos;
        if (pos < pattern.size() && pattern[pos] == '%') {
            literal("%");
            ++pos;
            continue;
        }
        bool forced = false, suffix = false, total = false, hasUnit = false, isCurrent = false;
        int unit = 0;
        for (; pos < pattern.size() && isDirectiveLetter(pattern[pos]); ++pos) {
            const char c = pattern[pos];
            if (c == 't') total = true;
            else if (c == 'u') suffix = true;
            else {
                hasUnit = true;
                unit = unitOfLetter(c);
                isCurrent = unit < 0;
                if (c >= 'A' && c <= 'Z') forced = true;
            }
        }
        if (!hasUnit) unit = 0;

        if (isCurrent) {
            unit = current--;
        } else {
            const bool omitted = !forced && magnitude < kThresholds[unit];
            current = unit;
            if (omitted) continue;
        }
        if (valueCount == 0 && negative) literal("-");
        Item item;
        item.isValue = true;
        item.value = valueOf(magnitude, unit, total);
        item.unit = unit;
        item.suffix = suffix;
        item.zeroPad = forced || (valueCount > 0 && !suffix);
        items.push_back(std::move(item));
        ++valueCount;
    }

    if (trimZeros) {
        for (std::size_t i = items.size(); i-- > 0;) {
            if (!items[i].isValue) continue;
            if (items[i].value != 0) break;
            items.erase(items.begin() + std::ptrdiff_t(i));
        }
    }

    std::string out;
    for (const Item& item : items) {
        if (!item.isValue) {
            out += item.text;
            continue;
        }
        char digits[24];
        std::snprintf(digits, sizeof digits, item.zeroPad ? "%02llu" : "%llu",
                      static_cast<unsigned long long>(item.value));
        out += digits;
        if (item.suffix) out += LocalDataManager::getInstance().localize(kAbbreviationTokens[item.unit]);
    }
    return out;
}

}  // namespace Vrn
