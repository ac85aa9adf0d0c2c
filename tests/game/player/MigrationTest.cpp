#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "LootFactory.h"
#include "Migration/Manager.h"
#include "Migration/Material.h"
#include "Migration/ViewController.h"
#include "Price.h"
#include "RewardInfo.h"
#include "Torvik.pb.h"
#include "StubPlayerServices.h"
#include "ZOPlayerServices.h"
#include "common/Scene/AsyncUtils.h"
#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"
#include "2d/Node.h"
#include "view/ViewControllerManager.h"

using namespace Vrn;
using Migration::Result;
namespace KM = KestrinMessages;

namespace {

// Holdings in a wallet map and a loot map; records what is paid and granted.
class HoldingPlayer : public playertest::StubPlayerServices {
public:
    int64_t lootCount(const std::string& id) const override { return inventoryCount("Loot", id); }

    int64_t walletAmount(const std::string& type) const override
    {
        const auto it = wallet.find(type);
        return it == wallet.end() ? 0 : it->second;
    }
    int64_t inventoryCount(const std::string& category, const std::string& id) const override
    {
        const auto it = loot.find(id);
        return category == "Loot" && it != loot.end() ? it->second : 0;
    }
    bool canAfford(const Price& price) override
    {
        for (const auto& [type, _] : wallet)
            if (price.getCurrencyAmount(type) > walletAmount(type)) return false;
        for (const auto& [id, amount] : price.lootCounts())
            if (amount > inventoryCount("Loot", id)) return false;
        return true;
    }
    void payPrice(const Price& price, const std::string& trackingName) override
    {
        for (auto& [type, amount] : wallet) amount -= price.getCurrencyAmount(type);
        for (const auto& [id, amount] : price.lootCounts()) loot[id] -= amount;
        purchases.push_back(trackingName);
    }
    void grantRewardInfo(const RewardInfo& reward, bool notify) override
    {
        for (const std::string& type : Wallet::getCurrencyTypes().names()) wallet[type] += reward.currencies.getAmount(type);
        for (const auto& [id, amount] : reward.loot) loot[id] += amount;
        EXPECT_TRUE(notify);
    }
    Migration::Manager* migrationManager() override { return &manager; }

    std::map<std::string, int64_t> wallet;
    std::map<std::string, int64_t> loot;
    std::vector<std::string> purchases;
    Migration::Manager manager;
};

class MigrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        player.wallet = {{"regular", 0}, {"premium", 0}, {"event", 0}};
        ZOPlayerServices::setLocal(&player);
        set.clear();
        set.setSection("LootItem", JsonArray(R"([{"lootId": "ore"}, {"lootId": "gem"}, {"lootId": "dust"}])").node());
        LootFactory::instance().reload();
        saved = engineServices().saveGame;
        engineServices().saveGame = [this](bool, std::function<void(bool)> completion) {
            ++saves;
            if (!acceptSave) return false;
            completion(true);
            return true;
        };
        ViewControllerManager::getInstance().reset();
    }
    void TearDown() override
    {
        engineServices().saveGame = saved;
        ZOPlayerServices::setLocal(nullptr);
        ViewControllerManager::getInstance().reset();
        set.clear();
        Migration::Material::Factory::instance().reload();
        LootFactory::instance().reload();
    }

    void converters(const char* json)
    {
        set.setSection("ConverterGroup", JsonArray(json).node());
        Migration::Material::Factory::instance().reload();
    }
    // The modal of the running converter, pushed or waiting to be.
    Migration::ViewController* modal()
    {
        auto& vcm = ViewControllerManager::getInstance();
        if (auto* shown = vcm.getViewControllerOfType<Migration::ViewController>()) return shown;
        return nullptr;
    }
    std::vector<std::pair<std::string, int>> run(bool confirm = true)
    {
        std::vector<std::pair<std::string, int>> out;
        bool called = false;
        player.manager.execute([&](const std::vector<Migration::Manager::HistoryRecord>& records) {
            called = true;
            for (const auto& r : records) out.emplace_back(r.converterId, int(r.result));
        });
        while (confirm && !called) {
            Migration::ViewController* shown = modal();
            if (!shown) break;
            shown->confirm();
            ViewControllerManager::getInstance().reset();
        }
        EXPECT_TRUE(called);
        return out;
    }
    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    using Records = std::vector<std::pair<std::string, int>>;
    TestSupport::LogCapture log;
    ConfigurationSet& set = ConfigurationSet::getInstance();
    HoldingPlayer player;
    std::function<bool(bool, std::function<void(bool)>)> saved;
    bool acceptSave = true;
    int saves = 0;
};

