#pragma once
// Objective events of the game: one call that hands an event (a lower-camel-case name, the id
// concerned and an amount) to the local player's goal progress. Main thread only.

#include <cstdint>
#include <string>

namespace Vrn {

// Reports the event to the local player's goal progress manager; fatal "Missing goal progress
// manager." when the player has none (or there is no local player). The flags are kept for the
// tutorial's event queue, which is not fed yet.
void updateObjectiveProgress(const std::string& name, const std::string& parameter, int64_t amount,
                             int32_t flags = 0);

}  // namespace Vrn
