#pragma once
// The one door through which the game reports objective events ("placeableSelected",
// "startConstruction", "collectRent", ...) for the local player. Stateless; main thread.

#include <cstdint>
#include <string>

namespace Vrn {

// Hands the event to the local player's goal progress manager, then its tutorial; nothing without a local player,
// fatal "Missing goal progress manager." when the player has none.
void updateObjectiveProgress(const std::string& name, const std::string& parameter, int64_t amount, int64_t amount2);

}  // namespace Vrn
