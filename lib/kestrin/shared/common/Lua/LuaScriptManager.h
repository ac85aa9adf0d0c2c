#pragma once
// The one Lua state of the process and the four services on it: run a chunk, call a global
// function, evaluate an expression, and run the configured script files once the needed files
// are in. Main thread only. Script errors are logged and turned into false results. Every run
// (chunk, call, expression) is held to the limits (LuaLimits::Settings: an instruction budget
// per run, a memory cap on the state); going over one is a script error like any other.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Lifetime.h"
#include "common/Lua/LuaLimits.h"
#include "common/NeededWantedInterface.h"

struct lua_State;

namespace Vrn {

struct LuaEvalResult {
    int32_t success = 0;
    double number = 0;
    bool boolean = false;
    std::string text;
};

// Runs around every script file; the process-wide default list starts (and stays) empty.
class LuaScriptHook {
public:
    virtual ~LuaScriptHook() = default;
    virtual void before(lua_State* state) = 0;
    virtual void after(lua_State* state) = 0;
    virtual std::unique_ptr<LuaScriptHook> clone() const = 0;

    static std::vector<std::unique_ptr<LuaScriptHook>>& defaultHooks();
};

// One run of one script file.
struct LuaScript {
    std::string contents;
    std::string fileName;
    std::vector<std::unique_ptr<LuaScriptHook>> hooks;
};

class LuaScriptManager : public NeededWantedInterface {
public:
    static LuaScriptManager& getInstance();

    // Uses the given state (the caller keeps it) or, with null, creates and owns one.
    explicit LuaScriptManager(lua_State* state = nullptr);
    ~LuaScriptManager() override;
    LuaScriptManager(const LuaScriptManager&) = delete;
    LuaScriptManager& operator=(const LuaScriptManager&) = delete;

    void addNeededFiles(std::set<std::string>& needed) override;
    void addWantedFiles(std::set<std::string>& wanted) override;
    void configReady() override;
    void collectDiagnostics(std::vector<Diagnostic>& out) override {}

    // Compiles and runs the text; on success its results stay on the stack.
    bool executeString(const std::string& text);
    // Calls the global function of that name with no arguments.
    bool executeCallFunc(const std::string& name);

    LuaEvalResult evaluateNumber(const std::string& expression);
    LuaEvalResult evaluateBool(const std::string& expression);
    LuaEvalResult evaluateString(const std::string& expression);

    // Runs every configured script file (the handler of NeededFilesComplete).
    void loadScripts();

    // Limits of every run; the defaults are far above what real content needs.
    void setLimits(const LuaLimits::Settings& settings) { m_limits->setSettings(settings); }
    const LuaLimits::Settings& limits() const { return m_limits->settings(); }

    const std::vector<std::string>& scriptFiles() const { return m_scriptFiles; }
    const std::map<std::string, std::string>& scriptChecks() const { return m_scriptChecks; }
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetimeToken; }

private:
    enum class Kind { Number, Bool, String };
    LuaEvalResult evaluate(const std::string& expression, Kind kind);
    // Reads the contents when still empty; false when the file failed its check.
    bool loadContents(LuaScript& script);
    bool isValid(const LuaScript& script) const;
    void runScript(LuaScript& script);

    bool m_ownsState;

public:
    lua_State* m_luaState;

private:
    std::vector<std::string> m_scriptFiles;
    std::map<std::string, std::string> m_scriptChecks;
    std::shared_ptr<Lifetime::tag> m_lifetimeToken;
    std::unique_ptr<LuaLimits> m_limits;
};

namespace Lua::detail {

// "return " + expression, accepted only when it leaves exactly one value; the stack is empty
// on every exit.
template <class T>
std::optional<T> callExpression(const std::string& expression);
template <class T>
std::optional<std::vector<T>> callVectorExpression(const std::string& expression);

extern template std::optional<bool> callExpression<bool>(const std::string&);
extern template std::optional<float> callExpression<float>(const std::string&);
extern template std::optional<std::vector<long long>> callVectorExpression<long long>(const std::string&);

}  // namespace Lua::detail

}  // namespace Vrn
