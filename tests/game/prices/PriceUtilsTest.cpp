#include <map>
#include <string>

#include "CharacterActionPricing.h"
#include "GameLogicParameters.h"
#include "LootFactory.h"
#include "PriceFactory.h"
#include "NumberFormat.h"
#include "PriceLabel.h"
#include "PriceUtils.h"
#include "PricesFixture.h"
#include "RequirementsCache.h"
#include "TimedActivity.h"
#include "ValueMappingFactory.h"
#include "ZOPurchaseResult.h"

using namespace Vrn;

namespace {

// Character actions as the blocking-action cost sees them, by id.
class FakeActions : public CharacterActionPricing {
public:
    Quote quote(const std::string& actionId) override { return quotes.at(actionId); }
    std::map<std::string, Quote> quotes;
};

// "FastFinish": 0 at 0 s, 0.3 at 1 s, 2 at 60 s, 10 from an hour on. Loot: gem 10 premium, ore 3.
class PriceUtilsTest : public PricesTest::PricesFixture {
protected:
    void SetUp() override
    {
        PricesFixture::SetUp();
        section("Level", R"([{"regularPerPremium": 2.5, "goldPerPremium": 0.5}])");
        section("ValueMapping", R"([{"id": "FastFinish", "points": [0, 1, 60, 3600], "values": [0, 0.3, 2, 10]}])");
        section("LootItem", R"([{"lootId": "gem", "buyPriceId": "gemBuy"}, {"lootId": "ore", "buyPriceId": "oreBuy"},
                                {"lootId": "junk"}, {"lootId": "scrap", "buyPriceId": "coinsOnly"}])");
        section("Price", R"([{"priceId": "gemBuy", "currencyName": ["premium", "regular"], "currencyAmount": [10, 500]},
                             {"priceId": "oreBuy", "currencyName": ["premium"], "currencyAmount": [3]},
                             {"priceId": "coinsOnly", "currencyName": ["regular"], "currencyAmount": [100]},
                             {"priceId": "free"},
                             {"priceId": "rush", "currencyName": ["premium"], "currencyAmount": [3]},
                             {"priceId": "bounded", "lootId": ["gem", "ore"], "lootAmount": [1, 4],
                              "buyNowCostOverride": {"min": 2, "max": 40}}])");
        ValueMappingFactory::instance().reload();
        LootFactory::instance().reload();
        PriceFactory::load();
        catalogue(R"([{"amount": 100}])", R"([{"amount": 10}])");
        CharacterActionPricing::setInstance(&actions);
    }
    void TearDown() override
    {
        CharacterActionPricing::setInstance(nullptr);
        PricesFixture::TearDown();
    }

    FakeActions actions;
};

TEST_F(PriceUtilsTest, FastFinishCost)
{
    for (const auto& [seconds, cost] : std::map<float, int64_t>{{-5, 0}, {0, 0}, {1, 1}, {30, 2}, {60, 2}, {61, 3},
                                                               {3600, 10}, {1e6f, 10}}) {
        EXPECT_EQ(fastFinishCostForSeconds(seconds), cost) << seconds;
        const WalletPrice price = fastFinishPriceForSeconds(seconds);
        EXPECT_EQ(price.getAmount("premium"), cost);
        EXPECT_EQ(price.getAmount("regular"), 0);
    }
    EXPECT_EQ(makeWalletPrice(7, 2), WalletPrice("regular", 7) + WalletPrice("premium", 2));
}

TEST_F(PriceUtilsTest, WalletAndLootWorth)
{
    WalletPrice wallet = makeWalletPrice(6, 4);
    wallet.setAmount("gold", 3);
    EXPECT_EQ(walletPremiumEquivalent(wallet), 3 + 4 + 6);
    EXPECT_EQ(walletPremiumEquivalent(WalletPrice()), 0);

    EXPECT_EQ(lootBuyPrice("gem", 3), 30);  // the buy price's regular amount is ignored
    EXPECT_EQ(lootBuyPrice("ore", 0), 0);
    EXPECT_EQ(failure([] { lootBuyPrice("junk", 1); }), "Empty buyPriceId for Loot junk");
    EXPECT_EQ(failure([] { lootBuyPrice("scrap", 1); }), "Missing premium in buyPriceId coinsOnly for Loot scrap");
    EXPECT_EQ(failure([] { lootBuyPrice("stone", 1); }), "Config empty for id stone in LootItem");
}

TEST_F(PriceUtilsTest, BlockingActionCost)
{
    using Quote = CharacterActionPricing::Quote;
    GameLogicParameters::instance().instantFinishActionPriceScale = 1.5f;
    actions.quotes = {
        {"noOne", Quote{false, false, 0, 0, "rush", "free"}},            // 0 → the minimum of 1
        {"noOneSlow", Quote{false, false, 0, 61, "free", "rush"}},       // 3 × 1.5 = 4.5 → 4, + 3
        {"ready", Quote{true, false, 0, 60, "rush", "free"}},            // 2 × 1.5 = 3, + 3
        {"readyFree", Quote{true, false, 0, 0, "free", "rush"}},         // 0 → 1
        {"doingIt", Quote{true, true, 0.0f, 3600, "free", "rush"}},      // the time left: 0, no minimum
        {"doingItLong", Quote{true, true, 61.0f, 0, "rush", "free"}},    // 3 × 1.5 → 4, + 3
    };
    const std::map<std::string, int64_t> expected = {{"noOne", 1}, {"noOneSlow", 7}, {"ready", 6},
                                                     {"readyFree", 1}, {"doingIt", 0}, {"doingItLong", 7}};
    for (const auto& [id, cost] : expected) EXPECT_EQ(blockingActionPremiumCost(id), cost) << id;

    CharacterActionPricing::setInstance(nullptr);
    EXPECT_EQ(failure([] { blockingActionPremiumCost("ready"); }), "No character action pricing registered");
}

