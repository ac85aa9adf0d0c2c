#include <gtest/gtest.h>

#include <stdexcept>

#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/GameInterface.h"
#include "TestGame.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class ConfigurationSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.clear();
        set.setSection("shop", JsonMap(R"({"a":1})").node());
        set.setSection("list", JsonArray("[1,2]").node());
        set.setSection("emptyMap", JsonMap("{}").node());
    }
    void TearDown() override { set.clear(); }

    ConfigurationSet& set = ConfigurationSet::getInstance();
    TestSupport::LogCapture log;
};

TEST_F(ConfigurationSetTest, MissingSectionsAreFatalUnlessOptional)
{
    EXPECT_EQ(set.getMap("shop", false).getIntOr("a", 0), 1);
    EXPECT_EQ(set.getArray("list", false).getSize(), 2u);
    EXPECT_TRUE(set.getMap("missing", true).isEmpty());
    EXPECT_TRUE(set.getArray("shop", true).isEmpty()) << "a section of the other kind is not found";
    EXPECT_THROW(set.getMap("emptyMap", false), std::runtime_error);
    EXPECT_TRUE(log.contains("Map not found for key emptyMap"));
    EXPECT_THROW(set.getArray("missing", false), std::runtime_error);
    EXPECT_TRUE(log.contains("Array not found for key missing"));
}

TEST_F(ConfigurationSetTest, TakingDropsOnlyNonEmptySections)
{
    EXPECT_EQ(set.takeMap("shop", false).getIntOr("a", 0), 1);
    EXPECT_THROW(set.getMap("shop", true), std::runtime_error);
    EXPECT_TRUE(log.contains("Config map shop was already dropped"));
    EXPECT_THROW(set.takeMap("shop", true), std::runtime_error);

    EXPECT_EQ(set.takeArray("list", false).getSize(), 2u);
    EXPECT_THROW(set.getArray("list", true), std::runtime_error);
    EXPECT_TRUE(log.contains("Config array list was already dropped"));

    EXPECT_TRUE(set.takeMap("missing", true).isEmpty());
    EXPECT_TRUE(set.getMap("missing", true).isEmpty()) << "nothing was dropped";

    set.setSection("shop", JsonMap(R"({"a":2})").node());
    EXPECT_EQ(set.getMap("shop", false).getIntOr("a", 0), 2) << "a new section replaces the drop";
}

TEST_F(ConfigurationSetTest, TheMergeModeDecidesWhetherLaterArraysReplaceOrAppend)
{
    set.addJson(JsonMap(R"({"list":[3],"shop":{"b":2}})"));
    EXPECT_EQ(set.getArray("list", false).getSize(), 1u) << "mode 0 replaces arrays";
    EXPECT_EQ(set.getMap("shop", false).getIntOr("a", 0), 1) << "objects merge member by member";

    set.setMergeMode(1);
    set.addJson(JsonMap(R"({"list":[4,5]})"));
    set.setMergeMode(0);
    const JsonArray list = set.getArray("list", false);
    ASSERT_EQ(list.getSize(), 3u) << "any other mode appends";
    EXPECT_EQ(list.getNumberOr(2, 0), 5);
}

TEST(GameInterfaceScriptTest, RegistersTheScriptBindingsOfTheEngine)
{
    TestSupport::LogCapture log;
    EXPECT_THROW(GameInterface::getInstance(), std::runtime_error);
    EXPECT_TRUE(log.contains("GameInterface has not yet been constructed"));
    {
        TestSupport::TestGame game;
        EXPECT_EQ(&GameInterface::getInstance(), &game);
        game.registerLuaBindings();
        ConfigurationSet::getInstance().setSection("S", JsonMap(R"({"k":"v"})").node());
        EngineController::getInstance().saveGameJson().setInt("level", 3);
        auto& scripts = LuaScriptManager::getInstance();
        EXPECT_EQ(scripts.evaluateString("Config.getMap('S'):getString('k')").text, "v");
        EXPECT_EQ(scripts.evaluateNumber("Config.getSavegame():getInt('level')").number, 3);
        ConfigurationSet::getInstance().clear();
        EngineController::getInstance().saveGameJson().clear();
    }
    EXPECT_THROW(GameInterface::getInstance(), std::runtime_error);
}

}  // namespace
