#include "common/Lua/LuaUtils.h"

#include <cstring>
#include <exception>
#include <vector>

#include <lua.hpp>

#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"

namespace Vrn::LuaUtils {

namespace {

constexpr const char* kMapType = "JsonMap";
constexpr const char* kArrayType = "JsonArray";

enum class Kind { None, Map, Array };

struct Value {
    Kind kind = Kind::None;
    void** slot = nullptr;
};

// A value of these bindings at the index: a userdata of one pointer whose metatable is a
// registered one, or a borrowed metatable whose "__index" is.
Value classify(lua_State* L, int index)
{
    Value value;
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(void*)) return value;
    if (!lua_getmetatable(L, index)) return value;
    for (int pass = 0; pass < 2 && value.kind == Kind::None; ++pass) {
        if (pass == 1) {
            lua_getfield(L, -1, "__index");
            lua_replace(L, -2);
        }
        for (const Kind kind : {Kind::Map, Kind::Array}) {
            luaL_getmetatable(L, kind == Kind::Map ? kMapType : kArrayType);
            const bool same = lua_rawequal(L, -1, -2) != 0;
            lua_pop(L, 1);
            if (same) {
                value.kind = kind;
                break;
            }
        }
    }
    lua_pop(L, 1);
    if (value.kind == Kind::None) return value;
    value.slot = static_cast<void**>(lua_touserdata(L, index));
    if (!*value.slot) value.kind = Kind::None;  // an owned value already freed
    return value;
}

void warn(lua_State* L, int index, const char* target)
{
    VRN_LOG_WARN("LuaUtils warning: Trying to convert %s to %s!", luaL_typename(L, index), target);
}

void pushStrings(lua_State* L, const std::vector<std::string>& strings)
{
    lua_createtable(L, int(strings.size()), 0);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        lua_pushlstring(L, strings[i].data(), strings[i].size());
        lua_rawseti(L, -2, int(i + 1));
    }
}

// Argument 1 of a method: the handle, read as the method's own type. A value of the other type
// is read as an empty one of this type.
template <class T>
const T* self(lua_State* L)
{
    void* handle = toUserdata(L, 1);
    if (!handle) return nullptr;
    const Kind wanted = std::is_same_v<T, JsonMap> ? Kind::Map : Kind::Array;
    if (classify(L, 1).kind == wanted) return static_cast<const T*>(handle);
    static const T emptyValue;
    return &emptyValue;
}

std::size_t indexArg(lua_State* L, int index)
{
    return std::size_t(toLuaInteger(L, index));
}

// Raised before anything that needs releasing exists.
#define VRN_LUA_COUNT(ok, format, name) \
    if (!(ok)) return luaL_error(L, format, name)
#define VRN_LUA_SELF(T, var, text)  \
    const T* var = self<T>(L);      \
    if (!var) return luaL_error(L, text)
#define VRN_LUA_MAP_SELF(var) VRN_LUA_SELF(JsonMap, var, "First param should be JsonMap. Use ':'")
#define VRN_LUA_ARRAY_SELF(var) VRN_LUA_SELF(JsonArray, var, "First param should be JsonArray. Use ':'")

// Config

int configGetSavegame(lua_State* L)
{
    const auto access = Hooks::registry().saveGameJson;
    if (!access) return luaL_error(L, "Config.getSavegame: there is no save game");
    JsonMap** slot = pushJsonMap(L, false);
    *slot = &access();
    return 1;
}

int configGetMap(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 1, "Argument mismatch in %s", "Config_getMap");
    const std::string name = toLuaString(L, 1);
    JsonMap** slot = pushJsonMap(L, true);
    if (const auto read = Hooks::registry().configMap) **slot = read(name, true, false);
    return 1;
}

int configGetArray(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 1, "Argument mismatch in %s", "Config_getArray");
    const std::string name = toLuaString(L, 1);
    JsonArray** slot = pushJsonArray(L, true);
    if (const auto read = Hooks::registry().configArray) **slot = read(name, true, false);
    return 1;
}

// JsonMap methods

int mapGetMap(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Map_getMap");
    VRN_LUA_MAP_SELF(map);
    const std::string key = toLuaString(L, 2);
    **pushJsonMap(L, true) = map->getMap(key);
    return 1;
}

int mapGetArray(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Map_getArray");
    VRN_LUA_MAP_SELF(map);
    const std::string key = toLuaString(L, 2);
    **pushJsonArray(L, true) = map->getArray(key);
    return 1;
}

int mapGetInt(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Map_get");
    VRN_LUA_MAP_SELF(map);
    lua_pushnumber(L, map->getIntOr(toLuaString(L, 2), 0));
    return 1;
}

