#include "Predicate.h"

#include <lua.hpp>

#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"

namespace Vrn {

const Predicate Predicate::alwaysTrue{std::string(), true};
const Predicate Predicate::alwaysFalse{std::string(), false};

bool Predicate::evaluate() const
{
    if (expression.empty()) return defaultValue;
    auto& manager = LuaScriptManager::getInstance();
    lua_State* L = manager.m_luaState;
    const int base = lua_gettop(L);
    const LuaEvalResult result = manager.evaluateBool(expression);
    // Several results leave the rest behind; the stack goes back to where it was.
    if (lua_gettop(L) > base) lua_settop(L, base);
    if (result.success) return result.boolean;
    static const char* const kFormat = "Failed to evaluate predicate. [predicate=%s]";
    CLog::record(CLog::registry(), StringUtils::format(kFormat, expression.c_str()), "Predicate", kFormat, expression);
    return false;
}

Predicate jsonGetStringOr(const JsonMap& map, const std::string& key, const Predicate& fallback)
{
    if (map.getType(key) != JsonValueType::String) return fallback;
    return Predicate{map.getString(key), false};
}

}  // namespace Vrn
