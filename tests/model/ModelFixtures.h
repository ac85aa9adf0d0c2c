#pragma once
// Shared pieces of the game-model tests: a concrete player, a goal factory over JSON, a hand
// clock and scripted script results, and a recorder of notes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "common/Tracking.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "core/ServerClock.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/ModelHooks.h"
#include "model/ModelServices.h"
#include "model/Player.h"
#include "model/TimedPromo/TimedPromoFactory.h"
#include "model/Wallet.h"

#define EXPECT_FATAL(stmt, text) \
    EXPECT_THAT([&] { stmt; }, ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(text)))

namespace ModelTest {

// A player's goals that record every objective event, in order, as "name:parameter".
class RecordingGoals : public Vrn::GoalProgressManager {
public:
    explicit RecordingGoals(Vrn::Player* player) : GoalProgressManager(player) {}
    bool onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount,
                          int64_t amount2) override
    {
        events.push_back(name + ":" + parameter);
        return GoalProgressManager::onObjectiveEvent(name, parameter, amount, amount2);
    }
    int count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    std::vector<std::string> events;
};

// The engine player with the game's pure operations filled in; it records its rewards.
class TestPlayer : public Vrn::Player {
public:
    bool gameQueryFirst() override { return false; }
    bool gameQuerySecond() override { return false; }
    bool gameQueryThird() override { return false; }
    Vrn::Space* getCurrentSpace() override { return nullptr; }
    void grantReward(const std::string& rewardId, const std::string& source, const std::string&) override
    {
        rewards.push_back(source + ":" + rewardId);
    }
    void onGoalRewarded(const Vrn::Goal& goal) override { rewarded.push_back(goal.getId()); }
    void onLevelUp() override
    {
        levelUps.push_back(levelBeingReported());
        Vrn::Player::onLevelUp();
    }

    std::vector<std::string> rewards;
    std::vector<std::string> rewarded;
    std::vector<int> levelUps;
};

// The answers every test game gives: fixed identity, empty salts and hooks, no player made from
// a save, the play-space measures of the game (tile 200, character scale 1.97). Base is the
// engine's game interface or one derived from it.
template <class Base>
class StubGameAnswers : public Base {
public:
    void onPurchaseVerified(const std::string&, const std::string&) override {}
    void onPurchaseUpdated() override {}
    const Vrn::GameGlobals& getGlobals() override { return globals; }
    std::string getBundleId() override { return "com.example.kestrin"; }
    std::string getDisplayName() override { return "Kestrin"; }
    std::string getApiBaseUrl() override { return "http://127.0.0.1:8080/"; }
    std::string getStaticHostUrl() override { return "http://127.0.0.1:8081/"; }
    std::string getLoadingMusicFile() override { return {}; }
    void onLoadingBegin() override {}
    void onLoadingEnd() const override {}
    std::string getRequestSaltPrefix() override { return {}; }
    std::string getRequestSaltSuffix() override { return {}; }
    std::string getAliasSaltPrefix() override { return {}; }
    std::string getAliasSaltSuffix() override { return {}; }
    std::string getAppVersion() override { return "1.0.0"; }
    std::shared_ptr<Vrn::ViewController> createHudController(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    std::shared_ptr<void> gameHook35() override { return nullptr; }
    std::string getSocialAppId() override { return {}; }
    void gameHook37() override {}
    std::vector<std::string> getSocialPermissions() override { return {}; }
    std::string getTwitterMessage(int) override { return {}; }
    std::string getTwitterFallbackMessage() override { return {}; }
    std::string getUrlScheme() override { return {}; }
    std::string getGiftLandingPageUrl() override { return {}; }
    void onPause() override {}
    void setLocalPlayer(std::shared_ptr<Vrn::Player>) override {}
    void forceUpgrade(bool) override {}
    void onLocalPlayerReady() override {}
    std::shared_ptr<Vrn::Player> createPlayerFromJson(const Vrn::JsonMap&, bool) override { return nullptr; }
    std::shared_ptr<Vrn::Player> createPlayerFromSave(const KestrinMessages::Player&, bool) override { return nullptr; }
    void validateConfig(std::vector<Vrn::GameInterface::ConfigError>&) override {}
    void onPlayerIdAssigned() override {}
    std::string rewriteCall(const Vrn::JsonArray&) override { return {}; }

private:
    struct Globals : Vrn::GameGlobals {
        std::string getDefaultHelpUrl() const override { return {}; }
        int getTileSize() const override { return 200; }
        int getElevationHeight() const override { return 200; }
        float characterScale() const override { return 1.97f; }
    } globals;
};

// The game interface of the tests: the engine's defaults, with the goal-progress manager
// optionally made by the test; it takes every script action. Base is the engine's game interface
// or one derived from it (whose own pure operations the test fills in).
template <class Base>
class BasicTestGame : public StubGameAnswers<Base> {
public:
    ~BasicTestGame() = default;

