#pragma once
// The calling frame shared by every native script function (the engine's and the game's): the
// argument-count checks with their content-error reports, argument readers, and the guard that
// turns a C++ exception raised inside a function into a script error once every C++ object of
// the call is gone (the script library unwinds with longjmp, so no exception may cross it).

#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

namespace Vrn::LuaCallFrame {

// Source names of the reports.
inline constexpr std::string_view kGameSource = "ZOLuaBindings";
inline constexpr std::string_view kEngineSource = "KestrinLuaBindings";

// Count checks: true when the count fits. Otherwise the report goes to the content-error log
// under the source, the number 0 is pushed, and the caller returns 1.
bool expectCount(lua_State* L, std::string_view source, const char* name, int expected);
bool expectRange(lua_State* L, std::string_view source, const char* name, int least, int most);
bool expectAtLeast(lua_State* L, std::string_view source, const char* name, int minimum);
// A function that answers whatever the count: a count other than the expected one is reported
// the same way, nothing is pushed and the call goes on (missing arguments read as their defaults).
void reportCount(lua_State* L, std::string_view source, const char* name, int expected);
// Zero or one argument: a surplus is reported and the call goes on with the first argument.
void expectOptional(lua_State* L, std::string_view source, const char* name);
// A function's own message with the count as its one parameter; pushes 0 like the others.
void reportCustomCount(lua_State* L, std::string_view source, const char* format, int count);

// Argument readers (the first argument is 1).
// The text of the argument (a number in its text form); the empty text when there is none.
std::string text(lua_State* L, int index);
double number(lua_State* L, int index);
// The number with its fraction dropped toward zero; beyond the 64-bit range it stops at the
// nearest end, and a NaN gives 0.
long long wholeNumber(lua_State* L, int index);
long long wholeNumber(double value);
bool boolean(lua_State* L, int index);
// Every argument that reads as text, in order.
std::vector<std::string> textArguments(lua_State* L);

// Results: numbers are pushed as doubles; a null text pushes nil.
int pushNumber(lua_State* L, double value);
int pushBoolean(lua_State* L, bool value);
int pushText(lua_State* L, const char* value);
int pushText(lua_State* L, const std::string& value);

namespace detail {
// Runs the function; false (message in the buffer) when it threw.
bool runGuarded(lua_State* L, lua_CFunction function, int& results, char* message, size_t size) noexcept;
[[noreturn]] void raiseScriptError(lua_State* L, const char* message);
}  // namespace detail

// The function wrapped so that an exception ends the script evaluation as a script error.
template <lua_CFunction Function>
int guarded(lua_State* L)
{
    int results = 0;
    char message[512];
    if (detail::runGuarded(L, Function, results, message, sizeof message)) return results;
    detail::raiseScriptError(L, message);
}

// Registers the global, wrapped by guarded.
template <lua_CFunction Function>
void registerFunction(lua_State* L, const char* name)
{
    lua_register(L, name, &guarded<Function>);
}

}  // namespace Vrn::LuaCallFrame
