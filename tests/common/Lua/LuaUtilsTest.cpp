#include "LuaFixture.h"

#include "core/EngineController.h"

using namespace Vrn;
using Vrn::LuaTest::LuaFixture;

namespace {

class LuaBindingsTest : public LuaFixture {
protected:
    void SetUp() override
    {
        LuaFixture::SetUp();
        setSection("Shop", R"({"name":"store","count":7,"big":4294967297,"ratio":0.1,"flag":true,"one":1,
                               "list":["a",1,"b"],"child":{"k":"v"},"b":0,"a":0})");
        setSection("Items", R"([{"id":"x","kind":"hat"},{"id":"y","kind":"shoe"},3,{"id":"z","kind":"hat"},
                               "text",true,2.5,4294967295])");
    }

    // The error of a chunk that must fail, as logged by the manager.
    std::string failure(const std::string& chunk)
    {
        m_log.clear();
        EXPECT_FALSE(m_manager->executeString(chunk)) << chunk;
        for (const auto& line : m_log.lines())
            if (line.find("executeString error: ") != std::string::npos) return line;
        return {};
    }

    bool logged(const std::string& text) const { return m_log.contains(text); }
};

TEST_F(LuaBindingsTest, MapGetters)
{
    const struct {
        const char* chunk;
        const char* result;
    } cases[] = {
        {"return Config.getMap('Shop'):getString('name')", "store"},
        {"return Config.getMap('Shop'):getString('missing', 'dflt')", "dflt"},
        {"return Config.getMap('Shop'):getString('count')", ""},
        {"return Config.getMap('Shop'):getInt('count')", "7"},
        {"return Config.getMap('Shop'):getInt('missing')", "0"},
        {"return Config.getMap('Shop'):getLongLong('big')", "4294967297"},
        {"return Config.getMap('Shop'):getInt('big')", "1"},
        {"return Config.getMap('Shop'):getBool('flag')", "true"},
        {"return Config.getMap('Shop'):getBool('one')", "false"},
        {"return Config.getMap('Shop'):getFloat('ratio') == 0.1", "false"},
        {"return math.abs(Config.getMap('Shop'):getFloat('ratio') - 0.1) < 1e-6", "true"},
        {"return Config.getMap('Shop'):getMap('child'):getString('k')", "v"},
        {"return Config.getMap('Shop'):getMap('name'):isEmpty()", "true"},
        {"return Config.getMap('Shop'):getArray('list'):size()", "3"},
        {"return table.concat(Config.getMap('Shop'):getStrings('list'), ',')", "a,b"},
        {"return #Config.getMap('Shop'):getStrings('missing')", "0"},
        {"return table.concat(Config.getMap('Shop'):getKeys(), ',')", "a,b,big,child,count,flag,list,name,one,ratio"},
        {"return Config.getMap('Shop'):isEmpty()", "false"},
        {"return Config.getMap('Missing'):isEmpty()", "true"},
        {"return Config.getArray('Missing'):size()", "0"},
        {"return Config.getMap('Shop')['getInt'] ~= nil", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.chunk), c.result) << c.chunk;
}

TEST_F(LuaBindingsTest, ArrayGetters)
{
    const struct {
        const char* chunk;
        const char* result;
    } cases[] = {
        {"return Config.getArray('Items'):size()", "8"},
        {"return Config.getArray('Items'):getMap(0):getString('id')", "x"},
        {"return Config.getArray('Items'):getMap(2):isEmpty()", "true"},
        {"return Config.getArray('Items'):getMap('kind', 'shoe'):getString('id')", "y"},
        {"return Config.getArray('Items'):getMap('kind', 'boot'):isEmpty()", "true"},
        {"return Config.getArray('Items'):getInt(2)", "3"},
        {"return Config.getArray('Items'):getInt(7)", "-1"},
        {"return Config.getArray('Items'):getLongLong(7)", "4294967295"},
        {"return Config.getArray('Items'):getBool(5)", "true"},
        {"return Config.getArray('Items'):getDouble(6)", "2.5"},
        {"return Config.getArray('Items'):getString(4)", "text"},
        {"return Config.getArray('Items'):getString(40)", ""},
        {"return Config.getArray('Items'):getString(-1)", ""},
        {"return table.concat(Config.getArray('Items'):getStrings('kind'), ',')", "hat,shoe,hat"},
        {"return #Config.getArray('Items'):getStrings()", "8"},
        {"return Config.getArray('Items'):filter('kind', 'hat'):size()", "2"},
        {"return Config.getArray('Items'):filter('kind', 'hat'):getMap(1):getString('id')", "z"},
        {"return Config.getArray('Items'):isEmpty()", "false"},
        {"return Config.getArray('Items'):getArray(0):isEmpty()", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.chunk), c.result) << c.chunk;
}