    std::function<Vrn::GoalProgressManager*(Vrn::Player*)> makeGoals;
    // Every action is the game's: recorded as "name(argument)".
    std::vector<std::string> actions;

    bool performAction(const std::string& name, const std::string& arguments) override
    {
        actions.push_back(name + "(" + arguments + ")");
        return true;
    }

    Vrn::GoalProgressManager* createGoalProgressManager(std::shared_ptr<Vrn::Player> player) override
    {
        return makeGoals ? makeGoals(player.get()) : Base::createGoalProgressManager(std::move(player));
    }

    Vrn::DialogManager* getDialogManager() override { return nullptr; }
    Vrn::PlayTouchRecognizer* touchRecognizer() override { return nullptr; }
    void switchPlayArea(sg::Scene*, std::shared_ptr<Vrn::Player>) override {}
    bool hasPlayArea() override { return false; }
    sg::Color4B getClearColor() override { return sg::Color4B{0, 0, 0, 255}; }
};
using TestGame = BasicTestGame<Vrn::GameInterface>;

// The clock, script names, texts and analytics events of a test; the game counts as loaded. Scripts
// read names as globals: a name in the boolean or number table gives its value, any other name
// fails the script. Restores what it changed when done. Game is the test's game interface.
template <class Game>
class BasicEnvironment : public Vrn::Tracking::EventTracker {
public:
    BasicEnvironment()
    {
        Vrn::registerModelServices();  // as the engine's start-up does
        Vrn::ServerClock::clearServerTime();
        Vrn::ServerClock::setWallClock([this] { return now; });
        Vrn::EngineController::getInstance().setPlayerLoaded(true);
        savedTracker = Vrn::Tracking::tracker();
        Vrn::Tracking::setTracker(this);

        // No shipped texts: a token localises as itself.
        savedReadFile = Vrn::Hooks::registry().readFile;
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();

        lua_State* L = Vrn::LuaScriptManager::getInstance().m_luaState;
        lua_newtable(L);
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &BasicEnvironment::lookupName, 1);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, LUA_GLOBALSINDEX);

        saved = Vrn::ModelHooks::registry();
        auto& hooks = Vrn::ModelHooks::registry();
        hooks.applyPlayerLevel = [this](int level) { iapLevels.push_back(level); };
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        Vrn::ConfigurationSet::getInstance().clear();
    }
    ~BasicEnvironment() override
    {
        Vrn::ModelHooks::registry() = saved;
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::TimedPromo::Factory::getInstance().reload();  // forgets this test's promotions
        Vrn::Player::setCurrentPlayer(nullptr);
        Vrn::Player::setRemotePlayer(nullptr);
        lua_State* L = Vrn::LuaScriptManager::getInstance().m_luaState;
        lua_pushnil(L);
        lua_setmetatable(L, LUA_GLOBALSINDEX);
        Vrn::Tracking::setTracker(savedTracker);
        Vrn::JsonCache::registry().clear();
        Vrn::Hooks::registry().readFile = savedReadFile;
        Vrn::EngineController::getInstance().setPlayerLoaded(false);
        Vrn::ServerClock::setWallClock({});
    }

    struct Event {
        std::string name;
        std::string object;
        int64_t quantity;
        Vrn::JsonMap taxonomy;
        std::map<std::string, std::string> fields;
    };

    std::string trackEvent(const std::string& name, const std::string& object, int quantity,
                           const Vrn::JsonMap& taxonomy, const Vrn::JsonMap&, const Vrn::JsonMap& extra,
                           const Vrn::JsonMap&) override
    {
        std::map<std::string, std::string> fields;
        for (const std::string& key : extra.getKeys()) fields[key] = extra.getString(key);
        events.push_back({name, object, quantity, taxonomy, fields});
        return {};
    }
    void sendNow() override {}

    Game game;
    int64_t now = 1000;
    std::map<std::string, bool> bools;
    std::map<std::string, double> numbers;
    std::vector<Event> events;
    std::vector<int> iapLevels;

