#pragma once
// The Lua vocabulary of configuration values: the global table Config and the userdata types
// "JsonMap" and "JsonArray" (read-only handles on configuration JSON). A value is a userdata
// of one pointer to a handle, owned (freed by "__gc") or borrowed (the engine keeps it).

#include <cstring>
#include <exception>
#include <string>

struct lua_State;

namespace Vrn {

class JsonMap;
class JsonArray;

namespace LuaUtils {

// Creates (or reuses) and fills the registered metatables "JsonMap" and "JsonArray".
void registerJsonTypes(lua_State* L);
// Creates (or reuses) the global table Config.
void registerConfig(lua_State* L);

// Pushes a new value and returns its pointer slot. Owned: the slot holds a new empty handle.
// Borrowed: the caller stores a handle it keeps alive for as long as Lua may use it.
JsonMap** pushJsonMap(lua_State* L, bool owned);
JsonArray** pushJsonArray(lua_State* L, bool owned);

// Argument conversions; they never raise. A wrong type logs a warning and gives "", 0 or null.
std::string toLuaString(lua_State* L, int index);
long long toLuaInteger(lua_State* L, int index);
void* toUserdata(lua_State* L, int index);

// Raises a script error carrying the message; it does not return to its caller.
int raiseScriptError(lua_State* L, const char* message);

// A binding whose C++ failures become script errors: an exception must not unwind through the
// script engine's C frames, so it is turned into one once nothing of the binding is left to destroy.
template <int (*F)(lua_State*)>
int guarded(lua_State* L)
{
    char message[512];
    try {
        return F(L);
    } catch (const std::exception& e) {
        std::strncpy(message, e.what(), sizeof(message) - 1);
        message[sizeof(message) - 1] = '\0';
    } catch (...) {
        std::strcpy(message, "unknown exception");
    }
    return raiseScriptError(L, message);
}

}  // namespace LuaUtils

}  // namespace Vrn