TEST(AsyncChainTest, StepsRunInOrderOneAtATimeAndLaterDoneStartsTheNext)
{
    std::vector<std::string> trace;
    AsyncChain::Done held;
    scene_ptr<AsyncChain> chain = AsyncChain::create();
    chain->add([&](AsyncChain::Done done) {
        trace.push_back("a");
        done();
    });
    chain->add([&](AsyncChain::Done done) {
        trace.push_back("b");
        held = done;
    });
    chain->add([&](AsyncChain::Done done) {
        trace.push_back("c");
        done();
    });
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(chain->pendingSteps(), 2u);
    held();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(chain->pendingSteps(), 0u);
    // A dry chain starts the next step it is given.
    chain->add([&](AsyncChain::Done done) {
        trace.push_back("d");
        done();
    });
    EXPECT_EQ(trace.back(), "d");
}

TEST_F(MigrationTest, EmptyTableCallsBackBeforeExecuteReturnsAndSavesNothing)
{
    converters("[]");
    bool called = false;
    player.manager.execute([&](const auto& records) {
        called = true;
        EXPECT_TRUE(records.empty());
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(saves, 0);
}

TEST_F(MigrationTest, OneConverterExchangesShowsItsModalRecordsHistoryAndSavesOnce)
{
    converters(R"([{"id": "b_gems", "fromMaterial": ["ore", "regular"], "toMaterial": ["gem", "premium"],
                    "conversionRatio": [0.5, 2.5]},
                   {"id": "a_none", "fromMaterial": ["dust"], "toMaterial": ["gem"], "conversionRatio": [1]}])");
    player.loot = {{"ore", 7}};
    player.wallet["regular"] = 10;

    bool called = false;
    player.manager.execute([&](const auto&) { called = true; });
    EXPECT_FALSE(called);  // the modal waits for the player
    Migration::ViewController* shown = modal();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), "MaterialMigrationViewController");
    ASSERT_EQ(shown->items().size(), 4u);
    EXPECT_EQ(shown->numberOfCells(nullptr), 2);
    EXPECT_EQ(shown->items()[0].materialId, "ore");
    EXPECT_EQ(shown->items()[1].amount, 4);  // 7 * 0.5 rounded up
    EXPECT_EQ(shown->items()[3].amount, 25);
    // The exchange happened before the modal.
    EXPECT_EQ(player.loot["ore"], 0);
    EXPECT_EQ(player.loot["gem"], 4);
    EXPECT_EQ(player.wallet["regular"], 0);
    EXPECT_EQ(player.wallet["premium"], 25);
    EXPECT_EQ(player.purchases, (std::vector<std::string>{"b_gems", "b_gems"}));
    EXPECT_EQ(saves, 0);

    shown->confirm();
    EXPECT_TRUE(called);
    EXPECT_EQ(saves, 1);
    KM::MigrationManager message;
    player.manager.saveValues(message);
    ASSERT_EQ(message.history_size(), 2);
    EXPECT_EQ(message.history(0).migration_id(), "a_none");  // ascending id order
    EXPECT_EQ(message.history(0).result(), 1);
    EXPECT_EQ(message.history(1).result(), 2);

    // Runs only once (by default), also after NothingToConvert; the history grows every run.
    player.loot["ore"] = 5;
    EXPECT_EQ(run(), (Records{{"a_none", 103}, {"b_gems", 103}}));
    EXPECT_EQ(player.loot["ore"], 5);
    EXPECT_EQ(player.manager.history().size(), 4u);
}