TEST_F(LuaBindingsTest, ArrayStringsAndOutOfRangeLogging)
{
    setSection("Mixed", R"(["a", 1, "b"])");
    setSection("Holder", R"({"list":["a", 1, "b"]})");
    EXPECT_EQ(run("local t = Config.getArray('Mixed'):getStrings() return #t .. ':' .. table.concat(t, ',')"), "3:a,,b");
    EXPECT_EQ(run("return table.concat(Config.getMap('Holder'):getStrings('list'), ',')"), "a,b");

    m_log.clear();
    EXPECT_EQ(run("return Config.getArray('Mixed'):getString(5)"), "");
    EXPECT_TRUE(m_log.lines().empty());
    EXPECT_EQ(run("return Config.getArray('Mixed'):getInt(0)"), "0");
    EXPECT_EQ(run("return Config.getArray('Mixed'):getInt(1)"), "1");
    EXPECT_EQ(run("return Config.getArray('Mixed'):getInt(5)"), "0");
    EXPECT_TRUE(logged("out of bounds"));
}

TEST_F(LuaBindingsTest, ArgumentConversionsWarnAndGoOn)
{
    setSection("Numbers", "[10, 20]");
    EXPECT_EQ(run("return Config.getArray('Numbers'):getInt('abc')"), "10");
    EXPECT_TRUE(logged("LuaUtils warning: Trying to convert string to lua_integer!"));
    m_log.clear();
    EXPECT_EQ(run("return Config.getArray('Numbers'):getInt('1')"), "20");
    EXPECT_EQ(run("return Config.getArray('Numbers'):getInt(0)"), "10");
    EXPECT_TRUE(m_log.lines().empty()) << "numeric strings and 0 convert silently";

    EXPECT_EQ(run("return Config.getArray('Items'):getMap('kind'):isEmpty()"), "true");
    EXPECT_TRUE(logged("LuaUtils warning: Trying to convert no value to lua_string!"));
    EXPECT_EQ(run("return Config.getArray('Items'):getMap('0', 'x'):isEmpty()"), "true");
    m_log.clear();
    EXPECT_EQ(run("return Config.getMap('Shop'):getString({})"), "");
    EXPECT_TRUE(logged("LuaUtils warning: Trying to convert table to lua_string!"));
    EXPECT_EQ(run("return Config.getMap(12):isEmpty()"), "true");
}

TEST_F(LuaBindingsTest, WrongCallsRaiseLuaErrors)
{
    const struct {
        const char* chunk;
        const char* error;
    } cases[] = {
        {"Config.getMap()", "Argument mismatch in Config_getMap"},
        {"Config.getArray('a', 'b')", "Argument mismatch in Config_getArray"},
        {"Config.getMap('Shop'):getInt()", "Argument mismatch in Map_get!"},
        {"Config.getMap('Shop'):getString('a', 'b', 'c')", "Argument mismatch in Map_getString!"},
        {"Config.getMap('Shop'):getKeys(1)", "Argument mismatch in Map_getKeys!"},
        {"Config.getArray('Items'):getStrings('a', 'b')", "Argument mismatch in Array_getStrings!"},
        {"Config.getArray('Items'):filter('kind')", "Argument mismatch in Array_filter!"},
        {"Config.getArray('Items'):getMap()", "Argument mismatch in Array_getMap!"},
        {"Config.getMap('Shop').getString('name', 'x')", "First param should be JsonMap. Use ':'"},
        {"Config.getArray('Items').getStrings()", "First param should be JsonArray. Use ':'"},
        {"Config.getArray('Items').size(newproxy(true))", "First param should be JsonArray. Use ':'"},
    };
    for (const auto& c : cases) {
        const std::string line = failure(c.chunk);
        EXPECT_NE(line.find(c.error), std::string::npos) << c.chunk << " -> " << line;
        EXPECT_NE(line.find(":1: "), std::string::npos) << "Lua adds the script position: " << line;
    }
    failure("Config.getMap('Shop').getString('name', 'x')");
    EXPECT_TRUE(logged("LuaUtils warning: Trying to convert string to userdata!"));
    failure("Config.getArray('Items').getStrings()");
    EXPECT_TRUE(logged("LuaUtils warning: Trying to convert no value to userdata!"));
    failure("Config.getArray('Items').size(newproxy(true))");
    EXPECT_TRUE(logged("LuaUtils warning: Trying to convert userdata to userdata!"));
}

