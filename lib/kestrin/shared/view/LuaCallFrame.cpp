#include "view/LuaCallFrame.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <exception>

#include "common/CLog.h"
#include "common/StringUtils.h"

namespace Vrn::LuaCallFrame {

namespace {

void report(lua_State* L, std::string_view source, const std::string& message, const char* format,
            const std::string& p1, const std::string& p2 = {}, const std::string& p3 = {},
            const std::string& p4 = {})
{
    CLog::record(CLog::registry(), message, source, format, p1, p2, p3, p4);
    (void)L;
}

}  // namespace

bool expectCount(lua_State* L, std::string_view source, const char* name, int expected)
{
    if (lua_gettop(L) == expected) return true;
    reportCount(L, source, name, expected);
    lua_pushnumber(L, 0);
    return false;
}

void reportCount(lua_State* L, std::string_view source, const char* name, int expected)
{
    const int n = lua_gettop(L);
    if (n == expected) return;
    static const char* const kFormat = "Predicate %s expects %d arguments, got %d";
    report(L, source, StringUtils::format(kFormat, name, expected, n), kFormat, name, std::to_string(expected),
           std::to_string(n));
}

bool expectRange(lua_State* L, std::string_view source, const char* name, int least, int most)
{
    const int n = lua_gettop(L);
    if (n >= least && n <= most) return true;
    static const char* const kFormat = "Predicate %s expects between %d and %d arguments, got %d";
    report(L, source, StringUtils::format(kFormat, name, least, most, n), kFormat, name, std::to_string(least),
           std::to_string(most), std::to_string(n));
    lua_pushnumber(L, 0);
    return false;
}

bool expectAtLeast(lua_State* L, std::string_view source, const char* name, int minimum)
{
    const int n = lua_gettop(L);
    if (n >= minimum) return true;
    static const char* const kFormat = "Predicate %s expects at least %d argument(s), got %d";
    report(L, source, StringUtils::format(kFormat, name, minimum, n), kFormat, name, std::to_string(minimum),
           std::to_string(n));
    lua_pushnumber(L, 0);
    return false;
}

void expectOptional(lua_State* L, std::string_view source, const char* name)
{
    const int n = lua_gettop(L);
    if (n <= 1) return;
    static const char* const kFormat = "Predicate %s expects 0 or 1 arguments, got %d";
    report(L, source, StringUtils::format(kFormat, name, n), kFormat, name, std::to_string(n));
    lua_settop(L, 1);
}

void reportCustomCount(lua_State* L, std::string_view source, const char* format, int count)
{
    std::string message = format;
    StringUtils::replaceAllInPlace(message, "%d", std::to_string(count));
    report(L, source, message, format, std::to_string(count));
    lua_pushnumber(L, 0);
}

std::string text(lua_State* L, int index)
{
    size_t length = 0;
    const char* value = lua_tolstring(L, index, &length);
    return value ? std::string(value, length) : std::string();
}

double number(lua_State* L, int index)
{
    return lua_tonumber(L, index);
}

long long wholeNumber(lua_State* L, int index)
{
    return wholeNumber(lua_tonumber(L, index));
}

long long wholeNumber(double value)
{
    // 2^63 is the first double past the range; the lower end -2^63 is exact.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value <= -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

bool boolean(lua_State* L, int index)
{
    return lua_toboolean(L, index) != 0;
}

std::vector<std::string> textArguments(lua_State* L)
{
    std::vector<std::string> out;
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i)
        if (lua_isstring(L, i)) out.push_back(text(L, i));
    return out;
}

int pushNumber(lua_State* L, double value)
{
    lua_pushnumber(L, value);
    return 1;
}

int pushBoolean(lua_State* L, bool value)
{
    lua_pushboolean(L, value ? 1 : 0);
    return 1;
}

int pushText(lua_State* L, const char* value)
{
    if (value)
        lua_pushstring(L, value);
    else
        lua_pushnil(L);
    return 1;
}

int pushText(lua_State* L, const std::string& value)
{
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}

namespace detail {

bool runGuarded(lua_State* L, lua_CFunction function, int& results, char* message, size_t size) noexcept
{
    const char* what = "unknown error";
    try {
        results = function(L);
        return true;
    } catch (const std::exception& error) {
        std::strncpy(message, error.what(), size - 1);
        message[size - 1] = '\0';
        return false;
    } catch (...) {
    }
    std::strncpy(message, what, size - 1);
    message[size - 1] = '\0';
    return false;
}

void raiseScriptError(lua_State* L, const char* message)
{
    lua_pushstring(L, message);
    lua_error(L);
    __builtin_unreachable();
}

}  // namespace detail

}  // namespace Vrn::LuaCallFrame
