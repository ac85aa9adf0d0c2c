#include "LuaFixture.h"

#include <functional>

#include "common/Notif/NC.h"
#include "common/StringUtils.h"

using namespace Vrn;
using Vrn::LuaTest::LuaFixture;

namespace {

class ScriptManagerTest : public LuaFixture {
protected:
    int errorLines(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : m_log.lines()) count += line.find(text) != std::string::npos;
        return count;
    }

    void postNeededFilesComplete() { Notif::NC<Notif::Generic>::instance().post(NeededFilesComplete{}); }

    // Configures the scripts, each with its own correct check unless listed in unchecked.
    void configureScripts(const std::vector<std::pair<std::string, std::string>>& files,
                          const std::set<std::string>& unchecked = {})
    {
        JsonArray names;
        JsonArray checks;
        for (const auto& [name, contents] : files) {
            names.pushBack(name);
            cacheFile(name, contents);
            if (unchecked.count(name)) continue;
            JsonMap check;
            check.setString("file", name);
            check.setString("check", StringUtils::md5Hex(contents));
            checks.pushBack(check);
        }
        JsonMap config;
        config.setValue("scriptFiles", names);
        ConfigurationSet::getInstance().setSection("LuaScriptManager", config.node());
        ConfigurationSet::getInstance().setSection("ScriptValidation", checks.node());
        m_manager->configReady();
    }
};

struct EvalCase {
    const char* expression;
    int success;
    double number;
    bool boolean;
    const char* text;
};

