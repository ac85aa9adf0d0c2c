#pragma once
// The rent tests' stage: the engine environment (stepped server clock, analytics events, script
// names), English texts of the rent labels, the six currency types and their catalogue, a loot
// drop that always hits, and a stand-in local player that keeps what it was granted and runs the
// live event the test names.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameLogicParameters.h"
#include "LootDropFactory.h"
#include "LootFactory.h"
#include "LuckTracker.h"
#include "Rent.h"
#include "RentManager.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "Torvik.pb.h"
#include "ZOCurrencies.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOPlayerServices.h"
#include "core/ConfigurationSet.h"
#include "model/ModelFixtures.h"
#include "model/RandomGenerator.h"
#include "model/Wallet.h"
#include "support/LocalTexts.h"
#include "support/LogCapture.h"

namespace RentTest {

// The local player: grants are flattened and kept in order.
class RentPlayer : public Vrn::ZOPlayerServices {
public:
    int flooredLevel() const override { return 1; }
    Vrn::LuckTracker& luckTracker() override { return luck; }
    double randomStream(const std::string& name, double low, double high) override
    {
        return streams.next(name, low, high);
    }
    int64_t lootCount(const std::string&) const override { return 0; }
    bool isLootNeeded(const std::string&) const override { return false; }
    std::unique_ptr<Vrn::RewardInfo> grantReward(const Vrn::Reward& reward, bool) override
    {
        granted.push_back(*reward.flatten(true));
        return reward.flatten(true);
    }
    bool grantPriceContents(const Vrn::Price&) override { return false; }
    const Vrn::ZOEventManager& eventManager() const override { return *events; }

    Vrn::LuckTracker luck;
    Vrn::RandomGeneratorSet streams;
    std::unique_ptr<Vrn::ZOEventManager> events = std::make_unique<Vrn::ZOEventManager>(this);
    std::vector<Vrn::RewardInfo> granted;
};

class RentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vrn::Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"event", 2}, {"bronze", 3}, {"silver", 4}, {"gold", 5}});
        Vrn::GameLogicParameters::resetForTesting();
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.clear();
        set.setSection("CurrencyThreshold", Vrn::JsonArray(R"([{"amount": 100}])").node());
        set.setSection("ShardThreshold", Vrn::JsonArray(R"([{"amount": 10}])").node());
        Vrn::ZOCurrencies::instance().init();
        set.setSection("LootItem", Vrn::JsonArray(R"([{"lootId": "gem"}])").node());
        set.setSection("Reward", Vrn::JsonArray(R"([{"rewardId": "gems", "lootId": ["gem"], "lootAmount": [2]}])").node());
        set.setSection("LootDrop",
                       Vrn::JsonArray(R"([{"dropId": "always", "rewardId": "gems", "probability": 100}])").node());
        Vrn::LootFactory::instance().reload();
        Vrn::RewardInfoFactory::instance().reload();
        Vrn::LootDropFactory::instance().reload();
        Vrn::ZOPlayerServices::setLocal(&player);
    }

    void TearDown() override
    {
        Vrn::ZOPlayerServices::setLocal(nullptr);
        Vrn::ZOEventManager::setEventStatus(Vrn::ZOEventManager::EventStatus::Unset);
        Vrn::ConfigurationSet::getInstance().clear();
    }

    // Makes a configured event the local player's current one, as a loaded save would; an empty
    // id leaves the player a fresh manager without one.
    void enterEvent(const std::string& eventId)
    {
        player.events = std::make_unique<Vrn::ZOEventManager>(&player);
        if (eventId.empty()) return;
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("ZOEvent", Vrn::JsonArray("[{\"eventId\": \"" + eventId + "\"}]").node());
        set.setSection("ZOEventCurrency", Vrn::JsonArray(R"([{"id": "tokens"}])").node());
        Vrn::ZOEventFactory::instance().reload();
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id(eventId);
        player.events->load(saved);
    }

    // Sets "BuildingRent" (an object or an array) and lets the manager read it.
    static void rents(const char* json)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection("BuildingRent", object.node());
        else set.setSection("BuildingRent", Vrn::JsonArray(json).node());
        Vrn::RentManager::instance().reload();
    }

    // A rent of the one record given (its "buildingID" is "shop").
    static std::unique_ptr<Vrn::Rent> rentOf(const std::string& recordJson)
    {
        rents(("{\"shop\": " + recordJson + "}").c_str());
        return std::unique_ptr<Vrn::Rent>(Vrn::RentManager::instance().newObjectForId("shop"));
    }

    // Names of the analytics events sent so far.
    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : env.events) names.push_back(event.name);
        return names;
    }

    int64_t grantedRegular() const
    {
        int64_t total = 0;
        for (const auto& reward : player.granted) total += reward.currencies.getAmount("regular");
        return total;
    }

    ModelTest::Environment env;
    Vrn::TestSupport::LocalTexts texts{R"({"RENTBUILDING_EXPIRY_LABEL": {"en_US": "%1% day left"},
        "RENTBUILDING_EXPIRY_LABEL_PLURAL": {"en_US": "%1% days left"},
        "RENTBUILDING_LAST_DAY": {"en_US": "Last day"},
        "RENTBUILDING_EXPIRY_LABEL_DATE": {"en_US": "Until %1%"},
        "RENTBUILDING_EXPIRY_LABEL_COUNT": {"en_US": "%1% payout left"},
        "RENTBUILDING_EXPIRY_LABEL_COUNT_PLURAL": {"en_US": "%1% payouts left"},
        "RENT_FIXED": {"en_US": "Ends soon"}})"};
    Vrn::TestSupport::LogCapture log;
    RentPlayer player;
};

}  // namespace RentTest