TEST_F(LuaBindingsTest, ValuesOfEitherTypeAreAcceptedAsTheirOwnKind)
{
    EXPECT_EQ(run("local m = Config.getMap('Shop') local a = Config.getArray('Items') "
                  "return tostring(m.isEmpty(a)) .. tostring(a.isEmpty(m)) .. m.getInt(a, 'x') .. a.size(m)"),
              "falsefalse00");
}

TEST_F(LuaBindingsTest, DroppedSectionBecomesALuaErrorNotAnException)
{
    setSection("Gone", R"({"a":1})");
    ConfigurationSet::getInstance().takeMap("Gone", false);
    std::string line;
    EXPECT_NO_THROW(line = failure("local ok, e = pcall(Config.getMap, 'Gone') assert(not ok) error(e, 0)"));
    EXPECT_NE(line.find("Config map Gone was already dropped"), std::string::npos) << line;
    EXPECT_TRUE(logged("Assertion failure in"));
    EXPECT_EQ(m_manager->evaluateBool("(pcall(Config.getMap, 'Gone'))").boolean, false);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(run("return Config.getMap('Shop'):getString('name')"), "store") << "the state still works";
}

TEST_F(LuaBindingsTest, OwnedValuesKeepTheirNodesAndBorrowedOnesFreeNothing)
{
    EXPECT_EQ(run("child = Config.getMap('Shop'):getMap('child') collectgarbage() collectgarbage() "
                  "ConfigurationSet = nil return child:getString('k')"),
              "v");
    ConfigurationSet::getInstance().clear();
    EXPECT_EQ(run("collectgarbage() return child:getString('k')"), "v");

    JsonMap& save = EngineController::getInstance().saveGameJson();
    save.setString("player", "ana");
    EXPECT_EQ(run("local s = Config.getSavegame(1, 2) local n = s:getString('player') s = nil collectgarbage() "
                  "collectgarbage() return n"),
              "ana");
    EXPECT_EQ(save.getString("player"), "ana");
    save.setString("player", "bo");
    EXPECT_EQ(run("return Config.getSavegame():getString('player')"), "bo") << "borrowed, not copied";
    save.erase("player");
}

TEST_F(LuaBindingsTest, CollectorCalledByHandFreesOnlyOwnedValuesOnce)
{
    std::string line = failure("local m = Config.getMap('Shop') local gc = getmetatable(m).__gc "
                               "gc(m) gc(m) gc(Config.getArray('Items')) gc(Config.getSavegame()) gc(1) "
                               "return m:getString('name')");
    EXPECT_NE(line.find("First param should be JsonMap. Use ':'"), std::string::npos) << line;
    EXPECT_EQ(run("collectgarbage() collectgarbage() return Config.getSavegame():isEmpty()"), "true");
}

TEST_F(LuaBindingsTest, RegistrationsReuseTheirTables)
{
    ASSERT_TRUE(m_manager->executeString("Config.extra = 5"));
    LuaUtils::registerConfig(L);
    LuaUtils::registerJsonTypes(L);
    EXPECT_EQ(run("return Config.extra .. tostring(getmetatable(Config) == Config) .. tostring(Config.__index == Config)"),
              "5truetrue");
    EXPECT_EQ(run("return Config.getMap('Shop'):getInt('count')"), "7");
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
