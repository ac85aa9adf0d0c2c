#pragma once
// Every character level set, read from the section "CharacterLevel": set id to its levels in
// section order, which must run 1, 2, 3, ... One per process; the configuration load fills it.

#include <map>
#include <string>

#include "CharacterLevel.h"

namespace Vrn {

class CharacterLevelSets {
public:
    static CharacterLevelSets& instance();

    // Replaces the sets with the section's; fatal for a record without a set id or a set that
    // does not start at 1 or has gaps.
    void load();

    // The set, or null for an unknown id.
    const CharacterLevel::Set* find(const std::string& setId) const;

private:
    std::map<std::string, CharacterLevel::Set> m_sets;
};

}  // namespace Vrn
