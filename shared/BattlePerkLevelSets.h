#pragma once
// The battle perk level sets read from the section "BattlePerkLevel": set id to its levels in
// section order, which must run 1, 2, 3, ... The perk manager owns one and loads it when the
// player is created; the level records live until the next load.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattlePerkLevel.h"

namespace Vrn {

class BattlePerkLevelSets {
public:
    using Levels = std::vector<std::unique_ptr<BattlePerkLevel>>;

    // Replaces the sets with the section's (none when it is missing), leaving the section for the
    // next player made; fatal for a record
    // without a set id or a set that does not start at level 1 or has gaps.
    void load();

    // The set, or null for an unknown id.
    const Levels* find(const std::string& setId) const;
    const std::map<std::string, Levels>& sets() const { return m_sets; }

private:
    std::map<std::string, Levels> m_sets;
};

}  // namespace Vrn
