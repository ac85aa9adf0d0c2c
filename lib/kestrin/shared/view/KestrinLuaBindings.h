#pragma once
// The engine's native script functions that configured conditions call: the player and the
// run, configuration values, goals and timed promotions, purchases, the wallet and inventory,
// the device and its services, the screens, and the text helpers. Each reads its arguments
// through the shared calling frame and reports its argument-count errors under
// "KestrinLuaBindings".

struct lua_State;

namespace Vrn::KestrinLuaBindings {

// Registers every engine function as a global of the state, in the engine's fixed order; running
// it again leaves the same set.
void registerFunctions(lua_State* L);

}  // namespace Vrn::KestrinLuaBindings