int mapGetLongLong(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Map_get");
    VRN_LUA_MAP_SELF(map);
    lua_pushnumber(L, lua_Number(map->getInt64Or(toLuaString(L, 2), 0)));
    return 1;
}

int mapGetBool(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Map_get");
    VRN_LUA_MAP_SELF(map);
    lua_pushboolean(L, map->getBoolOr(toLuaString(L, 2), false));
    return 1;
}

int mapGetString(lua_State* L)
{
    const int count = lua_gettop(L);
    VRN_LUA_COUNT(count == 2 || count == 3, "Argument mismatch in %s!", "Map_getString");
    VRN_LUA_MAP_SELF(map);
    const std::string key = toLuaString(L, 2);
    const std::string fallback = count == 3 ? toLuaString(L, 3) : std::string();
    const std::string& text = map->getStringOr(key, fallback);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int mapGetStrings(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Map_getStrings");
    VRN_LUA_MAP_SELF(map);
    pushStrings(L, map->getStringList(toLuaString(L, 2)));
    return 1;
}

int mapGetKeys(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 1, "Argument mismatch in %s!", "Map_getKeys");
    VRN_LUA_MAP_SELF(map);
    pushStrings(L, map->getKeys());
    return 1;
}

int mapGetFloat(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Map_get");
    VRN_LUA_MAP_SELF(map);
    lua_pushnumber(L, double(map->getFloatOr(toLuaString(L, 2), 0.0f)));
    return 1;
}

// Any value's own node: false only for an array or object with elements.
int valueIsEmpty(lua_State* L, const char* name, const char* selfError)
{
    VRN_LUA_COUNT(lua_gettop(L) == 1, "Argument mismatch in %s!", name);
    if (!toUserdata(L, 1)) return luaL_error(L, selfError);
    const Value value = classify(L, 1);
    const bool empty = value.kind == Kind::Map ? static_cast<const JsonMap*>(*value.slot)->isEmpty()
                                               : static_cast<const JsonArray*>(*value.slot)->isEmpty();
    lua_pushboolean(L, empty);
    return 1;
}

int mapIsEmpty(lua_State* L)
{
    return valueIsEmpty(L, "Map_isEmpty", "First param should be JsonMap. Use ':'");
}

// "__gc" of an owned value; refuses anything else (scripts can reach the metatable).
template <class T>
int collect(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_objlen(L, 1) != sizeof(void*) || !lua_getmetatable(L, 1)) return 0;
    constexpr const char* typeName = std::is_same_v<T, JsonMap> ? kMapType : kArrayType;
    luaL_getmetatable(L, typeName);
    const bool owned = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    if (!owned) return 0;
    auto** slot = static_cast<T**>(lua_touserdata(L, 1));
    delete *slot;
    *slot = nullptr;
    return 0;
}

// JsonArray methods

int arrayGetMap(lua_State* L)
{
    const int count = lua_gettop(L);
    VRN_LUA_COUNT(count == 2 || count == 3, "Argument mismatch in %s!", "Array_getMap");
    VRN_LUA_ARRAY_SELF(array);
    if (lua_type(L, 2) == LUA_TNUMBER) {
        const std::size_t index = indexArg(L, 2);
        **pushJsonMap(L, true) = array->getMap(index);
    } else {
        const std::string key = toLuaString(L, 2);
        const std::string value = toLuaString(L, 3);
        **pushJsonMap(L, true) = array->findMap(key, std::string_view(value));
    }
    return 1;
}

int arrayGetArray(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Array_getArray");
    VRN_LUA_ARRAY_SELF(array);
    const std::size_t index = indexArg(L, 2);
    **pushJsonArray(L, true) = array->getArray(index);
    return 1;
}

int arrayGetInt(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Array_get");
    VRN_LUA_ARRAY_SELF(array);
    lua_pushnumber(L, int32_t(array->getUInt32Or(indexArg(L, 2), 0)));
    return 1;
}

int arrayGetLongLong(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Array_get");
    VRN_LUA_ARRAY_SELF(array);
    lua_pushnumber(L, lua_Number(array->getNumberOr(indexArg(L, 2), 0)));
    return 1;
}

int arrayGetBool(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Array_get");
    VRN_LUA_ARRAY_SELF(array);
    lua_pushboolean(L, array->getOr<bool>(indexArg(L, 2), false));
    return 1;
}

int arrayGetDouble(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Array_get");
    VRN_LUA_ARRAY_SELF(array);
    lua_pushnumber(L, array->getOr<double>(indexArg(L, 2), 0.0));
    return 1;
}

