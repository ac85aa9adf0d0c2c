#pragma once
// Shared pieces of the game-model tests: a concrete player, a goal factory over JSON, a hand
// clock and scripted script results, and a recorder of notes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/ModelHooks.h"
#include "model/Player.h"
#include "model/Wallet.h"

#define EXPECT_FATAL(stmt, text) \
    EXPECT_THAT([&] { stmt; }, ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(text)))

namespace ModelTest {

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

// The game interface of the tests: the engine's defaults, with the goal-progress manager
// optionally made by the test.
class TestGame : public Vrn::GameInterface {
public:
    ~TestGame() = default;

    std::function<Vrn::GoalProgressManager*(Vrn::Player*)> makeGoals;

    Vrn::GoalProgressManager* createGoalProgressManager(std::shared_ptr<Vrn::Player> player) override
    {
        return makeGoals ? makeGoals(player.get()) : GameInterface::createGoalProgressManager(std::move(player));
    }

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
    Vrn::DialogManager* getDialogManager() override { return nullptr; }
    Vrn::PlayTouchRecognizer* touchRecognizer() override { return nullptr; }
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
    void validateConfig(std::vector<ConfigError>&) override {}
    void switchPlayArea(sg::Scene*, std::shared_ptr<Vrn::Player>) override {}
    bool hasPlayArea() override { return false; }
    void onPlayerIdAssigned() override {}
    sg::Color4B getClearColor() override { return sg::Color4B{0, 0, 0, 255}; }
    std::string rewriteCall(const Vrn::JsonArray&) override { return {}; }

private:
    struct Globals : Vrn::GameGlobals {
        std::string getDefaultHelpUrl() const override { return {}; }
    } globals;
};

// The clock, script results and analytics events of a test; restores the hooks when done.
class Environment {
public:
    Environment()
    {
        auto& hooks = Vrn::ModelHooks::registry();
        saved = hooks;
        hooks.currentTime = [this] { return now; };
        hooks.isGameLoaded = [this] { return gameLoaded; };
        hooks.evaluateBool = [this](const std::string& script) -> Vrn::ScriptResult<bool> {
            auto found = bools.find(script);
            if (found != bools.end()) return {true, found->second};
            if (script == "true") return {true, true};
            if (script == "false") return {true, false};
            return {};
        };
        hooks.evaluateNumber = [this](const std::string& script) -> Vrn::ScriptResult<double> {
            auto found = numbers.find(script);
            if (found == numbers.end()) return {};
            return {true, found->second};
        };
        hooks.trackEvent = [this](const std::string& name, const std::string& object, int64_t quantity,
                                  const Vrn::JsonMap& taxonomy, const std::map<std::string, std::string>& fields) {
            events.push_back({name, object, quantity, taxonomy, fields});
        };
        hooks.applyPlayerLevel = [this](int level) { iapLevels.push_back(level); };
        hooks.performActions = [this](const Vrn::ActionList& list) {
            for (const auto& action : list) actions.push_back(action.first + "(" + action.second + ")");
            return true;
        };
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        Vrn::ConfigurationSet::getInstance().clear();
    }
    ~Environment()
    {
        Vrn::ModelHooks::registry() = saved;
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::Player::setCurrentPlayer(nullptr);
        Vrn::Player::setRemotePlayer(nullptr);
    }

    struct Event {
        std::string name;
        std::string object;
        int64_t quantity;
        Vrn::JsonMap taxonomy;
        std::map<std::string, std::string> fields;
    };

    TestGame game;
    int64_t now = 1000;
    bool gameLoaded = true;
    std::map<std::string, bool> bools;
    std::map<std::string, double> numbers;
    std::vector<Event> events;
    std::vector<int> iapLevels;
    std::vector<std::string> actions;

private:
    Vrn::ModelHooks::Registry saved;
};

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
