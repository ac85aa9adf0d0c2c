#pragma once
// The script actions every play-space game has: opening the shop, the inventory or a booster
// pack through the deco dialog manager, buying at once, and selecting or tapping the first
// placeable of an id or class in the current player's current space.

namespace Vrn::DecoActions {

// Merges the ten actions into the action performer's registry (names already present keep
// their functions).
void registerActions();

}  // namespace Vrn::DecoActions
