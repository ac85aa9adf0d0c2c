// The engine's script functions in a fresh script state: every name answering over a small
// player, goals, promotions, purchases and a stand-in device; wrong argument counts; the fatal
// checks that fail only their evaluation; the registered set of names.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <lua.hpp>

#include "TimedPromo.pb.h"
#include "common/CLog.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "core/AliasStore.h"
#include "core/ConfigurationSet.h"
#include "core/DevicePlatform.h"
#include "core/EngineServices.h"
#include "core/RunInfo.h"
#include "model/GoalProgressManager.h"
#include "model/ModelFixtures.h"
#include "model/Player.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "support/LogCapture.h"
#include "view/KestrinLuaBindings.h"
#include "view/NumberAbbreviation.h"
#include "view/ScreenLocationSource.h"
#include "view/ViewServices.h"

using namespace Vrn;

namespace {

// Friday 1 January 1971, 00:16:40 UTC.
constexpr int64_t kNow = int64_t{86400} * 365 + 1000;

class ScriptPlayer : public ModelTest::TestPlayer {
public:
    void setLevel(double level) { _level = level; }
    void startBoosterPack(const std::string& id, int64_t time) { _boosterPackStartTimes[id] = time; }
};

// Goal progress whose saved lists the test fills directly.
class ListedGoals : public GoalProgressManager {
public:
    using GoalProgressManager::GoalProgressManager;
    using GoalProgressManager::_acknowledgedGoals;
    using GoalProgressManager::_completedGoals;
    using GoalProgressManager::_failedGoals;
};

class StandInDevice : public DevicePlatform {
public:
    bool isTablet() override { return true; }
    bool isInstalled(const std::string& scheme) override { return scheme == "maps"; }
    JsonMap getDeviceInfo(bool) override
    {
        return JsonMap(std::string(R"({"device_model":"desk","timezone_gmt_offset":3600})"));
    }
    std::string getMarketName() override { return "shelf"; }
    bool isMarket(Market market) override { return market == Market::Amazon; }
    bool isGameCenterConnected() override { return true; }
    bool isGameCenterSignedIn() override { return signedIn; }
    float getAchievementProgress(const std::string& id) override { return id == "won" ? 100.0f : 37.5f; }
    std::string getLocalPriceText(const std::string& key) override { return key == "gems" ? "$4.99" : ""; }
    bool signedIn = false;
};

class StandInLocations : public ScreenLocationSource {
public:
    std::string getCurrentLocation() override { return "Shop"; }
    std::string getPreviousLocation() override { return "Hud"; }
};

class FacebookAlias : public Identity::Alias {
public:
    std::string getType() const override { return "facebook"; }
    std::shared_ptr<Alias> clone() const override { return std::make_shared<FacebookAlias>(*this); }
    void validate(std::shared_ptr<Identity::ValidationCallback>) override {}
    bool isValid() const override { return true; }
    void clear() override {}
};

int reportCount(const std::string& message)
{
    for (const auto& [entry, count] : CLog::registry())
        if (entry.message == message && entry.source == "KestrinLuaBindings") return count;
    return 0;
}

class KestrinLuaBindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.now = kNow;
        env.game.makeGoals = [](Player* player) { return new ListedGoals(player); };
        RunInfo::setSoftwareVersionSource([] { return std::string("1.10"); });
        ModelTest::configureObjectives(R"({"one": {"objective-id": "one", "message": "build", "required-count": 1}})");
        GoalManager::getInstance().configReady();
        auto& config = ConfigurationSet::getInstance();
        config.setSection("Server", JsonMap(std::string(R"({"DaysSinceInstall": 12})")).node());
        config.setSection("Tuning", JsonMap(std::string(R"({"name":"x","deep":{"n":7,"on":true}})")).node());
        config.setSection("QuillfenGameStates",
                          JsonMap(std::string(R"({"arena":{"won":1},"empty":{},"list":[1]})")).node());
        config.setSection("BoosterPack", JsonMap(std::string(R"({"pack":{"minutesDuration":30},"forever":{}})")).node());
        JsonMap promos;
        promos.setValue("TimedPromo", JsonArray(std::string(R"([
            {"id": "ev", "className": "Event", "eventName": "buy", "requiredCount": 1, "duration": 10}])")));
        config.addJson(promos);
        TimedPromo::Factory::getInstance().reload();

        running = factory.add(R"({"goal-id": "running", "required-steps": ["one"]})");
        blocked = factory.add(R"({"goal-id": "blocked", "required-steps": ["one"], "disabled-predicate": "blocked"})");
        timed = factory.add(R"({"goal-id": "timed", "required-steps": ["one"], "duration": 60})");
        Goal* done = factory.add(R"({"goal-id": "done", "required-steps": ["one"]})");
        Goal* acked = factory.add(R"({"goal-id": "acked", "required-steps": ["one"]})");
        Goal* lost = factory.add(R"({"goal-id": "lost", "required-steps": ["one"]})");
        GoalManager::getInstance().configReady();
        env.bools["blocked"] = true;

        player = std::make_shared<ScriptPlayer>();
        Player::setCurrentPlayer(player);
        player->setLevel(3.7);
        auto* goals = static_cast<ListedGoals*>(player->getGoalProgressManager());
        goals->startGoal(running);
        goals->startGoal(blocked);
        goals->startGoal(timed);
        goals->getGoalProgress(timed)->addElapsedTime(25);
        goals->_completedGoals.push_back(done);
        goals->_acknowledgedGoals.push_back(acked);
        goals->_failedGoals.push_back(lost);
        KestrinMessages::TimedPromoManager saved;
        saved.add_expired_promos("old");
        player->getTimedPromoManager()->load(saved);
        player->getTimedPromoManager()->forceStartPromo("ev");

        player->addClickedModal("welcome");
        player->addInventory("Loot", "key", 3, false, 0.0f);
        player->startBoosterPack("pack", kNow - 3600);
        player->startBoosterPack("forever", kNow - 360000);
        player->markOfferWallViewed();
        player->getWallet().earn(WalletPrice("regular", 20));
        player->getWallet().applyTransactionSummary(
            JsonMap(std::string(R"({"Currency": {"1": 7}, "CurrencyWorth": {"1": 499}})")));
        buy("starter", "bundle", 4.99);
        buy("starter", "bundle", 4.99);

        L = scripts.m_luaState;
        KestrinLuaBindings::registerFunctions(L);
        KestrinLuaBindings::registerFunctions(L);
    }
    void TearDown() override
    {
        DevicePlatform::install(nullptr);
        ScreenLocationSource::install(nullptr);
        Identity::AliasStore::getInstance().resetForTesting();
        RunInfo::setSoftwareVersionSource({});
    }

