#include "view/NumberAbbreviation.h"

#include <array>

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

const std::array<std::string, 9>& abbreviationWords()
{
    static const std::array<std::string, 9> words = [] {
        static const char* const kTokens[9] = {
            "ENGINE_NUMABBR_THOUSAND",    "ENGINE_NUMABBR_MILLION",     "ENGINE_NUMABBR_BILLION",
            "ENGINE_NUMABBR_TRILLION",    "ENGINE_NUMABBR_QUADRILLION", "ENGINE_NUMABBR_QUINTILLION",
            "ENGINE_NUMABBR_SEXTILLION",  "ENGINE_NUMABBR_SEPTILLION",  "ENGINE_NUMABBR_OCTILLION"};
        std::array<std::string, 9> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = LocalDataManager::getInstance().localize(kTokens[i]);
        return out;
    }();
    return words;
}

}  // namespace

std::string formatAbbreviatedNumber(uint64_t value, uint64_t maximumDigits)
{
    const std::array<std::string, 9>& words = abbreviationWords();
    std::string text = std::to_string(value);
    const size_t n = text.size();
    const size_t group = n % 3 == 0 ? 3 : n % 3;
    while (text.size() > group && (text.back() == '0' || text.size() > maximumDigits)) text.pop_back();
    if (text.size() > group) text.insert(group, LocalDataManager::getInstance().localize("ENGINE_NUMSEP_FRACTION"));
    const long index = static_cast<long>((n - 1) / 3) - 1;
    if (index >= 0 && index < 9) text += words[static_cast<size_t>(index)];
    return text;
}

}  // namespace Vrn