int arrayGetString(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 2, "Argument mismatch in %s!", "Array_getString");
    VRN_LUA_ARRAY_SELF(array);
    const std::size_t index = indexArg(L, 2);
    if (index >= array->getSize()) {
        lua_pushliteral(L, "");
        return 1;
    }
    const std::string& text = array->getString(index);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int arrayGetStrings(lua_State* L)
{
    const int count = lua_gettop(L);
    VRN_LUA_COUNT(count <= 2, "Argument mismatch in %s!", "Array_getStrings");
    VRN_LUA_ARRAY_SELF(array);
    pushStrings(L, count == 2 ? array->getMemberStrings(toLuaString(L, 2)) : array->getStrings());
    return 1;
}

int arraySize(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 1, "Argument mismatch in %s!", "Array_getSize");
    VRN_LUA_ARRAY_SELF(array);
    lua_pushnumber(L, lua_Number(array->getSize()));
    return 1;
}

int arrayIsEmpty(lua_State* L)
{
    return valueIsEmpty(L, "Array_isEmpty", "First param should be JsonArray. Use ':'");
}

int arrayFilter(lua_State* L)
{
    VRN_LUA_COUNT(lua_gettop(L) == 3, "Argument mismatch in %s!", "Array_filter");
    VRN_LUA_ARRAY_SELF(array);
    const std::string key = toLuaString(L, 2);
    const std::string value = toLuaString(L, 3);
    **pushJsonArray(L, true) = array->filter(key, value);
    return 1;
}

const luaL_Reg kConfigFunctions[] = {
    {"getSavegame", guarded<configGetSavegame>},
    {"getMap", guarded<configGetMap>},
    {"getArray", guarded<configGetArray>},
    {nullptr, nullptr},
};

const luaL_Reg kMapMethods[] = {
    {"getMap", guarded<mapGetMap>},
    {"getArray", guarded<mapGetArray>},
    {"getInt", guarded<mapGetInt>},
    {"getLongLong", guarded<mapGetLongLong>},
    {"getBool", guarded<mapGetBool>},
    {"getString", guarded<mapGetString>},
    {"getStrings", guarded<mapGetStrings>},
    {"getKeys", guarded<mapGetKeys>},
    {"getFloat", guarded<mapGetFloat>},
    {"isEmpty", guarded<mapIsEmpty>},
    {"__gc", collect<JsonMap>},
    {nullptr, nullptr},
};

const luaL_Reg kArrayMethods[] = {
    {"getMap", guarded<arrayGetMap>},
    {"getArray", guarded<arrayGetArray>},
    {"getInt", guarded<arrayGetInt>},
    {"getLongLong", guarded<arrayGetLongLong>},
    {"getBool", guarded<arrayGetBool>},
    {"getDouble", guarded<arrayGetDouble>},
    {"getString", guarded<arrayGetString>},
    {"getStrings", guarded<arrayGetStrings>},
    {"size", guarded<arraySize>},
    {"isEmpty", guarded<arrayIsEmpty>},
    {"filter", guarded<arrayFilter>},
    {"__gc", collect<JsonArray>},
    {nullptr, nullptr},
};

void registerType(lua_State* L, const char* name, const luaL_Reg* methods)
{
    luaL_newmetatable(L, name);
    luaL_register(L, nullptr, methods);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
}

template <class T>
T** pushValue(lua_State* L, bool owned, const char* typeName)
{
    auto** slot = static_cast<T**>(lua_newuserdata(L, sizeof(T*)));
    *slot = nullptr;
    if (owned) {
        luaL_getmetatable(L, typeName);
    } else {
        lua_createtable(L, 0, 1);
        luaL_getmetatable(L, typeName);
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
    if (owned) *slot = new T();
    return slot;
}

}  // namespace

int raiseScriptError(lua_State* L, const char* message) { return luaL_error(L, "%s", message); }

void registerJsonTypes(lua_State* L)
{
    registerType(L, kMapType, kMapMethods);
    registerType(L, kArrayType, kArrayMethods);
}

void registerConfig(lua_State* L)
{
    luaL_register(L, "Config", kConfigFunctions);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, -1);
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

JsonMap** pushJsonMap(lua_State* L, bool owned)
{
    return pushValue<JsonMap>(L, owned, kMapType);
}

JsonArray** pushJsonArray(lua_State* L, bool owned)
{
    return pushValue<JsonArray>(L, owned, kArrayType);
}

std::string toLuaString(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    warn(L, index, "lua_string");
    return {};
}

long long toLuaInteger(lua_State* L, int index)
{
    const lua_Integer value = lua_tointeger(L, index);
    if (value == 0 && !lua_isnumber(L, index)) warn(L, index, "lua_integer");
    return value;
}

void* toUserdata(lua_State* L, int index)
{
    const Value value = classify(L, index);
    if (value.kind == Kind::None) {
        warn(L, index, "userdata");
        return nullptr;
    }
    return *value.slot;
}

}  // namespace Vrn::LuaUtils
