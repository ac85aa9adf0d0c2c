#pragma once
// The notes the arena play area follows besides the runner's: the occlusion target of the turn,
// the tooltip layer shown and hidden, and the grid-target fades of the script actions.

#include <cstdint>
#include <set>

namespace Vrn::Combat {

class Ant;

namespace Event {

// The combatant whose turn it is must stay visible.
struct RegisterOcclusionTarget {
    const Ant* combatant = nullptr;
};
struct ClearOcclusionTarget {};
// The camera is re-hung: tooltips hide until shown again.
struct HideTooltips {};
struct ShowTooltips {};
// Fade the targeted grid model of these positions in or out.
struct ShowGridTargets {
    std::set<int64_t> uids;
};
struct HideGridTargets {
    std::set<int64_t> uids;
};

}  // namespace Event

}  // namespace Vrn::Combat
