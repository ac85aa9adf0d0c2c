#include "common/Lua/LuaSandbox.h"

#include <cstring>

#include <lua.hpp>

namespace Vrn::LuaSandbox {

namespace {

bool isBinary(const char* text, size_t length)
{
    return length > 0 && text[0] == LUA_SIGNATURE[0];
}

// loadstring(text [, chunkname])
int safeLoadString(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* chunkName = luaL_optstring(L, 2, text);
    if (isBinary(text, length)) {
        lua_pushnil(L);
        lua_pushstring(L, kBinaryChunkRefused);
        return 2;
    }
    if (luaL_loadbuffer(L, text, length, chunkName) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

struct ReaderState {
    bool first = true;
    bool refused = false;
};

// Pieces of load's reader function; slot 3 keeps the current piece alive.
const char* readPiece(lua_State* L, void* data, size_t* size)
{
    auto* state = static_cast<ReaderState*>(data);
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);
    const char* piece = lua_tolstring(L, 3, size);
    if (state->first && *size > 0) {
        state->first = false;
        if (isBinary(piece, *size)) {
            state->refused = true;
            *size = 0;
            return nullptr;
        }
    }
    return piece;
}

// load(reader [, chunkname])
int safeLoad(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    lua_settop(L, 3);
    ReaderState state;
    const int status = lua_load(L, readPiece, &state, chunkName);
    if (status == 0 && !state.refused) return 1;
    if (status == 0) lua_pop(L, 1);
    else if (!state.refused) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushnil(L);
    lua_pushstring(L, kBinaryChunkRefused);
    return 2;
}

}  // namespace

void restrictBaseLibrary(lua_State* L)
{
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, safeLoadString);
    lua_setglobal(L, "loadstring");
    lua_pushcfunction(L, safeLoad);
    lua_setglobal(L, "load");
}

int loadChunk(lua_State* L, const char* text)
{
    if (isBinary(text, std::strlen(text))) {
        lua_pushstring(L, kBinaryChunkRefused);
        return LUA_ERRSYNTAX;
    }
    return luaL_loadstring(L, text);
}

}  // namespace Vrn::LuaSandbox
