#include <gtest/gtest.h>

#include <lua.hpp>

#include "common/CLog.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "core/RunInfo.h"
#include "core/ServerClock.h"
#include "model/ModelFixtures.h"
#include "model/Player.h"
#include "view/KestrinLuaBindings.h"
#include "view/ViewServices.h"
#include "view/NumberAbbreviation.h"

using namespace Vrn;

namespace {

// No shipped texts: a token localises as itself.
class TextsAsTokens : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Hooks::registry().readFile;
        Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
    }
    void TearDown() override { Hooks::registry().readFile = saved; }
    decltype(Hooks::registry().readFile) saved;
};

class KestrinLuaBindingsTest : public TextsAsTokens {
protected:
    void SetUp() override
    {
        TextsAsTokens::SetUp();
        RunInfo::setSoftwareVersionSource([] { return std::string("1.10"); });
        L = LuaScriptManager::getInstance().m_luaState;
        KestrinLuaBindings::registerFunctions(L);
        KestrinLuaBindings::registerFunctions(L);
        auto& config = ConfigurationSet::getInstance();
        config.setSection("Server", JsonMap(std::string(R"({"DaysSinceInstall": 12})")).node());
        config.setSection("Tuning", JsonMap(std::string(R"({"name":"x","deep":{"n":7,"on":true}})")).node());
    }
    std::string text(const std::string& expression)
    {
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateString(expression);
        EXPECT_EQ(result.success, 1) << expression;
        return result.text;
    }
    lua_State* L = nullptr;
};

int countOf(const std::string& message)
{
    for (const auto& [entry, count] : CLog::registry())
        if (entry.message == message && entry.source == "KestrinLuaBindings") return count;
    return 0;
}

TEST_F(KestrinLuaBindingsTest, ExpressionsOverTheEngineFunctions)
{
    struct Case {
        const char* expression;
        bool answer;
    };
    const Case cases[] = {
        {"daysSinceInstall() == 12", true},
        {"configString('Tuning.name') == 'x'", true},
        {"configInt('Tuning.deep.n') == 7", true},
        {"configBool('Tuning.deep.on')", true},
        {"configInt('Missing.n') == 0", true},
        {"configString('') == ''", true},
        {"configBool('Tuning.none')", false},
        {"stringToInt('') == -1", true},
        {"stringToInt('  42') == 42", true},
        {"stringToInt('-7') == -7", true},
        {"stringToInt('12abc') == 12", true},
        {"stringToInt(12) == 12", true},
        {"random() >= 0 and random() <= 1", true},
        {"type(dayOfWeekIs(1)) == 'boolean'", true},
        {"formatNumber(999, 5) == '999'", true},
        {"formatNumber(1) == 0", true},
        {"configInt() == 0", true},
        {"isVersionAtLeast('1.9')", true},
        {"isVersionAtLeast('1.10')", true},
        {"isVersionAtLeast('1.10.0')", false},
        {"isVersionAtLeast('1.11')", false},
        {"runNumberToday() >= 0", true},
        {"level() == 0", true},
        {"daysRunConsecutively() >= 0", true},
        {"runNumberToday(1) == 0", true},
        {"hasPlayed('arena')", true},
        {"hasPlayed('empty')", false},
        {"hasPlayed('list')", false},
        {"hasPlayed('none')", false},
        {"dayOfWeekIs(5)", true},
        {"dayOfWeekIs(5.9)", true},
        {"dayOfWeekIs(4)", false},
        {"dayOfWeekIs()", false},
        {"localString('SOME_TOKEN', 2) == 0", true},
    };
    ConfigurationSet::getInstance().setSection(
        "QuillfenGameStates", JsonMap(std::string(R"({"arena":{"won":1},"empty":{},"list":[1]})")).node());
    ServerClock::clearServerTime();
    ServerClock::setWallClock([] { return int64_t{86400} * 365; });  // Friday 1 January 1971
    const std::shared_ptr<Player> saved = Player::getCurrentPlayer();
    Player::setCurrentPlayer(nullptr);
    for (const auto& c : cases) {
        lua_settop(L, 0);
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(c.expression);
        EXPECT_EQ(result.success, 1) << c.expression;
        EXPECT_EQ(result.boolean, c.answer) << c.expression;
        EXPECT_EQ(lua_gettop(L), 0) << c.expression;
    }
    // A player without the currency type registered; without a player the evaluation fails.
    {
        ModelTest::TestGame game;
        Player::setCurrentPlayer(std::make_shared<ModelTest::TestPlayer>());
        EXPECT_TRUE(LuaScriptManager::getInstance().evaluateBool("walletSize('gems') == 0").boolean);
        EXPECT_TRUE(LuaScriptManager::getInstance().evaluateBool("walletSize() == 0").boolean);
        Player::setCurrentPlayer(nullptr);
    }
    EXPECT_EQ(LuaScriptManager::getInstance().evaluateBool("walletSize('gems') or true").success, 0);
    EXPECT_EQ(lua_gettop(L), 0);
    Player::setCurrentPlayer(saved);
    ServerClock::setWallClock(nullptr);
    EXPECT_GE(countOf("Predicate formatNumber expects 2 arguments, got 1"), 1);
    EXPECT_GE(countOf("Predicate configInt expects 1 arguments, got 0"), 1);
}

TEST_F(KestrinLuaBindingsTest, InvalidConversionFailsTheEvaluationOnly)
{
    lua_settop(L, 0);
    EXPECT_EQ(LuaScriptManager::getInstance().evaluateBool("stringToInt('abc') or true").success, 0);
    EXPECT_EQ(LuaScriptManager::getInstance().evaluateBool("stringToInt('99999999999') or true").success, 0);
    EXPECT_EQ(LuaScriptManager::getInstance().evaluateBool("isVersionAtLeast('1.x') or true").success, 0);
    ConfigurationSet::getInstance().setSection("QuillfenGameStates", JsonMap(std::string("{}")).node());
    EXPECT_EQ(LuaScriptManager::getInstance().evaluateBool("hasPlayed('arena') or true").success, 0);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(text("stringToInt('5')"), "5");
}

TEST_F(TextsAsTokens, NumberAbbreviationLeadingGroupKeptAndTrailingZerosDropped)
{
    auto& texts = LocalDataManager::getInstance();
    const std::string K = texts.localize("ENGINE_NUMABBR_THOUSAND");
    const std::string M = texts.localize("ENGINE_NUMABBR_MILLION");
    const std::string dot = texts.localize("ENGINE_NUMSEP_FRACTION");
    struct Case {
        uint64_t value;
        uint64_t maximum;
        std::string expected;
    };
    const Case cases[] = {
        {1234567, 3, "1" + dot + "23" + M}, {1500, 0, "1" + K},  {1000, 5, "1" + K}, {1050, 5, "1" + dot + "05" + K},
        {999, 5, "999"},                     {25, 1, "25"},       {123456, 1, "123" + K}, {0, 3, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatAbbreviatedNumber(c.value, c.maximum), c.expected) << c.value;
}

}  // namespace

namespace {

TEST(KestrinLuaBindingsRegistration, TheViewServicesFillTheConnectingStep)
{
    registerViewServices();
    ASSERT_TRUE(engineServices().registerLuaBindings);
    lua_State* L = LuaScriptManager::getInstance().m_luaState;
    lua_pushnil(L);
    lua_setglobal(L, "configBool");
    engineServices().registerLuaBindings();
    engineServices().registerLuaBindings();
    lua_getglobal(L, "configBool");
    EXPECT_TRUE(lua_isfunction(L, -1));
    lua_settop(L, 0);
}

}  // namespace
