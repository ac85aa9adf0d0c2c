#pragma once
// Every hero power tier, read from the section "CombatantPower": set id to the set's tiers in
// section order, which must run 1, 2, 3, ... The table owns the tiers; they stay valid until
// the next load. One per process.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CombatantPower.h"

namespace Vrn {

class CombatantPowerTable {
public:
    static CombatantPowerTable& instance();

    // Loading
    // Replaces the tiers with the section's; fatal for a tier without a set id or a set that
    // does not start at tier 1 or has gaps.
    void loadPowers();

    // Lookups: fatal for a set the table does not hold.
    // The tier after current (the first when current is null); null after the last.
    CombatantPower* nextTier(const std::string& setId, const CombatantPower* current) const;
    // The tier with that number; null below 1 or above the last.
    CombatantPower* getTier(const std::string& setId, int32_t tier) const;
    size_t tierCount(const std::string& setId) const;

private:
    std::map<std::string, std::vector<std::unique_ptr<CombatantPower>>> m_setToTiers;
};

}  // namespace Vrn