    void buy(const std::string& offer, const std::string& type, double price)
    {
        player->recordIapPurchase(PurchasedProduct{offer, type, price, {}}, "t");
    }

    struct Case {
        const char* expression;
        bool answer;
    };
    // Each expression runs and answers as given, leaving the stack empty.
    void expectAnswers(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            const LuaEvalResult result = scripts.evaluateBool(c.expression);
            EXPECT_EQ(result.success, 1) << c.expression;
            EXPECT_EQ(result.boolean, c.answer) << c.expression;
            EXPECT_EQ(lua_gettop(L), 0) << c.expression;
        }
    }
    void expectFailure(const char* expression)
    {
        EXPECT_EQ(scripts.evaluateBool(expression).success, 0) << expression;
        EXPECT_EQ(lua_gettop(L), 0) << expression;
    }

    ModelTest::Environment env;
    ModelTest::JsonGoalFactory factory;
    TestSupport::LogCapture log;
    LuaScriptManager scripts;  // a fresh script state
    lua_State* L = nullptr;
    std::shared_ptr<ScriptPlayer> player;
    Goal* running = nullptr;
    Goal* blocked = nullptr;
    Goal* timed = nullptr;
};

TEST_F(KestrinLuaBindingsTest, PlayerRunAndConfiguration)
{
    expectAnswers({
        {"level() == 3", true},
        {"isPlayerLoaded()", true},
        {"runNumber() >= 1 and runNumberThisVersion() >= 1", true},
        {"runNumberToday() >= 1", true},
        {"daysRunConsecutively() >= 0", true},
        {"daysSinceInstall() == 12", true},
        {"dayOfWeekIs(5) and dayOfWeekIs(5.9)", true},
        {"dayOfWeekIs(4)", false},
        {"isVersionAtLeast('1.9') and isVersionAtLeast('1.10')", true},
        {"isVersionAtLeast('1.10.0') or isVersionAtLeast('1.11')", false},
        {"random() >= 0 and random() <= 1", true},
        {"hasPlayed('arena')", true},
        {"hasPlayed('empty') or hasPlayed('list') or hasPlayed('none')", false},
        {"configString('Tuning.name') == 'x' and configString('') == ''", true},
        {"configInt('Tuning.deep.n') == 7 and configInt('Missing.n') == 0", true},
        {"configBool('Tuning.deep.on')", true},
        {"configBool('Tuning.none')", false},
    });
    Player::setCurrentPlayer(nullptr);
    expectAnswers({{"level() == 0", true}, {"isPlayerLoaded()", false}});
}

