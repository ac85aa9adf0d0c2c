#pragma once
// The one door through which the game reports objective events ("placeableSelected",
// "startConstruction", "collectRent", ...) for the local player. Stateless; main thread.

#include <cstdint>
#include <string>

#include "TutorialProgress.h"  // updateTutorialProgress, the door to the tutorial alone

namespace Vrn {

class ZOPlayer;

// Hands the event to the local player's goal progress manager, then its tutorial, then (only when
// the manager dispatched it at once) the current campus's spawner. Nothing without a local player;
// fatal "Missing goal progress manager." when the player has none.
void updateObjectiveProgress(const std::string& name, const std::string& parameter, int64_t amount, int64_t amount2);

// Tells the spawner of the player's current campus of a dispatched event; nothing without a campus.
void notifyCampusSpawner(const ZOPlayer& player, const std::string& name, const std::string& parameter);

}  // namespace Vrn
