#pragma once
// Connects the combat rules to the game: what they read of the local player's campus, and the
// building notes that drop the cached stat boosts, and the launch of the local player's battles.

namespace Vrn {

class ZOGame;

// Registers the game's services with the combat library; the subscriptions live as long as the game.
void registerCombatServices(ZOGame& game);
// Drops what holds the game (the player's arena launcher).
void unregisterCombatServices();

}  // namespace Vrn
