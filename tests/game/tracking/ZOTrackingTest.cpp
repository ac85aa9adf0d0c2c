// Game analytics events: the player's context, gains and spends as custom fields with their
// live-event follow-ups, the price's currency or loot, and events without a local player.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Price.h"
#include "RewardInfo.h"
#include "ZOPlayerServices.h"
#include "ZOTracking.h"
#include "biz/BizIntEventTracker.h"
#include "common/CLog.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "model/Wallet.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class TrackingPlayer : public ZOPlayerServices {
public:
    int flooredLevel() const override { return 1; }
    LuckTracker& luckTracker() override { std::abort(); }
    double randomStream(const std::string&, double low, double) override { return low; }
    int64_t lootCount(const std::string&) const override { return 0; }
    bool isLootNeeded(const std::string&) const override { return false; }
    std::unique_ptr<RewardInfo> grantReward(const Reward&, bool) override { return nullptr; }
    bool grantPriceContents(const Price&) override { return false; }
    const Wallet* wallet() const override { return &m_wallet; }

    Wallet m_wallet;
};

WalletPrice price(const std::string& type, int64_t amount)
{
    WalletPrice p;
    p.setAmount(type, amount);
    return p;
}

class ZOTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Wallet::getCurrencyTypes().setTypes({{"regular", 1}, {"premium", 2}, {"event", 7}});
        auto& tracker = BizIntEventTracker::instance();
        tracker.reset();
        tracker.registerWithFoundation();
        auto& config = ConfigurationSet::getInstance();
        config.clear();
        config.addJson(JsonMap(R"({"AnalyticsEvent": [{"type": "__default__", "endpoints": ["all"]}]})"));
        tracker.configReady();
        m_playerOwner = std::make_unique<TrackingPlayer>();  // its wallet knows the types
        ZOPlayerServices::setLocal(m_playerOwner.get());
    }
    void TearDown() override
    {
        ZOPlayerServices::setLocal(nullptr);
        Tracking::setTracker(nullptr);
        BizIntEventTracker::instance().reset();
        ConfigurationSet::getInstance().clear();
    }
    // The events the tracker routed, in order.
    static std::vector<JsonMap> sent()
    {
        const auto* queue = BizIntEventTracker::instance().endpointQueue("all");
        return queue ? std::vector<JsonMap>(queue->ring.begin(), queue->ring.end()) : std::vector<JsonMap>();
    }
    static ZOTracking& tracking() { return ZOTracking::instance(); }

    std::unique_ptr<TrackingPlayer> m_playerOwner;
    Wallet& wallet() { return m_playerOwner->m_wallet; }
    TestSupport::LogCapture m_log;
};

TEST_F(ZOTrackingTest, EventCarriesBalancesAndEveryNameAndTaxonomyKey)
{
    wallet().earn(price("premium", 12));
    wallet().earn(price("regular", 340));
    ZOTrackingInfo info;
    info.m_name = "tapShopOpen";
    info.m_object = "shop";
    info.m_taxonomy = {Tracking::Kingdom::tap, "", "", "", "", ""};
    info.m_names[0] = "tab";
    info.m_names[5] = "gems";
    tracking().trackEvent(info);

    const auto events = sent();
    ASSERT_EQ(events.size(), 1u);
    const JsonMap& e = events[0];
    EXPECT_EQ(e.getString("event_type"), "tapShopOpen");
    EXPECT_EQ(e.getString("object"), "shop");
    EXPECT_EQ(e.getType("q"), JsonValueType::Null);
    EXPECT_EQ(e.getInt64Or("hc_balance", -1), 12);
    EXPECT_EQ(e.getInt64Or("sc_balance", -1), 340);
    EXPECT_EQ(e.getInt64Or("ec_balance", -1), 0);
    EXPECT_EQ(e.getType("district"), JsonValueType::String);
    EXPECT_EQ(e.getType("currency_type"), JsonValueType::Null);
    EXPECT_EQ(e.getString("kingdom"), "tap");
    for (const char* key : {"phylum", "class", "order", "family", "genus"})
        EXPECT_EQ(e.getType(key), JsonValueType::String) << key;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(e.getType("name_" + std::to_string(i)), JsonValueType::String);
        EXPECT_EQ(e.getType("custom_" + std::to_string(i)), JsonValueType::String);
    }
    EXPECT_EQ(e.getString("name_1"), "tab");
    EXPECT_EQ(e.getString("custom_1"), "gems");
    EXPECT_EQ(info.m_names[7], "");  // the caller's names are not touched
}

TEST_F(ZOTrackingTest, GainsAreNegativeSpendingWithAStoreFollowUpForEventCurrency)
{
    struct Case {
        WalletPrice gained;
        std::vector<std::string> custom345;
        bool followUp;
    };
    WalletPrice both = price("regular", 5);
    both.setAmount("event", 10);
    const Case cases[] = {
        {price("regular", 5), {"-5", "0", "0"}, false},
        {price("event", 10), {"0", "0", "-10"}, true},
        {both, {"-5", "0", "-10"}, true},
    };
    for (const Case& c : cases) {
        BizIntEventTracker::instance().reset();
        ConfigurationSet::getInstance().clear();
        ConfigurationSet::getInstance().addJson(
            JsonMap(R"({"AnalyticsEvent": [{"type": "__default__", "endpoints": ["all"]}]})"));
        BizIntEventTracker::instance().configReady();

        ZOTrackingInfo info;
        info.m_name = "rentCollected";
        info.m_object = "bakery";
        info.m_gained = &c.gained;
        tracking().trackEvent(info);
        const auto events = sent();
        ASSERT_EQ(events.size(), c.followUp ? 2u : 1u);
        const JsonMap& parent = events.back();
        EXPECT_EQ(parent.getString("event_type"), "rentCollected");
        EXPECT_EQ(parent.getString("custom_3"), c.custom345[0]);
        EXPECT_EQ(parent.getString("custom_4"), c.custom345[1]);
        EXPECT_EQ(parent.getString("custom_5"), c.custom345[2]);
        if (!c.followUp) continue;
        const JsonMap& store = events.front();
        EXPECT_EQ(store.getString("event_type"), "storeItem");
        EXPECT_EQ(store.getString("kingdom"), "storage");
        EXPECT_EQ(store.getString("object"), "event");
        EXPECT_EQ(store.getIntOr("q", -1), 10);
        EXPECT_EQ(store.getString("family"), "bakery");
        EXPECT_EQ(store.getString("genus"), "rentCollected");
        EXPECT_EQ(store.getType("hc_balance"), JsonValueType::Integer);  // enriched like any other
    }
}

