#pragma once
// What scripts may not do: reach files (dofile, loadfile) or load precompiled chunks, whose
// bytecode Lua 5.1 does not verify.

struct lua_State;

namespace Vrn::LuaSandbox {

// The message of a refused precompiled chunk.
inline constexpr const char* kBinaryChunkRefused = "precompiled chunks are not accepted";

// Removes dofile and loadfile and replaces load and loadstring by forms that refuse
// precompiled chunks. Call after opening the base library.
void restrictBaseLibrary(lua_State* L);

// luaL_loadstring, refusing text that starts with the precompiled-chunk mark (byte 27): then
// the message is pushed and LUA_ERRSYNTAX returned.
int loadChunk(lua_State* L, const char* text);

}  // namespace Vrn::LuaSandbox
