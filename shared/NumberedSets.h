#pragma once
// Checks of tables of numbered steps grouped by set (levels, tiers): each set must list its
// steps 1, 2, 3, ... in order. The caller reports the set it names, from its own file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vrn {

// The first set, in key order, whose step at position i is not numbered i + 1; null when every
// set runs from 1 without gaps.
template <class Step, class NumberOf>
const std::string* firstGappedSet(const std::map<std::string, std::vector<Step>>& sets, NumberOf numberOf)
{
    for (const auto& entry : sets) {
        int64_t expected = 1;
        for (const Step& step : entry.second) {
            if (int64_t(numberOf(step)) != expected++) return &entry.first;
        }
    }
    return nullptr;
}

}  // namespace Vrn