TEST_F(KestrinLuaBindingsTest, GoalsAndPromotions)
{
    expectAnswers({
        {"isGoalInProgress('running') and not isGoalComplete('running')", true},
        {"isGoalInProgress('blocked')", false},
        {"secondsGoalInProgress('timed') == 25", true},
        // Completed but not acknowledged: viewed, still in progress (state 2), not complete.
        {"goalViewed('done') and isGoalInProgress('done')", true},
        {"isGoalFailed('done') or isGoalComplete('done')", false},
        {"isGoalComplete('acked') and goalViewed('acked')", true},
        {"isGoalFailed('lost') and not isGoalInProgress('lost')", true},
        {"goalViewed('none') or isGoalComplete('none') or isGoalFailed('none') or isGoalInProgress('none')", false},
        {"isGoalComplete('')", false},
        {"isTimedPromoActive('ev') and promoTimeRemaining('ev') > 0", true},
        {"promoTimeRemaining('never') == -1 and promoTimeRemaining('old') == 0", true},
        {"isTimedPromoExpired('old') and not isTimedPromoExpired('never')", true},
        {"isTimedPromoActive('old')", false},
        {"hasClickedModal('welcome') and not hasClickedModal('other')", true},
    });
    // The disabled condition runs in the same state while the outer evaluation is under way.
    LuaScriptManager& shared = LuaScriptManager::getInstance();
    KestrinLuaBindings::registerFunctions(shared.m_luaState);
    lua_settop(shared.m_luaState, 0);
    EXPECT_FALSE(shared.evaluateBool("isGoalInProgress('blocked')").boolean);
    EXPECT_TRUE(shared.evaluateBool("isGoalInProgress('running') and not isGoalInProgress('blocked')").boolean);
    EXPECT_EQ(lua_gettop(shared.m_luaState), 0);

    const std::string ask = "secondsGoalInProgress predicate expects to be ANDed with isGoalInProgress.";
    const int before = reportCount(ask);
    expectAnswers({{"secondsGoalInProgress('none') == 0", true}, {"secondsGoalInProgress('done') == 0", true}});
    EXPECT_EQ(reportCount(ask), before + 2);

    Player::setCurrentPlayer(nullptr);
    expectAnswers({{"isGoalComplete('acked') or isTimedPromoActive('ev') or hasClickedModal('welcome')", false},
                   {"promoTimeRemaining('ev') == -1", true}});
}

