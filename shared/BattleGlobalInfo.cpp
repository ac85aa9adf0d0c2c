#include "BattleGlobalInfo.h"

#include <cmath>
#include <limits>

#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

namespace {

// A cost as an integer; a curve with points of equal power can give no number, which costs 0.
int64_t toCost(float cost)
{
    if (std::isnan(cost)) return 0;
    if (cost >= 9.2233720e18f) return std::numeric_limits<int64_t>::max();
    if (cost <= -9.2233720e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(cost);
}

}  // namespace

void BattleGlobalInfo::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", id);
    const std::vector<int64_t> powers = record.getInt64List("attackPower");
    const std::vector<int64_t> costs = record.getInt64List("cost");
    if (powers.size() != costs.size())
        VRN_FAIL("attackPower and costs should be the same lenghts in BattleGlobalsConfig for id %s", id.c_str());
    costCurve.clear();
    for (std::size_t i = 0; i < powers.size(); ++i) costCurve.emplace_back(powers[i], costs[i]);
    lowThreshold = record.getFloatOr("lowThreshold", lowThreshold);
    highThreshold = record.getFloatOr("highThreshold", highThreshold);
    chanceSimulations = record.getInt64Or("chanceSimulations", chanceSimulations);
    attackMaterial = record.getStringOr("attackMaterial", attackMaterial);
    lockModel = record.getStringOr("lockModel", lockModel);
}

int64_t BattleGlobalInfo::costForAttackPower(int32_t attackPower) const
{
    if (costCurve.empty()) return 0;
    const float power = static_cast<float>(attackPower);
    float previousPower = 0;
    float previousCost = 0;
    for (const auto& [x, y] : costCurve) {
        const float pointPower = static_cast<float>(x);
        const float pointCost = static_cast<float>(y);
        if (power < pointPower) {
            const float cost =
                previousCost + (power - previousPower) / (pointPower - previousPower) * (pointCost - previousCost);
            return toCost(std::ceil(cost));
        }
        previousPower = pointPower;
        previousCost = pointCost;
    }
    return costCurve.back().second;
}

}  // namespace Vrn
