#pragma once
// The globals of battles: one record of the table "BattleGlobals" (BattleGlobalsFactory). The
// cost curve of a battle over the party's attack power, the loot item the cost is paid in, and
// the settings of the win-chance estimate. Immutable once read.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vrn {

class JsonMap;

struct BattleGlobalInfo {
    // Fatal when "attackPower" and "cost" hold different numbers of integers.
    void initFromJson(const JsonMap& record);

    // The curve through (0, 0) and the points in their order, rounded up; the last point's cost
    // beyond it; 0 without points.
    int64_t costForAttackPower(int32_t attackPower) const;

    // (attack power, cost), in configured order.
    std::vector<std::pair<int64_t, int64_t>> costCurve;
    std::string id;
    std::string lockModel;
    std::string attackMaterial;  // loot id the cost is paid in
    // Win chance: below low is Low, below high Medium, else High.
    float lowThreshold = 0.5f;
    float highThreshold = 0.98f;
    int64_t chanceSimulations = 1000;
};

}  // namespace Vrn
