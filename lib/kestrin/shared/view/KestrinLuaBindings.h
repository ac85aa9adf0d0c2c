#pragma once
// The engine's native script functions: conditions over the configuration and the clock, and
// the text helpers. Each reads its arguments through the shared calling frame and reports its
// argument-count errors under "KestrinLuaBindings".

struct lua_State;

namespace Vrn::KestrinLuaBindings {

// Registers every engine function as a global of the state; running it again leaves the same set.
void registerFunctions(lua_State* L);

}  // namespace Vrn::KestrinLuaBindings