TEST_F(ZOTrackingTest, SpendGoesToThePurchaseEventWithoutStandardFields)
{
    Wallet::spendResult spend;
    spend.success = true;
    spend.fromEarned = price("event", 4);
    spend.fromBought = price("event", 2);
    spend.fromClient = price("event", 1);
    spend.worthSpent = price("event", 250);
    ZOTrackingInfo info;
    info.m_name = "buyShopPackage";
    info.m_object = "pack";
    info.m_spend = &spend;
    tracking().trackEvent(info);

    const auto events = sent();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].getString("event_type"), "spendItem");
    EXPECT_EQ(events[0].getString("kingdom"), "");
    EXPECT_EQ(events[0].getIntOr("q", -1), 7);
    const JsonMap& purchase = events[1];
    EXPECT_EQ(purchase.getString("custom_5"), "7");
    EXPECT_EQ(purchase.getString("custom_3"), "0");
    EXPECT_EQ(purchase.getType("hc_balance"), JsonValueType::Null);
    EXPECT_EQ(purchase.getType("district"), JsonValueType::Null);
    EXPECT_EQ(purchase.getIntOr("currency_type", -2), 7);  // the purchase event's own
    EXPECT_EQ(purchase.getInt64Or("bought", -1), 3);
    EXPECT_EQ(purchase.getInt64Or("earned", -1), 4);
    EXPECT_DOUBLE_EQ(purchase.getDoubleOr("bought_usd", 0), 2.5);
}

TEST_F(ZOTrackingTest, PriceSetsCurrencyTypeAndWritesBackIntoTheRecord)
{
    auto premium = std::make_shared<Price>();
    premium->getWalletPrice().setAmount("premium", 30);
    const WalletPrice gained = price("regular", 5);
    ZOTrackingInfo info;
    info.m_name = "buySkin";
    info.m_price = premium;
    info.m_gained = &gained;
    info.m_quantity = 2;
    tracking().trackEvent(info);
    JsonMap e = sent().back();
    EXPECT_EQ(e.getIntOr("currency_type", -1), 2);
    EXPECT_EQ(e.getString("custom_3"), "-5");  // from the gains
    EXPECT_EQ(e.getString("custom_4"), "30");  // the price's slot
    EXPECT_EQ(e.getIntOr("q", -1), 30);
    EXPECT_EQ(info.m_quantity, 30);

    auto loot = std::make_shared<Price>();
    loot->addLoot("b", 1);
    loot->addLoot("a", 2);
    ZOTrackingInfo lootInfo;
    lootInfo.m_name = "craftItemStart";
    lootInfo.m_price = loot;
    tracking().trackEvent(lootInfo);
    e = sent().back();
    EXPECT_EQ(e.getIntOr("currency_type", -1), 3);
    EXPECT_EQ(e.getString("order"), "a:b");
    EXPECT_EQ(e.getString("family"), "2:1");
    EXPECT_EQ(lootInfo.m_taxonomy[3], "a:b");
    EXPECT_EQ(lootInfo.m_taxonomy[4], "2:1");
}

TEST_F(ZOTrackingTest, WithoutAPlayerTheEventIsPrefixedAndCountedAsAContentError)
{
    ZOPlayerServices::setLocal(nullptr);
    const auto reported = [] {
        int count = 0;
        for (const auto& [entry, n] : CLog::registry())
            if (entry.format == "Player does not exist while trying to track event = '%s'") count += n;
        return count;
    };
    const int before = reported();
    const WalletPrice gained = price("event", 3);
    ZOTrackingInfo info;
    info.m_name = "buildDeco";
    info.m_object = "fountain";
    info.m_quantity = 4;
    info.m_gained = &gained;
    info.m_taxonomy = {"decos", "p", "", "", "", ""};
    info.m_names[5] = "ignored";
    tracking().trackEvent(info);

    EXPECT_EQ(reported(), before + 1);
    const auto events = sent();
    ASSERT_EQ(events.size(), 1u);  // no follow-up
    const JsonMap& e = events[0];
    EXPECT_EQ(e.getString("event_type"), "NoPlayer_buildDeco");
    EXPECT_EQ(e.getString("object"), "fountain");
    EXPECT_EQ(e.getIntOr("q", -1), 4);
    EXPECT_EQ(e.getString("kingdom"), "decos");
    EXPECT_EQ(e.getString("custom_1"), "");
    EXPECT_EQ(e.getString("custom_5"), "");
    EXPECT_EQ(e.getType("hc_balance"), JsonValueType::Null);
}

}  // namespace
