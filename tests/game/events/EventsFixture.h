#pragma once
// A player stand-in for the live-event code: its timed promotions, tutorial state, event level
// and purse are the test's; configuration sections are set from JSON text.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Torvik.pb.h"
#include "ZOEvent.h"
#include "ZOEventEpisode.h"
#include "ZOEventLevel.h"
#include "ZOEventManager.h"
#include "ZOPlayerServices.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "core/ConfigurationSet.h"
#include "model/ModelFixtures.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

namespace EventsTest {

class FakePromos : public Vrn::TimedPromo::IManager {
public:
    bool isPromoActive(const std::string& id) override { return active.count(id) > 0; }
    bool isPromoExpired(const std::string& id) override { return expired.count(id) > 0; }
    int64_t getTimeRemaining(const std::string&) override { return 0; }
    int64_t getTimeSinceStart(const std::string& id) override { return active.count(id) ? 30 : -1; }
    int64_t getTimeUntilStart(const std::string&) override { return 0; }
    void onObjectiveEvent(const std::string&, const std::string&, int32_t) override {}
    void forceStartPromo(const std::string&) override {}
    void passTime(double) override {}
    void expirePromo(const std::string& id) override { expired.insert(id); }
    bool failPromo(Vrn::TimedPromo::BasePromo&) override { return false; }
    void readJson(const Vrn::JsonMap&) override {}
    Vrn::JsonMap toJson() override { return {}; }
    void save(KestrinMessages::TimedPromoManager&) override {}
    void load(const KestrinMessages::TimedPromoManager&) override {}

    // Ends a running promotion.
    void end(const std::string& id)
    {
        active.erase(id);
        expired.insert(id);
    }

    std::set<std::string> active;
    std::set<std::string> expired;
};

class Owner : public Vrn::ZOPlayerServices {
public:
    int flooredLevel() const override { return 1; }
    Vrn::LuckTracker& luckTracker() override { std::abort(); }
    double randomStream(const std::string&, double low, double) override { return low; }
    int64_t lootCount(const std::string&) const override { return 0; }
    bool isLootNeeded(const std::string&) const override { return false; }
    std::unique_ptr<Vrn::RewardInfo> grantReward(const Vrn::Reward&, bool) override { std::abort(); }
    bool grantPriceContents(const Vrn::Price&) override { return false; }
    const Vrn::ZOEventManager& eventManager() const override { return events; }
    Vrn::TimedPromo::IManager* timedPromos() const override { return &promos; }
    bool isTutorialComplete() const override { return tutorialDone; }
    bool isVisitedPlayer() const override { return visited; }
    std::optional<double> getEventLevel() const override { return eventLevel; }
    const Vrn::Wallet* wallet() const override { return &purse; }
    void onEventStarted(const Vrn::ZOEvent& event) override { calls.push_back("started:" + event.m_eventId); }
    void onEventEpisodeStarted(const Vrn::ZOEvent&, const Vrn::ZOEventEpisode& episode) override
    {
        calls.push_back("episode:" + episode.episodeId());
    }
    void onEventEnded(const Vrn::ZOEvent& event) override { calls.push_back("ended:" + event.m_eventId); }

    mutable FakePromos promos;
    bool tutorialDone = true;
    bool visited = false;
    std::optional<double> eventLevel;
    Vrn::Wallet purse;
    std::vector<std::string> calls;
    Vrn::ZOEventManager events{this};
};

class EventsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hooks = Vrn::Hooks::registry();
        // Texts localise to their tokens: both text tables are empty.
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "GameLocalData.json" && name != "EngineLocalData.json") return false;
            out = "{}";
            return true;
        };
        Vrn::Hooks::registry().getUserDefaultString = nullptr;
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        set.clear();
        Vrn::ZOEventManager::setEventStatus(Vrn::ZOEventManager::EventStatus::Unset);
        section("ZOEventCurrency", R"([{"id": "tokens"}])");
        section("ZOEventXp", R"([{"id": "xp"}])");
        game = std::make_unique<ModelTest::TestGame>();
    }

    void TearDown() override
    {
        set.clear();
        Vrn::ZOEventManager::setEventStatus(Vrn::ZOEventManager::EventStatus::Unset);
        game.reset();
        Vrn::JsonCache::registry().clear();
        Vrn::Hooks::registry() = m_hooks;
    }

    // The script actions run so far, as "name(argument)".
    const std::vector<std::string>& actions() const { return game->actions; }

    // Adds a section from JSON text: an object, else an array.
    void section(const char* name, const std::string& json)
    {
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, Vrn::JsonArray(json).node());
    }

    // The message of the failure f raises, or "no failure".
    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    // How often a content error of this format was reported so far.
    static int reports(const std::string& format) { return Vrn::TestSupport::contentErrors(format); }

    Vrn::TestSupport::LogCapture log;
    std::unique_ptr<ModelTest::TestGame> game;
    Vrn::ConfigurationSet& set = Vrn::ConfigurationSet::getInstance();

private:
    Vrn::Hooks::Registry m_hooks;
};

}  // namespace EventsTest