TEST_F(KestrinLuaBindingsTest, PurchasesWalletAndInventory)
{
    expectAnswers({
        // Two purchases of one 4.99 offer: one record, total 998 hundredths, count 2.
        {"getNumIapCompleted('starter') == 1 and getNumIapCompleted('other') == 0", true},
        {"lastPurchasePrice() == 4.99 and totalPurchasePrice() == 9.98 and totalPurchaseCount() == 2", true},
        {"totalPurchaseCount('bundle', 'other') == 2 and totalPurchaseCount('other') == 0", true},
        {"lastPurchaseType() == 'bundle'", true},
        {"daysSinceLastIap() == 0 and daysSinceLastIap('other') == 365", true},
        {"isPayer() and currencyBought(1) == 7 and currencyBought(0) == 0", true},
        {"totalUscPurchased() == 499", true},
        {"walletSize('regular') == 20 and walletSize('gems') == 0", true},
        {"inventoryItemWithId('Loot', 'key') == 3 and inventoryItemWithId('Loot', 'gem') == 0", true},
        {"isBoosterPackExpired('pack')", true},
        {"isBoosterPackExpired('forever') or isBoosterPackExpired('unknown')", false},
        {"viewedOfferWallInLastDays(1)", true},
        {"viewedOfferWallInLastDays(0) or acceptedOfferInLastDays(100)", false},
    });
    // The whole-number division comes first: 1000 hundredths over 3 purchases is 3.33.
    buy("triple", "chest", 3.34);
    buy("triple", "chest", 3.33);
    buy("triple", "chest", 3.33);
    player->markOfferAccepted("wall");
    expectAnswers({{"lastPurchasePrice() == 3.33 and lastPurchasePrice('bundle') == 4.99", true},
                   {"lastPurchaseType() == 'chest' and acceptedOfferInLastDays(1)", true}});
    buy("starter", "bundle", 4.99);
    expectAnswers({{"lastPurchaseType() == 'bundle' and getNumIapCompleted('starter') == 1", true}});

    Player::setCurrentPlayer(nullptr);
    expectAnswers({
        {"isPayer() or viewedOfferWallInLastDays(1) or isBoosterPackExpired('pack')", false},
        {"walletSize('regular') == 0 and currencyBought(1) == 0 and totalUscPurchased() == 0", true},
        {"lastPurchaseType() == '' and totalPurchasePrice() == 0 and daysSinceLastIap() == 365", true},
    });
}

TEST_F(KestrinLuaBindingsTest, DeviceServicesAndScreens)
{
    // Without a platform: a device without those services.
    expectAnswers({
        {"isTablet() or isInstalled('maps') or isConnectedToGameCenter() or isGameCenterAvailable()", false},
        {"isGoogle() or isAmazon() or isKindleFire() or isDeluxeApp() or isSamsung()", false},
        {"getMarketName() == '' and deviceInfoString('device_model') == ''", true},
        {"getGameCenterAchievementProgresss('won') == 0 and not hasCompletedGameCenterAchievement('won')", true},
        {"getLocalPriceDescription('gems') == 'GAME_PURCHASECONT_IAP_LOADING_PRICE_TEXT'", true},
        {"getCurrentLocation() == '' and getPreviousLocation() == ''", true},
        {"hasFacebookLinked() or hasUsernameLinked()", false},
    });

    StandInDevice device;
    DevicePlatform::install(&device);
    StandInLocations locations;
    ScreenLocationSource::install(&locations);
    Identity::AliasStore::getInstance().storeAlias(std::make_shared<FacebookAlias>());
    expectAnswers({
        {"isTablet() and isInstalled('maps') and not isInstalled('mail')", true},
        {"isAmazon() and not isGoogle() and getMarketName() == 'shelf'", true},
        // Text members only.
        {"deviceInfoString('device_model') == 'desk' and deviceInfoString('timezone_gmt_offset') == ''", true},
        {"deviceInfoString('idfa') == ''", true},
        {"isConnectedToGameCenter() and not isGameCenterAvailable()", true},
        {"hasCompletedGameCenterAchievement('won') and getGameCenterAchievementProgresss('half') == 37.5", true},
        {"hasCompletedGameCenterAchievement('half')", false},
        {"getLocalPriceDescription('gems') == '$4.99'", true},
        {"getLocalPriceDescription('unknown') == 'GAME_PURCHASECONT_IAP_LOADING_PRICE_TEXT'", true},
        {"getCurrentLocation() == 'Shop' and getPreviousLocation() == 'Hud'", true},
        {"hasFacebookLinked() and not hasUsernameLinked()", true},
    });
    device.signedIn = true;
    expectAnswers({{"isGameCenterAvailable()", true}});
}

