#include <gtest/gtest.h>

#include <stdexcept>

#include "Predicate.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "view/LuaCallFrame.h"

using namespace Vrn;

namespace {

constexpr std::string_view kSource = LuaCallFrame::kGameSource;

int a_count(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "count", 1)) return 1;
    return LuaCallFrame::pushNumber(L, static_cast<double>(LuaCallFrame::wholeNumber(L, 1)));
}

int a_echo(lua_State* L)
{
    LuaCallFrame::expectOptional(L, kSource, "echo");
    return LuaCallFrame::pushText(L, LuaCallFrame::text(L, 1));
}

int a_between(lua_State* L)
{
    if (!LuaCallFrame::expectRange(L, kSource, "between", 1, 2)) return 1;
    return LuaCallFrame::pushBoolean(L, true);
}

int a_names(lua_State* L)
{
    if (!LuaCallFrame::expectAtLeast(L, kSource, "names", 1)) return 1;
    return LuaCallFrame::pushNumber(L, static_cast<double>(LuaCallFrame::textArguments(L).size()));
}

int a_fatal(lua_State* L)
{
    const std::string key = LuaCallFrame::text(L, 1);
    throw std::runtime_error("Map not found for key " + key);
}

int countOf(const std::string& format, const std::string& message)
{
    for (const auto& [entry, count] : CLog::registry())
        if (entry.format == format && entry.message == message) return count;
    return 0;
}

class PredicateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L = LuaScriptManager::getInstance().m_luaState;
        LuaCallFrame::registerFunction<a_count>(L, "count");
        LuaCallFrame::registerFunction<a_echo>(L, "echo");
        LuaCallFrame::registerFunction<a_between>(L, "between");
        LuaCallFrame::registerFunction<a_names>(L, "names");
        LuaCallFrame::registerFunction<a_fatal>(L, "fatal");
        lua_settop(L, 0);
    }
    lua_State* L = nullptr;
};

TEST_F(PredicateTest, EmptyExpressionAnswersItsDefaultAndReadersFollowTheKey)
{
    EXPECT_TRUE(Predicate::alwaysTrue.evaluate());
    EXPECT_FALSE(Predicate::alwaysFalse.evaluate());

    const JsonMap config(std::string(R"({"unlock":"", "hide":"1 == 1"})"));
    EXPECT_FALSE(jsonGetStringOr(config, "unlock", Predicate::alwaysTrue).evaluate());
    EXPECT_TRUE(jsonGetStringOr(config, "hide", Predicate::alwaysFalse).evaluate());
    const Predicate absent = jsonGetStringOr(config, "missing", Predicate::alwaysTrue);
    EXPECT_TRUE(absent.expression.empty());
    EXPECT_TRUE(absent.evaluate());
    // A member of another type is no expression: the fallback serves.
    const Predicate number = jsonGetStringOr(JsonMap(std::string(R"({"unlock": 5})")), "unlock", Predicate::alwaysTrue);
    EXPECT_TRUE(number.expression.empty());
    EXPECT_TRUE(number.defaultValue);
}

TEST_F(PredicateTest, TruthOfResultsAndStackLeftAsItWas)
{
    struct Case {
        const char* expression;
        bool answer;
    };
    const Case cases[] = {
        {"1 == 1", true},  {"0", true},        {"''", true},          {"nil", false},
        {"false", false},  {"count(0)", true}, {"count(3) > 2", true}, {"count(1) > 2", false},
        {"nil, 1", true},  {"1, nil", false},  {" ", false},           {"(function() end)()", false},
        {"noSuchFunction()", false}, {"1 +", false},
    };
    for (const auto& c : cases) {
        lua_settop(L, 0);
        EXPECT_EQ((Predicate{c.expression, !c.answer}.evaluate()), c.answer) << c.expression;
        EXPECT_EQ(lua_gettop(L), 0) << c.expression;
    }
    lua_settop(L, 0);
}

TEST_F(PredicateTest, FailingExpressionIsReportedAndAnswersFalseNotItsDefault)
{
    const std::string expression = "noSuchFunction(1)";
    const std::string message = "Failed to evaluate predicate. [predicate=" + expression + "]";
    const int before = countOf("Failed to evaluate predicate. [predicate=%s]", message);
    EXPECT_FALSE((Predicate{expression, true}.evaluate()));
    EXPECT_FALSE((Predicate{expression, true}.evaluate()));
    EXPECT_EQ(countOf("Failed to evaluate predicate. [predicate=%s]", message), before + 2);
    EXPECT_TRUE(Predicate{"1 == 1"}.evaluate());
}

TEST_F(PredicateTest, WrongCountsAreReportedAndPushZero)
{
    const char* fixed = "Predicate %s expects %d arguments, got %d";
    const int before = countOf(fixed, "Predicate count expects 1 arguments, got 2");
    EXPECT_TRUE(Predicate{"count(1, 2)"}.evaluate());        // 0 stands alone: true
    EXPECT_FALSE(Predicate{"count(1, 2) > 0"}.evaluate());   // compared as 0
    EXPECT_TRUE(Predicate{"count() == 0"}.evaluate());
    EXPECT_EQ(countOf(fixed, "Predicate count expects 1 arguments, got 2"), before + 2);
    EXPECT_GE(countOf(fixed, "Predicate count expects 1 arguments, got 0"), 1);

    EXPECT_TRUE(Predicate{"between(1, 2, 3) == 0"}.evaluate());
    EXPECT_GE(countOf("Predicate %s expects between %d and %d arguments, got %d",
                      "Predicate between expects between 1 and 2 arguments, got 3"),
              1);
    EXPECT_TRUE(Predicate{"names() == 0"}.evaluate());
    EXPECT_GE(countOf("Predicate %s expects at least %d argument(s), got %d",
                      "Predicate names expects at least 1 argument(s), got 0"),
              1);
    EXPECT_TRUE(Predicate{"names('a', {}, 3, nil, 'b') == 3"}.evaluate());

    // The optional form reports the surplus and goes on with the first argument.
    EXPECT_TRUE(Predicate{"echo('x', 'y') == 'x'"}.evaluate());
    EXPECT_GE(countOf("Predicate %s expects 0 or 1 arguments, got %d", "Predicate echo expects 0 or 1 arguments, got 2"),
              1);
    // A number read as text arrives in its text form.
    EXPECT_TRUE(Predicate{"echo(12) == '12'"}.evaluate());
    EXPECT_TRUE(Predicate{"echo(1.5) == '1.5'"}.evaluate());
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(PredicateTest, FatalErrorInsideAFunctionFailsOnlyThatEvaluation)
{
    lua_settop(L, 0);
    EXPECT_FALSE((Predicate{"fatal('home') or true", true}.evaluate()));
    EXPECT_GE(countOf("Failed to evaluate predicate. [predicate=%s]",
                      "Failed to evaluate predicate. [predicate=fatal('home') or true]"),
              1);
    EXPECT_EQ(lua_gettop(L), 0);
    // A script catching the error sees the message.
    EXPECT_TRUE(Predicate{"select(2, pcall(fatal, 'k')) == 'Map not found for key k'"}.evaluate());
    EXPECT_TRUE(Predicate{"count(2) == 2"}.evaluate());
}

}  // namespace
