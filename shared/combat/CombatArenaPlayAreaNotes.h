#pragma once
// The notes the arena play area follows besides the runner's: the occlusion target of the turn,
// the tooltip layer shown and hidden, and the grid-target fades of the script actions.

#include <cstdint>
#include <set>

#include "CombatArenaEvents.h"

namespace Vrn::Combat {

namespace Event {

// Fade the targeted grid model of these positions in or out.
struct ShowGridTargets {
    std::set<int64_t> uids;
};
struct HideGridTargets {
    std::set<int64_t> uids;
};

}  // namespace Event

}  // namespace Vrn::Combat
