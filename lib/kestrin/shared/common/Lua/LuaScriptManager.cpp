#include "common/Lua/LuaScriptManager.h"

#include <lua.hpp>

#include "common/DLog.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaSandbox.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"

namespace Vrn {

namespace {

constexpr const char* kDataErrorTitle = "Data error";
constexpr const char* kDataErrorMessage = "There was a problem loading some game data.\nPlease try again.";

// The string form of a stack value, or "null" when it has none.
std::string stringForm(lua_State* L, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text ? std::string(text, length) : std::string("null");
}

void openLibrary(lua_State* L, lua_CFunction opener, const char* name)
{
    lua_pushcfunction(L, opener);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

}  // namespace

std::vector<std::unique_ptr<LuaScriptHook>>& LuaScriptHook::defaultHooks()
{
    static std::vector<std::unique_ptr<LuaScriptHook>> hooks;
    return hooks;
}

LuaScriptManager& LuaScriptManager::getInstance()
{
    static LuaScriptManager manager;
    return manager;
}

LuaScriptManager::LuaScriptManager(lua_State* state)
    : m_ownsState(state == nullptr),
      m_luaState(state),
      m_lifetimeToken(std::make_shared<Lifetime::tag>()),
      m_limits(std::make_unique<LuaLimits>())
{
    if (m_ownsState)
        m_luaState = m_limits->newState();
    else
        m_limits->attach(m_luaState);
    VRN_ASSERT(m_luaState != nullptr, "Unable to create the Lua state");
    openLibrary(m_luaState, luaopen_base, "");
    openLibrary(m_luaState, luaopen_table, LUA_TABLIBNAME);
    openLibrary(m_luaState, luaopen_string, LUA_STRLIBNAME);
    openLibrary(m_luaState, luaopen_math, LUA_MATHLIBNAME);
    // Scripts arrive with downloaded configuration: no file access, no precompiled chunks.
    LuaSandbox::restrictBaseLibrary(m_luaState);

    Notif::NC<Notif::Generic>::instance().subscribe<NeededFilesComplete>(
        LifetimeCallback<void()>(&LuaScriptManager::loadScripts, *this));
}

LuaScriptManager::~LuaScriptManager()
{
    if (m_ownsState)
        lua_close(m_luaState);
    else
        m_limits->release();
    m_lifetimeToken.reset();
}

void LuaScriptManager::addNeededFiles(std::set<std::string>& needed)
{
    needed.insert(m_scriptFiles.begin(), m_scriptFiles.end());
}

void LuaScriptManager::addWantedFiles(std::set<std::string>&) {}

void LuaScriptManager::configReady()
{
    const auto& hooks = Hooks::registry();
    const JsonMap config = hooks.configMap ? hooks.configMap("LuaScriptManager", true, true) : JsonMap();
    m_scriptFiles = config.getStringList("scriptFiles");

    m_scriptChecks.clear();
    const JsonArray checks = hooks.configArray ? hooks.configArray("ScriptValidation", true, true) : JsonArray();
    for (std::size_t i = 0; i < checks.getSize(); ++i) {
        if (checks.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = checks.getMap(i);
        m_scriptChecks[entry.getStringOr("file", std::string())] = entry.getStringOr("check", std::string());
    }
}

void LuaScriptManager::loadScripts()
{
    const std::vector<std::string> files = m_scriptFiles;
    for (const std::string& name : files) {
        LuaScript script;
        script.fileName = name;
        for (const auto& hook : LuaScriptHook::defaultHooks()) script.hooks.push_back(hook->clone());
        runScript(script);
    }
}

void LuaScriptManager::runScript(LuaScript& script)
{
    for (const auto& hook : script.hooks) hook->before(m_luaState);
    if (loadContents(script)) executeString(script.contents);
    for (const auto& hook : script.hooks) hook->after(m_luaState);
}

bool LuaScriptManager::loadContents(LuaScript& script)
{
    if (!script.contents.empty() || script.fileName.empty()) return true;
    const auto& hooks = Hooks::registry();
    const std::string path = hooks.fileFullPath ? hooks.fileFullPath(script.fileName) : std::string();
    if (path.empty()) return true;
    if (hooks.readFile) hooks.readFile(script.contents, path);
    if (isValid(script)) return true;

    if (hooks.removeFile) hooks.removeFile(script.fileName);
    VRN_LOG_WARN("LuaScriptManager: script %s failed its check", script.fileName.c_str());
    // Reported once: entered again before the restart, the error path ends the process, and
    // several scripts may fail in one pass (or again in the next pass).
    if (!Error::isInError()) Error::showError(kDataErrorTitle, kDataErrorMessage);
    return false;
}

bool LuaScriptManager::isValid(const LuaScript& script) const
{
    if (script.fileName.empty()) return true;
    const auto it = m_scriptChecks.find(script.fileName);
    const std::string expected = it == m_scriptChecks.end() ? std::string() : it->second;
    return StringUtils::md5Hex(script.contents) == expected;
}

bool LuaScriptManager::executeString(const std::string& text)
{
    lua_State* L = m_luaState;
    int status;
    {
        LuaLimits::Run run(*m_limits);
        status = LuaSandbox::loadChunk(L, text.c_str());
        if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
    }
    if (status == 0) return true;

    const std::string message = lua_gettop(L) == 0 ? std::string("unknown error") : stringForm(L, -1);
    lua_settop(L, 0);
    VRN_LOG_ERROR("LuaScriptManager::executeString error: %s", message.c_str());
    return false;
}

bool LuaScriptManager::executeCallFunc(const std::string& name)
{
    lua_State* L = m_luaState;
    if (name.empty()) {
        lua_settop(L, 0);
        VRN_LOG_ERROR("%s  %d",
                      "LuaScriptManager::executeCallFunc error: Unable to execute scripted event "
                      "handler:handler_name == NULL\n",
                      __LINE__);
        return false;
    }
    lua_getglobal(L, name.c_str());
    if (lua_isfunction(L, -1)) {
        int status;
        {
            LuaLimits::Run run(*m_limits);
            status = lua_pcall(L, 0, 0, 0);
        }
        if (status == 0) return true;
        const std::string error = stringForm(L, -1);
        lua_pop(L, 1);
        lua_settop(L, 0);
        const std::string text =
            "LuaScriptManager::executeCallFunc error: Unable to execute scripted event handler: " + name + error + "\n";
        VRN_LOG_ERROR("%s  %d", text.c_str(), __LINE__);
        return false;
    }
    lua_settop(L, 0);
    const std::string text = "LuaScriptManager::executeCallFunc error: Unable to execute function: " + name +
                             "name does not represent a Lua function\n";
    VRN_LOG_ERROR("%s %d", text.c_str(), __LINE__);
    return false;
}

LuaEvalResult LuaScriptManager::evaluate(const std::string& expression, Kind kind)
{
    LuaEvalResult result;
    if (expression.empty()) return result;
    lua_State* L = m_luaState;
    const int base = lua_gettop(L);
    if (!executeString("return " + expression)) return result;
    if (lua_gettop(L) <= base) {
        // "return (function() end)()" and the like: nothing to read, nothing to pop.
        VRN_LOG_ERROR("LuaScriptManager::executeString error: %s",
                      ("the expression gave no value: return " + expression).c_str());
        return result;
    }
    result.success = 1;
    switch (kind) {
    case Kind::Number: result.number = lua_tonumber(L, -1); break;
    case Kind::Bool: result.boolean = lua_toboolean(L, -1) != 0; break;
    case Kind::String: {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        if (text) result.text.assign(text, length);
        break;
    }
    }
    lua_pop(L, 1);
    return result;
}

LuaEvalResult LuaScriptManager::evaluateNumber(const std::string& expression)
{
    return evaluate(expression, Kind::Number);
}

LuaEvalResult LuaScriptManager::evaluateBool(const std::string& expression)
{
    return evaluate(expression, Kind::Bool);
}

LuaEvalResult LuaScriptManager::evaluateString(const std::string& expression)
{
    return evaluate(expression, Kind::String);
}

namespace Lua::detail {

namespace {

// Runs the expression and hands its single value to the reader; the stack is emptied after.
template <class T, class Reader>
std::optional<T> callWith(const std::string& expression, Reader read)
{
    LuaScriptManager& manager = LuaScriptManager::getInstance();
    lua_State* L = manager.m_luaState;
    std::optional<T> result;
    if (manager.executeString("return " + expression) && lua_gettop(L) == 1) result = read(L);
    lua_settop(L, 0);
    return result;
}

}  // namespace

template <class T>
std::optional<T> callExpression(const std::string& expression)
{
    return callWith<T>(expression, [](lua_State* L) -> std::optional<T> {
        if constexpr (std::is_same_v<T, bool>) {
            return lua_toboolean(L, -1) != 0;
        } else {
            if (lua_type(L, -1) != LUA_TNUMBER) return std::nullopt;  // a numeric string is no number
            return T(lua_tonumber(L, -1));
        }
    });
}

template <class T>
std::optional<std::vector<T>> callVectorExpression(const std::string& expression)
{
    return callWith<std::vector<T>>(expression, [](lua_State* L) -> std::optional<std::vector<T>> {
               if (!lua_istable(L, -1)) return std::nullopt;
               std::vector<T> values;
               const int count = int(lua_objlen(L, -1));
               for (int i = 1; i <= count; ++i) {
                   lua_rawgeti(L, -1, i);
                   const bool isNumber = lua_type(L, -1) == LUA_TNUMBER;
                   const lua_Number number = lua_tonumber(L, -1);
                   lua_pop(L, 1);
                   if (!isNumber) return std::nullopt;
                   values.push_back(T(number));
               }
               return values;
           });
}

template std::optional<bool> callExpression<bool>(const std::string&);
template std::optional<float> callExpression<float>(const std::string&);
template std::optional<std::vector<long long>> callVectorExpression<long long>(const std::string&);

}  // namespace Lua::detail

}  // namespace Vrn
