#include "NumberFormat.h"

#include <limits>

#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

std::string formatWithThousandsSeparator(int64_t value)
{
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    const std::string separator = LocalDataManager::getInstance().localize("ENGINE_NUMSEP_THOUSANDS");
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

uint64_t parseWithThousandsSeparator(const std::string& text)
{
    const std::string separator = LocalDataManager::getInstance().localize("ENGINE_NUMSEP_THOUSANDS");
    std::string digits = text;
    if (!separator.empty())
        for (std::size_t at = digits.find(separator); at != std::string::npos; at = digits.find(separator, at))
            digits.erase(at, separator.size());
    uint64_t value = 0;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    for (const char c : digits) {
        const auto digit = static_cast<uint64_t>(c - '0');
        // Anything but digits, or more than 64 bits hold, is no amount.
        if (c < '0' || c > '9' || value > (kMax - digit) / 10) VRN_FAIL("Invalid conversion from '%s'", text.c_str());
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace Vrn
