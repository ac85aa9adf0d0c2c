#pragma once
// The doober tests' stage: the view tests' headless GL stage (images written into the file
// cache), the six currency types with a currency catalogue, the loot table, a stand-in local
// player that owns a doober manager and grants what it is told, a seeded random source and a
// log of the notes the doobers raise.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DooberManager.h"
#include "FloatEventInfo.h"
#include "LootFactory.h"
#include "LuckTracker.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "TutorialProgress.h"
#include "ViewTestSupport.h"
#include "ZOCurrencies.h"
#include "ZOPlayerServices.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "core/ConfigurationSet.h"
#include "deco/DecoGameInterface.h"
#include "model/ModelFixtures.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

namespace DooberTest {

// A local player that grants the flattened reward (or what a test puts in its place), levels up
// when told, and owns the doober manager under test.
class StubPlayer : public Vrn::ZOPlayerServices {
public:
    int flooredLevel() const override { return level; }
    Vrn::LuckTracker& luckTracker() override { return luck; }
    double randomStream(const std::string&, double low, double) override { return low; }
    int64_t lootCount(const std::string&) const override { return 0; }
    bool isLootNeeded(const std::string&) const override { return false; }
    std::unique_ptr<Vrn::RewardInfo> grantReward(const Vrn::Reward& reward, bool) override
    {
        ++grants;
        if (failGrant) return nullptr;
        std::unique_ptr<Vrn::RewardInfo> granted = reward.flatten(true);
        for (const auto& [id, count] : grantedLoot) granted->loot[id] = count;
        if (levelUpOnGrant) ++level;
        return granted;
    }
    bool grantPriceContents(const Vrn::Price&) override { return false; }
    Vrn::DooberManager* dooberManager() override { return &manager; }

    int level = 1;
    int grants = 0;
    bool failGrant = false;
    bool levelUpOnGrant = false;
    std::map<std::string, int64_t> grantedLoot;
    Vrn::LuckTracker luck;
    Vrn::DooberManager manager;
};

// The play-space game of the tests: no play area, no tooltips; it records the actions it runs.
struct DecoTestGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return nullptr; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    bool hasPlayArea() override { return false; }
};

// Notes the doobers raise, as "name" or "name:detail", in order.
class Notes : public Vrn::Lifetime {
public:
    Notes()
    {
        follow<Vrn::TutorialProgressNote>([](const auto& n) { return n.event + ":" + n.parameter; });
        follow<Vrn::DoobersDispatched>([](const auto&) { return std::string("dispatched"); });
        follow<Vrn::ZOFloatEventNote>([this](const auto& n) {
            floatEvents.push_back(n.info);
            return "float:" + std::to_string(n.info.type) + ":" + std::to_string(n.info.amount);
        });
    }
    ~Notes() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }

    template <class Note>
    void follow(std::function<std::string(const Note&)> describe)
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(Vrn::LifetimeCallback<void(const Note&)>(
            [describe](Notes& self, const Note& note) { self.names.push_back(describe(note)); }, *this));
    }

    int count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& entry : names) n += entry == name ? 1 : 0;
        return n;
    }

    std::vector<std::string> names;
    std::vector<Vrn::FloatEventInfo> floatEvents;
};

class DooberFixture : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Vrn::Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.clear();
        // 10 regular show as three doobers (1 + thresholds below 10); premium in shards of 5 and 1.
        set.setSection("CurrencyThreshold", Vrn::JsonArray(R"([{"amount": 1}, {"amount": 5}])").node());
        set.setSection("ShardThreshold", Vrn::JsonArray(R"([{"amount": 4, "valuePerShard": 1}, {"amount": 1000, "valuePerShard": 5}])").node());
        Vrn::ZOCurrencies::instance().init();
        Vrn::ZOPlayerServices::setLocal(&player);
        seed(7);
    }

    void TearDown() override
    {
        Vrn::setRandomSource({});
        Vrn::ZOPlayerServices::setLocal(nullptr);
        Vrn::ConfigurationSet::getInstance().clear();
        ViewTest::TearDown();
    }

    // A reproducible random source.
    void seed(uint32_t value)
    {
        auto engine = std::make_shared<std::mt19937>(value);
        Vrn::setRandomSource([engine] { return uint32_t((*engine)()); });
    }

    // The "LootItem" table.
    static void lootItems(const std::string& json)
    {
        Vrn::ConfigurationSet::getInstance().setSection("LootItem", Vrn::JsonArray(json).node());
        Vrn::LootFactory::instance().reload();
    }

    Vrn::DooberManager& manager() { return player.manager; }

    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    Vrn::TestSupport::LogCapture log;
    DecoTestGame game;
    StubPlayer player;
    Notes notes;
};

}  // namespace DooberTest