TEST_F(ScriptManagerTest, EvaluatorsReadOnlyTheirOwnFieldAndLeaveAnEmptyStack)
{
    const EvalCase cases[] = {
        {"1 == 1", 1, 0, true, ""},
        {"0", 1, 0, true, "0"},
        {"nil", 1, 0, false, ""},
        {"''", 1, 0, true, ""},
        {"'12'", 1, 12, true, "12"},
        {"'abc'", 1, 0, true, "abc"},
        {"42", 1, 42, true, "42"},
        {"2.5 * 2", 1, 5, true, "5"},
        {"false", 1, 0, false, ""},
        {"", 0, 0, false, ""},
        {"1 +", 0, 0, false, ""},
        {"error('boom')", 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const LuaEvalResult number = m_manager->evaluateNumber(c.expression);
        EXPECT_EQ(number.success, c.success);
        EXPECT_EQ(number.number, c.number);
        EXPECT_FALSE(number.boolean);
        EXPECT_EQ(number.text, "");
        const LuaEvalResult boolean = m_manager->evaluateBool(c.expression);
        EXPECT_EQ(boolean.success, c.success);
        EXPECT_EQ(boolean.boolean, c.success && c.boolean);
        EXPECT_EQ(boolean.number, 0);
        const LuaEvalResult text = m_manager->evaluateString(c.expression);
        EXPECT_EQ(text.success, c.success);
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(lua_gettop(L), 0);
    }
}

TEST_F(ScriptManagerTest, EmptyExpressionDoesNotTouchTheState)
{
    lua_pushinteger(L, 7);
    const LuaEvalResult result = m_manager->evaluateBool("");
    EXPECT_EQ(result.success, 0);
    EXPECT_FALSE(result.boolean);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(lua_tointeger(L, 1), 7);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(ScriptManagerTest, SeveralValuesLeaveTheOthersOnTheStack)
{
    EXPECT_EQ(m_manager->evaluateNumber("1, 2").number, 2);
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(lua_tointeger(L, 1), 1);
}

TEST_F(ScriptManagerTest, ExecuteStringLogsFailuresAndClearsTheStack)
{
    EXPECT_EQ(m_manager->evaluateNumber("1 +").success, 0);
    EXPECT_EQ(errorLines("LuaScriptManager::executeString error: "), 1);
    EXPECT_TRUE(m_log.contains("return 1 +")) << "the chunk is named by its text";
    EXPECT_EQ(lua_gettop(L), 0);

    m_log.clear();
    lua_pushinteger(L, 1);
    EXPECT_FALSE(m_manager->executeString("error({})"));
    EXPECT_TRUE(m_log.contains("LuaScriptManager::executeString error: null"));
    EXPECT_EQ(lua_gettop(L), 0);

    EXPECT_TRUE(m_manager->executeString("return 1, 'a'"));
    EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(ScriptManagerTest, ExecuteCallFuncReportsEachFailure)
{
    ASSERT_TRUE(m_manager->executeString("calls = 0 function handler() calls = calls + 1 end "
                                         "function broken() error('bad handler') end"));
    EXPECT_TRUE(m_manager->executeCallFunc("handler"));
    EXPECT_EQ(m_manager->evaluateNumber("calls").number, 1);
    EXPECT_EQ(lua_gettop(L), 0);

    const struct {
        const char* name;
        const char* logged;
    } failures[] = {
        {"", "Unable to execute scripted event handler:handler_name == NULL\n  "},
        {"undefinedGlobal", "Unable to execute function: undefinedGlobalname does not represent a Lua function\n "},
        {"calls", "Unable to execute function: callsname does not represent a Lua function\n "},
        {"broken", "Unable to execute scripted event handler: broken"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        m_log.clear();
        lua_pushinteger(L, 3);
        EXPECT_FALSE(m_manager->executeCallFunc(f.name));
        EXPECT_EQ(errorLines(std::string("LuaScriptManager::executeCallFunc error: ") + f.logged), 1);
        EXPECT_EQ(lua_gettop(L), 0);
    }
    EXPECT_TRUE(m_log.contains("bad handler\n  "));
}

TEST_F(ScriptManagerTest, ScriptsReachNoFilesAndNoOtherLibraries)
{
    for (const char* name : {"dofile", "loadfile", "io", "os", "debug", "package", "require"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run(std::string("return type(") + name + ")"), "nil");
    }
    for (const char* name : {"string", "table", "math", "coroutine", "loadstring", "load", "pcall"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(run(std::string("return type(") + name + ")"), "nil");
    }
}

TEST_F(ScriptManagerTest, PrecompiledChunksAreRefusedEverywhere)
{
    // Every way into the compiler refuses bytecode; text still loads.
    EXPECT_FALSE(m_manager->executeString("\x1bLua\x51"));
    EXPECT_TRUE(m_log.contains("precompiled chunks are not accepted"));
    EXPECT_EQ(m_manager->evaluateBool("\x1bLua").success, 0);

    EXPECT_EQ(run("local f, e = loadstring(string.dump(function() return 1 end)) return e"),
              "precompiled chunks are not accepted");
    EXPECT_EQ(run("local code = string.dump(function() return 1 end) local done = false "
                  "local f, e = load(function() if done then return nil end done = true return code end) "
                  "return tostring(f) .. ' ' .. e"),
              "nil precompiled chunks are not accepted");
    EXPECT_EQ(run("return loadstring('return 6 * 7')()"), "42");
    EXPECT_EQ(run("local parts = {'return ', '5'} local i = 0 "
                  "return load(function() i = i + 1 return parts[i] end)()"),
              "5");
    EXPECT_EQ(run("local f, e = loadstring('return +') return f == nil and e ~= nil"), "true");
}

TEST_F(ScriptManagerTest, ConfigurationListsScriptsAndTheirChecks)
{
    setSection("LuaScriptManager", R"({"scriptFiles":["a.lua", 3, "b.lua", "a.lua"]})");
    setSection("ScriptValidation",
               R"([{"file":"a.lua","check":"old"}, 7, {"file":"b.lua"}, {"file":"a.lua","check":"new"}])");
    m_manager->configReady();

    EXPECT_EQ(m_manager->scriptFiles(), (std::vector<std::string>{"a.lua", "b.lua", "a.lua"}));
    const std::map<std::string, std::string> checks{{"a.lua", "new"}, {"b.lua", ""}};
    EXPECT_EQ(m_manager->scriptChecks(), checks);
    std::set<std::string> needed{"other"}, wanted;
    m_manager->addNeededAndWantedFiles(needed, wanted);
    EXPECT_EQ(needed, (std::set<std::string>{"a.lua", "b.lua", "other"}));
    EXPECT_TRUE(wanted.empty());

    // Both sections were taken: reading them again is a fatal error.
    EXPECT_THROW(ConfigurationSet::getInstance().getMap("LuaScriptManager", true), std::runtime_error);
    EXPECT_THROW(ConfigurationSet::getInstance().getArray("ScriptValidation", true), std::runtime_error);

    // Missing sections give no scripts and no checks.
    ConfigurationSet::getInstance().clear();
    m_manager->configReady();
    EXPECT_TRUE(m_manager->scriptFiles().empty());
    EXPECT_TRUE(m_manager->scriptChecks().empty());
}

TEST_F(ScriptManagerTest, EachNoteRereadsRevalidatesAndRunsEveryScript)
{
    configureScripts({{"first.lua", "runs = (runs or 0) + 1 order = (order or '') .. 'a'"},
                      {"second.lua", "order = order .. 'b'"},
                      {"unknown.lua", "order = order .. 'x'"}});
    // A file the cache does not know is skipped silently.
    ASSERT_TRUE(m_cache->removeFile("unknown.lua"));
    m_log.clear();

    postNeededFilesComplete();
    EXPECT_EQ(m_manager->evaluateString("order").text, "ab");
    postNeededFilesComplete();
    EXPECT_EQ(m_manager->evaluateString("order").text, "abab");

    // The second run read the file again.
    m_cached.write("second.lua", "order = order .. 'c'");
    postNeededFilesComplete();
    EXPECT_EQ(m_manager->evaluateNumber("runs").number, 3);
    EXPECT_TRUE(m_errors.size() == 1 && m_errors[0].rfind("Data error|", 0) == 0)
        << "the changed file fails its check";
    EXPECT_EQ(m_manager->evaluateString("order").text, "ababa");
}

TEST_F(ScriptManagerTest, ScriptListedTwiceRunsTwicePerNote)
{
    configureScripts({{"twice.lua", "n = (n or 0) + 1"}});
    setSection("LuaScriptManager", R"({"scriptFiles":["twice.lua","twice.lua"]})");
    setSection("ScriptValidation", R"([{"file":"twice.lua","check":")" + StringUtils::md5Hex("n = (n or 0) + 1") + R"("}])");
    m_manager->configReady();
    std::set<std::string> needed;
    m_manager->addNeededFiles(needed);
    EXPECT_EQ(needed.size(), 1u);
    postNeededFilesComplete();
    EXPECT_EQ(m_manager->evaluateNumber("n").number, 2);
}

TEST_F(ScriptManagerTest, FailedChecksDeleteTheCopySkipTheScriptAndAreReportedOnce)
{
    configureScripts({{"bad1.lua", "ran1 = true"}, {"good.lua", "ranGood = true"}, {"bad2.lua", "ran2 = true"}},
                     {"bad1.lua", "bad2.lua"});
    postNeededFilesComplete();

    EXPECT_FALSE(m_manager->evaluateBool("ran1").boolean);
    EXPECT_FALSE(m_manager->evaluateBool("ran2").boolean);
    EXPECT_TRUE(m_manager->evaluateBool("ranGood").boolean) << "the remaining scripts still run";
    EXPECT_TRUE(m_cache->getFullPath("bad1.lua").empty());
    EXPECT_TRUE(m_cache->getFullPath("bad2.lua").empty());
    EXPECT_FALSE(std::filesystem::exists(m_cached.path() / "bad1.lua"));
    EXPECT_TRUE(m_cache->isCached("good.lua"));
    ASSERT_EQ(m_errors.size(), 1u) << "two failures in one pass are one report";
    EXPECT_EQ(m_errors[0], "Data error|There was a problem loading some game data.\nPlease try again.");

    // While that error is handled, later passes do not enter the error path again (which would
    // end the process).
    postNeededFilesComplete();
    EXPECT_EQ(m_errors.size(), 1u);

    // After the restart: a bundle file is never deleted; it keeps failing, reported once.
    Error::clearReentrancy();
    m_bundle.write("shipped.lua", "ranShipped = true");
    m_cache->addFile("shipped.lua", FileCacheManager::Bundle);
    setSection("LuaScriptManager", R"({"scriptFiles":["shipped.lua"]})");
    setSection("ScriptValidation", R"([{"file":"shipped.lua","check":"0123"}])");
    m_manager->configReady();
    postNeededFilesComplete();
    postNeededFilesComplete();
    EXPECT_EQ(m_errors.size(), 2u);
    EXPECT_FALSE(m_manager->evaluateBool("ranShipped").boolean);
    EXPECT_FALSE(m_cache->getFullPath("shipped.lua").empty());
}

TEST_F(ScriptManagerTest, DestroyedManagerNoLongerRunsScripts)
{
    configureScripts({{"s.lua", "x = 1"}});
    m_manager.reset();
    postNeededFilesComplete();  // must not reach the destroyed manager
    m_manager = std::make_unique<LuaScriptManager>();
    L = m_manager->m_luaState;
    EXPECT_FALSE(m_manager->evaluateBool("x").boolean);
}

TEST_F(ScriptManagerTest, BorrowedStateStaysOpenAndGetsTheLibraries)
{
    lua_State* own = luaL_newstate();
    {
        LuaScriptManager borrowed(own);
        EXPECT_EQ(borrowed.evaluateString("string.rep('ab', 2)").text, "abab");
        EXPECT_EQ(borrowed.evaluateString("type(dofile)").text, "nil");
    }
    lua_pushinteger(own, 1);  // still usable
    EXPECT_EQ(lua_gettop(own), 1);
    lua_close(own);
}

TEST_F(ScriptManagerTest, ExpressionFunctionsAcceptExactlyOneValue)
{
    using Lua::detail::callExpression;
    using Lua::detail::callVectorExpression;
    lua_State* shared = LuaScriptManager::getInstance().m_luaState;
    EXPECT_EQ(callExpression<bool>("1 < 2"), std::optional<bool>(true));
    EXPECT_EQ(callExpression<float>("1.5 * 2"), std::optional<float>(3.0f));
    EXPECT_EQ(callExpression<float>("'x'"), std::nullopt);
    EXPECT_EQ(callExpression<float>("1, 2"), std::nullopt);
    EXPECT_EQ(callExpression<bool>("+"), std::nullopt);
    EXPECT_EQ(callVectorExpression<long long>("{3, 1, 2}"), (std::optional<std::vector<long long>>({3, 1, 2})));
    EXPECT_EQ(callVectorExpression<long long>("{1, 'a'}"), std::nullopt);
    EXPECT_EQ(callVectorExpression<long long>("5"), std::nullopt);
    EXPECT_EQ(lua_gettop(shared), 0);
}

TEST_F(ScriptManagerTest, ExpressionsWithoutAValueFailAndKeepTheStack)
{
    // A chunk cut short by a NUL ("return "), and a call that returns nothing.
    const std::string cutShort("\0\0\0\0\0\0\0Fr", 9);
    for (const std::string& expression : {cutShort, std::string("(function() end)()")}) {
        SCOPED_TRACE(expression);
        m_log.clear();
        lua_pushinteger(L, 7);
        const LuaEvalResult number = m_manager->evaluateNumber(expression);
        const LuaEvalResult boolean = m_manager->evaluateBool(expression);
        const LuaEvalResult text = m_manager->evaluateString(expression);
        EXPECT_EQ(number.success + boolean.success + text.success, 0);
        EXPECT_EQ(number.number, 0);
        EXPECT_FALSE(boolean.boolean);
        EXPECT_EQ(text.text, "");
        EXPECT_EQ(errorLines("LuaScriptManager::executeString error: the expression gave no value"), 3);
        ASSERT_EQ(lua_gettop(L), 1) << "nothing below the caller's values is popped";
        EXPECT_EQ(lua_tointeger(L, 1), 7);
        lua_settop(L, 0);
        EXPECT_EQ(Lua::detail::callExpression<bool>(expression), std::nullopt);
    }
    EXPECT_EQ(m_manager->evaluateNumber("6 * 7").number, 42);
}

TEST_F(ScriptManagerTest, DefaultLimitsAreFarAboveRealContent)
{
    EXPECT_EQ(m_manager->limits().maxInstructions, 50'000'000u);
    EXPECT_EQ(m_manager->limits().maxMemoryBytes, std::size_t(256) * 1024 * 1024);
    // An endless loop ends with the budget's error under the defaults.
    EXPECT_FALSE(m_manager->executeString("while true do end"));
    EXPECT_EQ(errorLines(std::string("LuaScriptManager::executeString error: ") + "[string \"while true do end\"]:1: " +
                         LuaLimits::kInstructionsExceeded + " 50000000 instructions"),
              1);
    EXPECT_EQ(m_manager->evaluateNumber("1 + 1").number, 2);
}

TEST_F(ScriptManagerTest, RunsOverTheirInstructionBudgetFailAndTheStateGoesOn)
{
    m_manager->setLimits({100'000, 0});
    const struct {
        const char* name;
        std::function<bool()> run;
    } runaways[] = {
        {"chunk", [this] { return m_manager->executeString("while true do end"); }},
        {"caught in a loop", [this] {
             return m_manager->executeString("while true do pcall(function() while true do end end) end");
         }},
        {"coroutine", [this] {
             return m_manager->executeString("local co = coroutine.wrap(function() while true do end end) co()");
         }},
        {"call", [this] { return m_manager->executeCallFunc("spin"); }},
        {"expression", [this] { return m_manager->evaluateBool("spin()").success != 0; }},
        // Few instructions, each doing much work inside the library: charged by what it allocates.
        {"library work", [this] {
             const bool ran = m_manager->executeString("rounds = 0 for i = 1, 1e9 do rounds = i local s = string.rep('x', 1e7) end");
             EXPECT_LT(m_manager->evaluateNumber("rounds").number, 10);
             return ran;
         }},
    };
    ASSERT_TRUE(m_manager->executeString("function spin() local n = 0 while true do n = n + 1 end end"));
    for (const auto& r : runaways) {
        SCOPED_TRACE(r.name);
        m_log.clear();
        EXPECT_FALSE(r.run());
        EXPECT_TRUE(m_log.contains(LuaLimits::kInstructionsExceeded));
        EXPECT_EQ(lua_gettop(L), 0);
    }
    // The budget is per run: runs of well under it go on succeeding.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(m_manager->evaluateNumber("(function() local s = 0 for i = 1, 5000 do s = s + i end return s end)()")
                      .number,
                  12502500);
}

TEST_F(ScriptManagerTest, GrowthPastTheMemoryCapFailsAndTheStateGoesOn)
{
    m_manager->setLimits({0, std::size_t(16) * 1024 * 1024});
    const char* growth[] = {
        "local t = {} while true do t[#t + 1] = string.rep('x', 1000) .. #t end",
        "local s = 'x' while true do s = s .. s end",
        "grown = {} for i = 1, 1e9 do grown[i] = i end",
    };
    for (const char* chunk : growth) {
        SCOPED_TRACE(chunk);
        m_log.clear();
        EXPECT_FALSE(m_manager->executeString(chunk));
        EXPECT_TRUE(m_log.contains("LuaScriptManager::executeString error: not enough memory"));
        EXPECT_EQ(m_manager->evaluateNumber("#string.rep('y', 1000)").number, 1000);
    }
    // What a script keeps stays kept and counted; dropping it frees the room again.
    ASSERT_TRUE(m_manager->executeString("grown = nil collectgarbage()"));
    EXPECT_TRUE(m_manager->executeString("local t = {} for i = 1, 100000 do t[i] = i end"));
}

}  // namespace
