#include "NumberFormat.h"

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

}  // namespace Vrn