private:
    // No C++ object may live across the error's jump.
    static int lookupName(lua_State* L)
    {
        auto* self = static_cast<BasicEnvironment*>(lua_touserdata(L, lua_upvalueindex(1)));
        const char* name = lua_tostring(L, 2);
        int kind = 0;
        double value = 0;
        if (name) {
            const std::string key = name;
            if (auto found = self->bools.find(key); found != self->bools.end()) {
                kind = 1;
                value = found->second ? 1 : 0;
            } else if (auto number = self->numbers.find(key); number != self->numbers.end()) {
                kind = 2;
                value = number->second;
            }
        }
        if (kind == 1) lua_pushboolean(L, value != 0);
        if (kind == 2) lua_pushnumber(L, value);
        if (kind != 0) return 1;
        return luaL_error(L, "unknown name %s", name ? name : "?");
    }

    Vrn::ModelHooks::Registry saved;
    Vrn::Tracking::EventTracker* savedTracker = nullptr;
    Vrn::Hooks::FileReader savedReadFile = nullptr;
};
using Environment = BasicEnvironment<TestGame>;

// Goals made from JSON objects, owned here; installed as the goal manager's factory.
class JsonGoalFactory : public Vrn::GoalFactory {
public:
    JsonGoalFactory() { Vrn::GoalManager::getInstance().setGoalFactory(this); }
    // The registry forgets the goals before they go.
    ~JsonGoalFactory()
    {
        goals.clear();
        Vrn::GoalManager::getInstance().configReady();
        Vrn::GoalManager::getInstance().setGoalFactory(nullptr);
    }

    void reload() override {}
    Vrn::Goal* getGoal(const std::string& id) override
    {
        for (auto& goal : goals)
            if (goal->getId() == id) return goal.get();
        return nullptr;
    }
    std::vector<Vrn::Goal*> createGoals() override
    {
        std::vector<Vrn::Goal*> list;
        for (auto& goal : goals) list.push_back(goal.get());
        return list;
    }
    std::shared_ptr<Vrn::GoalProgress> createGoalProgress(Vrn::Goal* goal) override
    {
        return std::make_shared<Vrn::GoalProgress>(goal);
    }
    void finalizeGoal(Vrn::Goal* goal) override { finalized.push_back(goal->getId()); }

    // Reads one goal; the objectives must be configured first.
    Vrn::Goal* add(const std::string& json)
    {
        auto goal = std::make_unique<Vrn::Goal>();
        goal->readConfig(Vrn::JsonMap(json));
        goals.push_back(std::move(goal));
        return goals.back().get();
    }

    std::vector<std::unique_ptr<Vrn::Goal>> goals;
    std::vector<std::string> finalized;
};

// Sets the "Objectives" section and lets the goal manager read it (with no goals yet).
inline void configureObjectives(const std::string& objectivesJson)
{
    auto& config = Vrn::ConfigurationSet::getInstance();
    config.clear();
    Vrn::JsonMap document;
    document.replaceOrAdd("Objectives", Vrn::JsonMap(objectivesJson));
    config.addJson(document);
}

// Records the order of notes of the given types as their names.
class NoteLog : public Vrn::Lifetime {
public:
    ~NoteLog() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }

    template <class Note>
    void follow(const std::string& name, std::function<std::string(const Note&)> detail = {})
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(
            Vrn::LifetimeCallback<void(const Note&)>(
                [name, detail](NoteLog& self, const Note& note) {
                    self.names.push_back(detail ? name + ":" + detail(note) : name);
                },
                *this));
    }

    int count(const std::string& name) const
    {
        int n = 0;
        for (const auto& entry : names)
            if (entry == name || entry.rfind(name + ":", 0) == 0) ++n;
        return n;
    }

    std::vector<std::string> names;
};

}  // namespace ModelTest