TEST_F(PriceUtilsTest, ShortfallCostWithinTheBuyNowBounds)
{
    using Quote = CharacterActionPricing::Quote;
    actions.quotes = {{"ready", Quote{true, false, 0, 60, "rush", "free"}}};  // 2 × 1.25 → 2, + 3

    ZOPurchaseResult result;
    result.price = *PriceFactory::instance().getConfig("bounded");
    EXPECT_EQ(premiumCostOfPurchaseResult(result), 2);  // nothing missing: the minimum
    result.price.setBuyNowCostOverride(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(premiumCostOfPurchaseResult(result), 0);

    result.walletResult.missing = makeWalletPrice(6, 1);  // 3 + 1
    result.missingLoot = {{"ore", 2}};                    // 6
    result.blockingActions = {"ready", "ready"};          // 5 each
    EXPECT_EQ(premiumCostOfPurchaseResult(result), 20);
    result.price.setBuyNowCostOverride(2, 15);
    EXPECT_EQ(premiumCostOfPurchaseResult(result), 15);
}

TEST_F(PriceUtilsTest, ScaleByRemainingTime)
{
    struct Case {
        int64_t amount;
        double remaining, total;
        int64_t minimum, scaled;
    };
    for (const Case& c : {Case{10, 25, 100, 1, 3}, Case{10, 1, 100, 1, 1}, Case{10, 15, 100, 0, 2},
                          Case{10, 5, 100, 0, 1}, Case{10, 100, 100, 1, 10}, Case{0, 50, 100, 1, 0},
                          Case{10, 50, 0, 1, 1}, Case{10, 50, 0, 4, 4}}) {
        SCOPED_TRACE(std::to_string(c.amount) + " at " + std::to_string(c.remaining) + "/" + std::to_string(c.total));
        WalletPrice price("premium", c.amount);
        price.setAmount("regular", 40);
        const WalletPrice scaled = scaleByRemainingTime(price, TimedActivity(c.total, c.remaining), c.minimum);
        EXPECT_EQ(scaled.getAmount("premium"), c.scaled);
        EXPECT_EQ(scaled.getAmount("gold"), 0);
    }
}

TEST_F(PriceUtilsTest, RequirementLinesFollowTheHoldingsAndARereadOfTheLoot)
{
    const Price* price = PriceFactory::instance().getConfig("bounded");  // gem 1, ore 4
    RequirementsCache cache(price);
    cache.refresh();
    ASSERT_EQ(cache.entries().size(), 2u);
    EXPECT_EQ(cache.entries()[1].needed, 4);
    EXPECT_EQ(cache.entries()[1].owned, 0);
    EXPECT_EQ(cache.getMissingPremiumCost().getAmount("premium"), 22);

    player.loot = {{"gem", 5}, {"ore", 1}};  // a gem to spare does not lower the ore's cost
    cache.refresh();
    EXPECT_EQ(cache.entries()[0].owned, 5);
    EXPECT_EQ(cache.getMissingPremiumCost().getAmount("premium"), 9);
    EXPECT_EQ(cache.getMissingPremiumCost().getAmount("regular"), 0);

    // The loot table read again: the lines name the new records.
    section("LootItem", R"([{"lootId": "gem", "buyPriceId": "gemBuy"}, {"lootId": "ore", "buyPriceId": "oreBuy"}])");
    LootFactory::instance().reload();
    EXPECT_EQ(cache.entries()[1].lootItem(), LootFactory::instance().getConfig("ore"));
    EXPECT_EQ(cache.entries()[1].lootItem()->lootId, "ore");

    ZOPlayerServices::setLocal(nullptr);
    cache.refresh();
    EXPECT_TRUE(cache.entries().empty());
    RequirementsCache none;
    none.refresh();
    EXPECT_TRUE(none.entries().empty());
    EXPECT_TRUE(none.getMissingPremiumCost().isZero());
}

TEST_F(PriceUtilsTest, PriceLabels)
{
    const PriceLabel free{WalletPrice()};
    EXPECT_EQ(free.icon(), "tvk_soft_currency_large.png");
    EXPECT_EQ(free.text(), "Free");
    EXPECT_EQ(free.currencyType(), "regular");

    WalletPrice premium = makeWalletPrice(20, 1500);
    const PriceLabel label(premium);
    EXPECT_EQ(label.icon(), "tvk_hard_currency_large.png");
    EXPECT_EQ(label.text(), "1,500");
    EXPECT_EQ(label.currencyType(), "premium");
    EXPECT_FALSE(label.isEventCurrency());
    EXPECT_EQ(label.price(), premium);

    section("ZOEventCurrency", R"([{"id": "tokens", "currencyIconLarge": "tl.png"}])");
    ZOCurrencies::instance().registerEventCurrency("tokens");
    const PriceLabel event(WalletPrice("event", 1234567));
    EXPECT_TRUE(event.isEventCurrency());
    EXPECT_EQ(event.icon(), "tl.png");
    EXPECT_EQ(event.text(), "1,234,567");

    for (const auto& [value, text] : std::map<int64_t, std::string>{
             {0, "0"}, {999, "999"}, {1000, "1,000"}, {-12345, "-12,345"},
             {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(formatWithThousandsSeparator(value), text);
}

}  // namespace