TEST_F(MigrationTest, GateChecksPredicateAndRepeatableConvertersRunEveryTime)
{
    converters(R"([{"id": "never", "predicate": "1 > 2", "fromMaterial": ["ore"], "toMaterial": ["gem"],
                    "conversionRatio": [1]},
                   {"id": "repeat", "runsOnlyOnce": false, "fromMaterial": ["ore"], "toMaterial": ["gem"],
                    "conversionRatio": [3]}])");
    player.loot = {{"ore", 2}};
    EXPECT_EQ(run(), (Records{{"never", 102}, {"repeat", 2}}));
    EXPECT_EQ(player.loot["gem"], 6);
    EXPECT_EQ(run(), (Records{{"never", 102}, {"repeat", 1}}));  // nothing held the second time
    player.loot["ore"] = 1;
    EXPECT_EQ(run(), (Records{{"never", 102}, {"repeat", 2}}));
    EXPECT_EQ(saves, 2);

    // Loaded history counts: a record below 4 blocks, 102 and 103 do not.
    Migration::Manager loaded;
    KM::MigrationManager message;
    player.manager.saveValues(message);
    loaded.loadValues(message);
    EXPECT_EQ(loaded.history().size(), 6u);
    EXPECT_EQ(loaded.history()[0].result, Result::PredicateFailed);
}

TEST_F(MigrationTest, ConvertedAmountsGoThroughThirtyTwoBitFloatsAndRoundUp)
{
    struct Case {
        int64_t held;
        float ratio;
        int64_t given;
    };
    for (const Case& c : {Case{7, 0.5f, 4}, Case{10, 2.5f, 25}, Case{3, 0.1f, 1}, Case{1, 0.001f, 1},
                          Case{5, 0.0f, 0}, Case{16777217, 1.0f, 16777216}})
        EXPECT_EQ(Migration::Material::convertedAmount(c.held, c.ratio), c.given) << c.held << " * " << c.ratio;
}

TEST_F(MigrationTest, SameFromTwiceTakesEverythingOnceAndZeroRatioStillTakes)
{
    converters(R"([{"id": "twice", "fromMaterial": ["ore", "ore", "dust"], "toMaterial": ["gem", "regular", "gem"],
                    "conversionRatio": [1, 1, 0]}])");
    player.loot = {{"ore", 3}, {"dust", 4}};
    EXPECT_EQ(run(), (Records{{"twice", 2}}));
    EXPECT_EQ(player.loot["gem"], 3);
    EXPECT_EQ(player.wallet["regular"], 0);
    EXPECT_EQ(player.loot["dust"], 0);
}

TEST_F(MigrationTest, BadConfigurationIsFatalWhenTheConverterIsFetched)
{
    converters(R"([{"id": "short", "fromMaterial": ["ore", "gem"], "toMaterial": ["gem"], "conversionRatio": [1, 1]},
                   {"id": "badfrom", "fromMaterial": ["mithril"], "toMaterial": ["gem"], "conversionRatio": [1]},
                   {"id": "badto", "fromMaterial": ["ore"], "toMaterial": ["mithril"], "conversionRatio": [1]}])");
    player.loot = {{"ore", 1}};
    auto& factory = Migration::Material::Factory::instance();
    EXPECT_NE(failure([&] { factory.getConfig("short"); })
                  .find("Expected 'fromMaterial', 'toMaterial', and 'conversionRatio' to have the same size."),
              std::string::npos);
    EXPECT_NE(failure([&] { factory.getConfig("badfrom")->execute([](Result) {}); })
                  .find("Failed to add price item. [id=mithril]"),
              std::string::npos);
    EXPECT_NE(failure([&] { factory.getConfig("badto")->execute([](Result) {}); })
                  .find("Failed to add reward item. [id=mithril]"),
              std::string::npos);
}

TEST_F(MigrationTest, RefusedSaveKeepsTheExchangeAndStartUpGoesOn)
{
    converters(R"([{"id": "c", "fromMaterial": ["ore"], "toMaterial": ["gem"], "conversionRatio": [1]}])");
    player.loot = {{"ore", 2}};
    acceptSave = false;
    EXPECT_EQ(run(), (Records{{"c", 2}}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(player.loot["gem"], 2);
    EXPECT_EQ(player.manager.history().size(), 1u);
}

}  // namespace
