#include <gtest/gtest.h>

#include <stdexcept>

#include "DeferredActionQueue.h"
#include "ZOActions.h"
#include "model/ModelFixtures.h"

using namespace Vrn;

namespace {

// The game's hook over the engine's defaults.
class HookGame : public ModelTest::TestGame {
public:
    bool performAction(const std::string& name, const std::string& arguments) override
    {
        return ZOActions::handleAction(name, arguments);
    }
};

class ZOActionsTest : public ::testing::Test {
protected:
    void SetUp() override { ActionPerformer::testing::clearActions(); }
    void TearDown() override
    {
        ZOActions::setHintSource(nullptr);
        ActionPerformer::testing::clearActions();
    }

    HookGame game;
    std::vector<std::string> ran;
    ActionPerformer::ActionFunction record(const std::string& tag)
    {
        return [this, tag](const std::string& argument) { ran.push_back(tag + "(" + argument + ")"); };
    }
};

TEST_F(ZOActionsTest, MergeKeepsTheFirstEntryAndRegisteredNames)
{
    ActionPerformer::addActions({{"showShop", record("engine")}});
    const ZOActions::Table table = {
        {"spawnRelic", record("first")}, {"showShop", record("game")}, {"spawnRelic", record("second")}};
    ZOActions::mergeTable(table);
    ZOActions::mergeTable(table);
    ZOActions::initialize();
    ZOActions::initialize();

    EXPECT_TRUE(ActionPerformer::performAction("spawnRelic", "a"));
    EXPECT_TRUE(ActionPerformer::performAction("showShop", "b"));
    EXPECT_EQ(ran, (std::vector<std::string>{"first(a)", "engine(b)"}));
}

TEST_F(ZOActionsTest, EngineActionsWinOverAGameEntryRegisteredBefore)
{
    bool gameRan = false;
    ZOActions::mergeTable({{"showTapJoyAd", [&](const std::string&) { gameRan = true; }}});
    ActionPerformer::registerEngineActions();
    // The engine's action wants a player; whatever it does, the game's entry is gone.
    try {
        ActionPerformer::performAction("showTapJoyAd", "");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(gameRan);
}

TEST_F(ZOActionsTest, HintNamesGoToTheHintSourceFirst)
{
    ZOActions::mergeTable({{"hintTo", record("hintTo")}, {"goTo", record("goTo")}});
    std::vector<std::string> asked;
    ZOActions::setHintSource([&](const std::string& name, const std::string& argument) {
        asked.push_back(name);
        std::vector<ZOActions::Hint> hints;
        if (argument == "found") hints = {{"goTo", "first"}, {"goTo", "second"}};
        return hints;
    });

    EXPECT_TRUE(ActionPerformer::performAction("hintTo", "found"));
    EXPECT_TRUE(ActionPerformer::performAction("hintTo", "none"));
    EXPECT_FALSE(ActionPerformer::performAction("hintSomething", "none"));
    EXPECT_FALSE(ActionPerformer::performAction("hin", ""));
    EXPECT_FALSE(ActionPerformer::performAction("", ""));
    EXPECT_FALSE(ActionPerformer::performAction("notRegistered", ""));
    EXPECT_EQ(ran, (std::vector<std::string>{"goTo(first)", "hintTo(none)"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"hintTo", "hintTo", "hintSomething"}));
}

TEST_F(ZOActionsTest, AFatalActionLeavesPerformAction)
{
    ZOActions::mergeTable({{"bad", [](const std::string& argument) {
                                const auto pieces = ZOActions::unpackArguments(argument);
                                ZOActions::checkedVectorAt(pieces, 1, "args", "1");
                            }}});
    try {
        ActionPerformer::performAction("bad", "only");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid key/index '1' with value '1' for container 'args'");
    }
}

TEST_F(ZOActionsTest, QueuedActionsQueuedWhileRunningWaitForTheNextPass)
{
    DeferredActionQueue queue;
    ZOActions::mergeTable({{"first", [&](const std::string& argument) {
                                ran.push_back("first(" + argument + ")");
                                queue.queueAction("second", "y");
                            }},
                           {"second", record("second")}});
    queue.queueAction("first", "x");
    queue.runPass(true);  // the arena has the pass-time
    EXPECT_TRUE(ran.empty());
    queue.runPass();
    EXPECT_EQ(ran, (std::vector<std::string>{"first(x)"}));
    EXPECT_EQ(queue.size(), 1u);
    queue.runPass();
    EXPECT_EQ(ran, (std::vector<std::string>{"first(x)", "second(y)"}));
    EXPECT_EQ(queue.size(), 0u);
}

TEST(ZOActionsArguments, PackedListsKeepEveryPiece)
{
    const std::string sep(1, ZOActions::kUnitSeparator);
    EXPECT_EQ(ZOActions::unpackArguments(""), (std::vector<std::string>{""}));
    const std::vector<std::string> pieces{"a", "", "b"};
    EXPECT_EQ(ZOActions::unpackArguments("a" + sep + sep + "b"), pieces);
    EXPECT_EQ(ZOActions::packArguments(pieces), "a" + sep + sep + "b");
    EXPECT_EQ(ZOActions::unpackArguments("a" + sep), (std::vector<std::string>{"a", ""}));
}

TEST(ZOActionsArguments, NumberReaders)
{
    struct Case {
        const char* text;
        int32_t value;
        bool ok;
    };
    const Case cases[] = {
        {"", 7, true},        {"12ab", 12, true},  {"  -3", -3, true},         {"abc", 7, false},
        {"2147483647", 2147483647, true}, {"2147483648", 7, false}, {"-2147483649", 7, false},
    };
    for (const auto& c : cases) {
        const auto [value, ok] = ZOActions::parseInt32WithDefault(c.text, 7);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_EQ(ZOActions::parseIntWithDefault("4294967296x", 1), std::make_pair(int64_t{4294967296}, true));
    EXPECT_EQ(ZOActions::parseIntWithDefault("x", 1), std::make_pair(int64_t{1}, false));
    EXPECT_EQ(ZOActions::parseFloatWithDefault(" 1.5s", 0.f), std::make_pair(1.5f, true));
    EXPECT_EQ(ZOActions::parseFloatWithDefault("", 2.f), std::make_pair(2.f, true));
}

TEST(ZOActionsArguments, CheckedMapAtNamesTheKey)
{
    const std::map<std::string, std::string> map{{"a", "1"}};
    EXPECT_EQ(ZOActions::checkedMapAt(map, "a", "params", "key"), "1");
    EXPECT_THROW(ZOActions::checkedMapAt(map, "b", "params", "key"), std::runtime_error);
}

}  // namespace