TEST_F(KestrinLuaBindingsTest, TextHelpers)
{
    expectAnswers({
        {"formatNumber(999, 5) == '999'", true},
        {"formatNumber(1/0, 0/0) ~= nil and formatNumber(-1/0, -1/0) ~= nil", true},
        {"stringToInt('') == -1 and stringToInt('  42') == 42", true},
        {"stringToInt('-7') == -7 and stringToInt('12abc') == 12 and stringToInt(12) == 12", true},
        {"localString('SOME_TOKEN') == 'SOME_TOKEN'", true},
        {"textFieldString('name') == ''", true},  // no screen
    });
}

// Every wrong count is reported under the engine's source. Functions that check their count answer
// the number 0; the others still answer as they would.
TEST_F(KestrinLuaBindingsTest, WrongCountsAreAlwaysReported)
{
    struct Case {
        const char* expression;
        const char* report;
    };
    const Case cases[] = {
        {"runNumberToday(1) == 0", "Predicate runNumberToday expects 0 arguments, got 1"},
        {"configInt() == 0", "Predicate configInt expects 1 arguments, got 0"},
        {"hasPlayed('arena', 1) == 0", "Predicate hasPlayed expects 1 arguments, got 2"},
        {"isGoalComplete() == 0", "Predicate isGoalComplete expects 1 arguments, got 0"},
        {"promoTimeRemaining('ev', 'x') == 0", "Predicate promoTimeRemaining expects 1 arguments, got 2"},
        {"inventoryItemWithId('Loot') == 0", "Predicate inventoryItemWithId expects 2 arguments, got 1"},
        {"walletSize() == 0", "Predicate walletSize expects 1 arguments, got 0"},
        {"getGameCenterAchievementProgresss() == 0",
         "Predicate getGameCenterAchievementProgresss expects 1 arguments, got 0"},
        {"formatNumber(1) == 0", "Predicate formatNumber expects 2 arguments, got 1"},
        {"localString('A', 2) == 0", "Predicate localString expects 1 arguments, got 2"},
        // No count check: the answer stands, the report is made all the same.
        {"level(1) == 3", "Predicate level expects 0 arguments, got 1"},
        {"not dayOfWeekIs()", "Predicate dayOfWeekIs expects 1 arguments, got 0"},
        {"isVersionAtLeast('1.0', 'x')", "Predicate isVersionAtLeast expects 1 arguments, got 2"},
        {"currencyBought(1, 2) == 7", "Predicate currencyBought expects 1 arguments, got 2"},
        {"not isGoogle(1)", "Predicate isGoogle expects 0 arguments, got 1"},
        {"getLocalPriceDescription() ~= 0", "Predicate getLocalPriceDescription expects 1 arguments, got 0"},
    };
    for (const Case& c : cases) {
        const int before = reportCount(c.report);
        expectAnswers({{c.expression, true}});
        EXPECT_EQ(reportCount(c.report), before + 1) << c.expression;
    }
    // Standing alone, the 0 of a wrong count is a true condition. Any number of offer types is right.
    expectAnswers({{"isGoalFailed()", true}, {"totalPurchaseCount('a', 'b', 'c', 'd') == 0", true}});
}

// A fatal check inside a function fails that evaluation alone, with its message logged.
TEST_F(KestrinLuaBindingsTest, FatalChecksFailOnlyTheirEvaluation)
{
    struct Case {
        const char* expression;
        const char* message;
    };
    const Case cases[] = {
        {"stringToInt('abc') or true", "Invalid conversion from 'abc'"},
        {"stringToInt('99999999999') or true", "Invalid conversion from '99999999999'"},
        {"isVersionAtLeast('1.x') or true", "Invalid conversion from 'x'"},
        {"secondsGoalInProgress('running') or true", "Timed goal expected."},
        {"currencyBought(9) or true", "Tried to get invalid currency type !"},
        {"noSuchFunction() or true", "noSuchFunction"},
        {"level( or true", "executeString error"},
    };
    for (const Case& c : cases) {
        log.clear();
        expectFailure(c.expression);
        EXPECT_TRUE(log.contains(c.message)) << c.expression;
        expectAnswers({{"level() == 3", true}});
    }
    ConfigurationSet::getInstance().setSection("QuillfenGameStates", JsonMap(std::string("{}")).node());
    log.clear();
    expectFailure("hasPlayed('arena') or true");
    EXPECT_TRUE(log.contains("Map not found for key QuillfenGameStates"));
}

