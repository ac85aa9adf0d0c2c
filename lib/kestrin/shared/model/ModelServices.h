#pragma once
// Fills the engine core's service entries that the game model answers: the player's managers
// made by the game interface's defaults, the players' share of the frame tick, gifts and the
// server's purchase summary, the goals' configuration check, and the local player of the
// engine's built-in actions. Entries already set (by the game) are left as they are.

namespace Vrn {

// Safe to call more than once; the player's constructor calls it too.
void registerModelServices();

}  // namespace Vrn
