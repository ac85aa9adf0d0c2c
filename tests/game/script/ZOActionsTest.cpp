#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "DeferredActionQueue.h"
#include "HookGame.h"
#include "ZOActions.h"
#include "common/JsonMap.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class ZOActionsTest : public ::testing::Test {
protected:
    void SetUp() override { ActionPerformer::testing::clearActions(); }
    void TearDown() override
    {
        ActionPerformer::testing::clearActions();
    }

    ScriptTest::HookGame game;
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
    // The two merged names and the game's own actions (a name listed twice is one action).
    std::set<std::string> names = {"spawnRelic", "showShop"};
    for (const auto& entry : ZOActions::gameTable()) names.insert(entry.first);
    for (const auto& entry : ZOActions::campaignTable()) names.insert(entry.first);
    EXPECT_EQ(ActionPerformer::actions().size(), names.size());

    EXPECT_TRUE(ActionPerformer::performAction("spawnRelic", "a"));
    EXPECT_TRUE(ActionPerformer::performAction("showShop", "b"));
    EXPECT_EQ(ran, (std::vector<std::string>{"first(a)", "engine(b)"}));
}

TEST_F(ZOActionsTest, TheEngineActionsReplaceGameEntriesOfTheirNames)
{
    const std::vector<std::string> engineNames = {
        "showURL",     "showURLLua",   "redirectToURL",     "redirectToURLLua", "showInAppReviewOrRedirectToURL",
        "showRegularCurrency", "showPremiumCurrency", "addCoins", "addPremium", "showFeaturedModal",
        "showTapJoyAd", "showFlurryAd", "showChartBoostAd", "showTapJoyOffers"};
    ZOActions::Table table;
    for (const std::string& name : engineNames) table.emplace_back(name, record("game:" + name));
    ZOActions::mergeTable(table);
    ActionPerformer::registerEngineActions();
    ZOActions::mergeTable(table);  // a later merge keeps them too
    ZOActions::initialize();

    std::vector<std::string> registered;
    for (const auto& [name, action] : ActionPerformer::actions()) registered.push_back(name);
    std::set<std::string> names(engineNames.begin(), engineNames.end());
    for (const auto& entry : ZOActions::gameTable()) names.insert(entry.first);
    for (const auto& entry : ZOActions::campaignTable()) names.insert(entry.first);
    EXPECT_EQ(registered, std::vector<std::string>(names.begin(), names.end()));

    int flurry = 0;
    const auto saved = ActionPerformer::services().showFlurryAd;
    ActionPerformer::services().showFlurryAd = [&] { ++flurry; };
    EXPECT_TRUE(ActionPerformer::performAction("showFlurryAd", ""));
    ActionPerformer::services().showFlurryAd = saved;
    EXPECT_EQ(flurry, 1);
    EXPECT_TRUE(ran.empty());
}

// "hint..." names are the hint manager's first (its lookups are tested with the hints); a name it
// finds no hint for goes on to the registered action, and unregistered names are not handled.
TEST_F(ZOActionsTest, HintNamesGoToTheHintManagerFirst)
{
    ZOActions::mergeTable({{"hintTo", record("hintTo")}});
    EXPECT_TRUE(ActionPerformer::performAction("hintTo", "none"));
    EXPECT_FALSE(ActionPerformer::performAction("hintSomething", "none"));
    EXPECT_FALSE(ActionPerformer::performAction("hin", ""));
    EXPECT_FALSE(ActionPerformer::performAction("", ""));
    EXPECT_FALSE(ActionPerformer::performAction("notRegistered", ""));
    EXPECT_EQ(ran, (std::vector<std::string>{"hintTo(none)"}));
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

    // An action that needs the number.
    EXPECT_EQ(ZOActions::requireInt32(" 42x"), 42);
    EXPECT_EQ(ZOActions::requireInt(""), 0);
    EXPECT_EQ(ZOActions::requireFloat("0.25"), 0.25f);
    for (const char* bad : {"x1", "3000000000"}) {
        try {
            ZOActions::requireInt32(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Invalid conversion from '") + bad + "'");
        }
    }
    EXPECT_THROW(ZOActions::requireFloat("."), std::runtime_error);
}

TEST(ZOActionsArguments, ColonListsKeepEveryPiece)
{
    EXPECT_EQ(ZOActions::unpackColonList(""), (std::vector<std::string>{""}));
    EXPECT_EQ(ZOActions::unpackColonList("a::b:"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(ZOActions::unpackColonList("id"), (std::vector<std::string>{"id"}));
}

TEST(ZOActionsArguments, JsonObjectsWithTheirLogLine)
{
    constexpr const char* kFailed = "Failed to construct JsonMap from string";
    struct Case {
        std::string text;
        const char* member;  // the string "a"
        bool logged;
    };
    const Case cases[] = {
        {"", "", false},
        {R"( { "a" : "x" } )", "x", false},
        {R"(["a", "x"])", "", false},  // an array: empty, quietly
        {R"({"a": 5})", "", false},    // not a string
        {"{\"a\"", "", true},
        {"5", "", true},
        {"plain id", "", true},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        const JsonMap map = ZOActions::parseJsonArguments(c.text);
        EXPECT_EQ(map.getString("a"), c.member) << c.text;
        EXPECT_EQ(log.contains(kFailed), c.logged) << c.text;
    }

    // The longest text read: 67,108,864 bytes; one byte more gives an empty object.
    std::string big = "{\"a\":\"" + std::string(67108864 - 8, 'x') + "\"}";
    ASSERT_EQ(big.size(), 67108864u);
    EXPECT_EQ(ZOActions::parseJsonArguments(big).getString("a").size(), 67108864u - 8);
    big.insert(1, " ");
    TestSupport::LogCapture log;
    EXPECT_TRUE(ZOActions::parseJsonArguments(big).isEmpty());
    EXPECT_TRUE(log.contains(kFailed));
}

TEST(ZOActionsArguments, CheckedAccessNamesTheIndexAsWrittenAndTheCallersLine)
{
    const std::vector<int> values{1, 2};
    const size_t i = 1;
    EXPECT_EQ(ZOActions::checkedVectorAt(values, i, "values", "i"), 2);
    TestSupport::LogCapture log;
    try {
        ZOActions::checkedVectorAt(values, i + 1, "values", "i+1");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid key/index 'i+1' with value '2' for container 'values'");
    }
    EXPECT_TRUE(log.contains("ZOActionsTest.cpp"));

    const std::map<std::string, std::string> map{{"a", "1"}};
    EXPECT_EQ(ZOActions::checkedMapAt(map, "a", "params", "key"), "1");
    try {
        ZOActions::checkedMapAt(map, "b", "params", "key");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid key/index 'key' with value 'b' for container 'params'");
    }
}

}  // namespace