// The engine's names, in their registration order.
const std::vector<std::string> kEngineNames = {
    "level", "isTablet", "runNumber", "runNumberThisVersion", "runNumberToday", "daysRunConsecutively",
    "isInstalled", "hasPlayed", "configString", "configInt", "deviceInfoString", "configBool", "isPayer",
    "currencyBought", "viewedOfferWallInLastDays", "acceptedOfferInLastDays", "goalViewed", "isGoalComplete",
    "isGoalFailed", "isGoalInProgress", "secondsGoalInProgress", "getNumIapCompleted", "isBoosterPackExpired",
    "dayOfWeekIs", "daysSinceInstall", "daysSinceLastIap", "lastPurchasePrice", "lastPurchaseType",
    "totalPurchasePrice", "totalPurchaseCount", "isVersionAtLeast", "inventoryItemWithId", "isGoogle", "isAmazon",
    "isKindleFire", "isDeluxeApp", "isSamsung", "getMarketName", "hasClickedModal", "isTimedPromoActive",
    "promoTimeRemaining", "isTimedPromoExpired", "hasCompletedGameCenterAchievement",
    "getGameCenterAchievementProgresss", "isConnectedToGameCenter", "isGameCenterAvailable", "hasFacebookLinked",
    "hasUsernameLinked", "getCurrentLocation", "getPreviousLocation", "random", "walletSize",
    "getLocalPriceDescription", "totalUscPurchased", "isPlayerLoaded", "formatNumber", "textFieldString",
    "stringToInt", "localString"};

std::set<std::string> globalNames(lua_State* L)
{
    std::set<std::string> names;
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) names.insert(lua_tostring(L, -2));
        lua_pop(L, 1);
    }
    return names;
}

// The view bindings' class tables, registered after the functions.
const std::vector<std::string> kClassTables = {"View", "Label", "Sprite", "Button", "TableView", "TableViewCell"};

TEST(KestrinLuaBindingsRegistration, AddsExactlyTheEngineNamesAsFunctionsThenTheClassTables)
{
    ASSERT_EQ(kEngineNames.size(), 59u);
    LuaScriptManager scripts;
    lua_State* L = scripts.m_luaState;
    const std::set<std::string> before = globalNames(L);
    KestrinLuaBindings::registerFunctions(L);
    std::set<std::string> added;
    for (const std::string& name : globalNames(L))
        if (!before.count(name)) added.insert(name);
    std::set<std::string> expected(kEngineNames.begin(), kEngineNames.end());
    expected.insert(kClassTables.begin(), kClassTables.end());
    EXPECT_EQ(added, expected);
    for (const std::string& name : kClassTables) {
        lua_getglobal(L, name.c_str());
        EXPECT_TRUE(lua_istable(L, -1)) << name;
        lua_pop(L, 1);
    }

    // A second run stores the same functions under the same names.
    std::vector<lua_CFunction> first;
    for (const std::string& name : kEngineNames) {
        lua_getglobal(L, name.c_str());
        EXPECT_TRUE(lua_iscfunction(L, -1)) << name;
        first.push_back(lua_tocfunction(L, -1));
        lua_pop(L, 1);
    }
    KestrinLuaBindings::registerFunctions(L);
    for (std::size_t i = 0; i < kEngineNames.size(); ++i) {
        lua_getglobal(L, kEngineNames[i].c_str());
        EXPECT_EQ(lua_tocfunction(L, -1), first[i]) << kEngineNames[i];
        lua_pop(L, 1);
    }
    EXPECT_EQ(globalNames(L).size(), before.size() + kEngineNames.size() + kClassTables.size());
    EXPECT_EQ(lua_gettop(L), 0);
}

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
