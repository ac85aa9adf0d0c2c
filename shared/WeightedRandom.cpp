#include "WeightedRandom.h"

#include "ZOUtils.h"
#include "common/CLog.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Random.h"

namespace Vrn {

void WeightedRandom::load(const JsonMap& record, const std::string& key)
{
    m_ids = record.getStringList(key);
    m_predicates = record.getStringList(key + "_predicates");
    m_weights.clear();
    const JsonArray weights = record.getArray(key + "_weights");
    for (std::size_t i = 0; i < weights.getSize(); ++i) {
        const JsonValueType type = weights.getType(i);
        if (type == JsonValueType::Integer || type == JsonValueType::Float)
            m_weights.push_back(weights.getDoubleOr(i, 0.0));
    }
    if (m_ids.empty()) VRN_CLOG("WeightedRandom is empty.");
}

std::vector<double> WeightedRandom::effectiveWeights() const
{
    std::vector<double> effective;
    effective.reserve(m_ids.size());
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        const std::string predicate = i < m_predicates.size() ? m_predicates[i] : std::string();
        const double weight = i < m_weights.size() ? m_weights[i] : 1.0;
        effective.push_back(ZOUtils::evaluateLuaPredicate(predicate, true) ? weight : 0.0);
    }
    return effective;
}

const std::string& WeightedRandom::pick() const
{
    if (m_ids.empty()) VRN_FAIL("WeightedRandom is empty.");
    const std::size_t index = std::size_t(weightedRandomIndex(effectiveWeights()));
    return VRN_CHECKED_AT(m_ids, index);
}

}  // namespace Vrn
