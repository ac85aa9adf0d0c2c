#pragma once
// The loot tests' configuration and player: tables set as configuration sections and read again,
// the six currency types, and a stand-in local player with a luck store, needs and streams.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "LootCategoryFactory.h"
#include "LootDropFactory.h"
#include "LootFactory.h"
#include "LuckTracker.h"
#include "Reward.h"
#include "RewardInfoFactory.h"
#include "RewardListFactory.h"
#include "ValueMappingFactory.h"
#include "ZOPlayerServices.h"
#include "core/ConfigurationSet.h"
#include "model/RandomGenerator.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

namespace Vrn::TestSupport {

class TestLootPlayer : public ZOPlayerServices {
public:
    int flooredLevel() const override { return 1; }
    LuckTracker& luckTracker() override { return luck; }
    double randomStream(const std::string& name, double low, double high) override
    {
        return streams.next(name, low, high);
    }
    int64_t lootCount(const std::string& lootId) const override
    {
        const auto it = owned.find(lootId);
        return it == owned.end() ? 0 : it->second;
    }
    bool isLootNeeded(const std::string& lootId) const override { return needed.count(lootId) > 0; }
    std::unique_ptr<RewardInfo> grantReward(const Reward& reward, bool) override { return reward.flatten(true); }
    bool grantPriceContents(const Price&) override { return false; }

    LuckTracker luck;
    RandomGeneratorSet streams;
    std::map<std::string, int64_t> owned;
    std::set<std::string> needed;
};

class LootFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
        set.clear();
        ZOPlayerServices::setLocal(&player);
    }
    void TearDown() override
    {
        ZOPlayerServices::setLocal(nullptr);
        set.clear();
    }

    // Sets the sections (each an object or an array) and reads their tables again.
    void tables(const std::map<std::string, std::string>& sections)
    {
        const std::map<std::string, std::function<void()>> reloads = {
            {"LootItem", [] { LootFactory::instance().reload(); }},
            {"LootCategory", [] { LootCategoryFactory::instance().reload(); }},
            {"Reward", [] { RewardInfoFactory::instance().reload(); }},
            {"RewardList", [] { RewardListFactory::instance().reload(); }},
            {"LootDrop", [] { LootDropFactory::instance().reload(); }},
            {"ValueMapping", [] { ValueMappingFactory::instance().reload(); }}};
        for (const auto& [name, json] : sections) {
            const JsonMap object(json);
            if (!object.isEmpty()) set.setSection(name, object.node());
            else set.setSection(name, JsonArray(json).node());
            reloads.at(name)();
        }
    }

    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    LogCapture log;
    ConfigurationSet& set = ConfigurationSet::getInstance();
    TestLootPlayer player;
};

}  // namespace Vrn::TestSupport
