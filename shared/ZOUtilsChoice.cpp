#include "ZOUtils.h"

#include "common/CheckedAt.h"

namespace Vrn {

int64_t chooseByPredicate(const std::vector<int64_t>& choices, const std::vector<std::string>& predicates,
                          int64_t fallback, bool defaultFirst)
{
    for (std::size_t i = 0; i < predicates.size(); ++i) {
        if (!ZOUtils::evaluateLuaPredicate(VRN_CHECKED_AT(predicates, i), false)) continue;
        if (i < choices.size()) return VRN_CHECKED_AT(choices, i);
        break;
    }
    if (choices.empty()) return fallback;
    return defaultFirst ? choices.front() : choices.back();
}

}  // namespace Vrn
