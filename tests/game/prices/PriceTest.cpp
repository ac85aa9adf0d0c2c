#include <limits>
#include <map>
#include <string>

#include "LootFactory.h"
#include "Price.h"
#include "PriceFactory.h"
#include "PricesFixture.h"

using namespace Vrn;

namespace {

// Loot priced by "buyPriceId": gem 10 premium each, ore 3, wood 1.
class PriceTest : public PricesTest::PricesFixture {
protected:
    void SetUp() override
    {
        PricesFixture::SetUp();
        section("Level", R"([{"regularPerPremium": 2.5}])");
        section("LootItem", R"([{"lootId": "gem", "buyPriceId": "gemBuy"}, {"lootId": "ore", "buyPriceId": "oreBuy"},
                                {"lootId": "wood", "buyPriceId": "woodBuy"}, {"lootId": "junk"}])");
        section("Price", R"([{"priceId": "gemBuy", "currencyName": ["premium", "regular"], "currencyAmount": [10, 500]},
                             {"priceId": "oreBuy", "currencyName": ["premium"], "currencyAmount": [3]},
                             {"priceId": "woodBuy", "currencyName": ["premium"], "currencyAmount": [1]}])");
        LootFactory::instance().reload();
        PriceFactory::load();
    }

    static Price read(const std::string& json)
    {
        Price price;
        price.initFromJson(JsonMap(json));
        return price;
    }
};

TEST_F(PriceTest, ReadsCurrenciesLootAndRules)
{
    const Price price = read(R"({"priceId": "p", "currencyName": ["premium", 4, "regular", "premium"],
        "currencyAmount": [5, 20, 7], "lootId": ["gem", "ore"], "lootAmount": [2, 3], "lootInstantBuy1": 4,
        "buyNowCostOverride": {"min": 10}, "energy": 6, "canBypassWithPremium": false})");
    EXPECT_EQ(price.getPriceId(), "p");
    EXPECT_EQ(price.getCurrencyAmount("premium"), 12);
    EXPECT_EQ(price.getCurrencyAmount("regular"), 20);
    ASSERT_EQ(price.getLootItems().size(), 2u);
    EXPECT_EQ(price.amountOf("ore"), 3);
    EXPECT_EQ(price.getLootItems()[0].premiumCost, -1);
    EXPECT_EQ(price.getLootPremiumCost("ore"), 4);   // fixed by "lootInstantBuy1"
    EXPECT_EQ(price.getLootPremiumCost("gem"), 20);  // 2 × 10 from its buy price
    EXPECT_EQ(price.getLootInstantBuyCost(), -1);
    EXPECT_EQ(price.getBuyNowCostMin(), 10);
    EXPECT_EQ(price.getBuyNowCostMax(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(price.getEnergy(), 6);
    EXPECT_FALSE(price.canBypassWithPremium());
    EXPECT_EQ(price.lootCounts(), (std::map<std::string, int64_t>{{"gem", 2}, {"ore", 3}}));

    const Price open = read(R"({"buyNowCostOverride": 5})");
    EXPECT_EQ(open.getBuyNowCostMin(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(open.getBuyNowCostMax(), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(open.canBypassWithPremium());
    EXPECT_EQ(open.getPremiumEquivalent(true), 0);
}

TEST_F(PriceTest, BadRecordsAreFatal)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"priceId": "p", "currencyName": ["regular"], "currencyAmount": [1, 2]})",
         "Price 'p' has mismatching currency types and amounts"},
        {R"({"priceId": "p", "lootId": ["gem", "ore"], "lootAmount": [1]})",
         "Price 'p' has mismatching loot ids and amounts"},
        {R"({"priceId": "p", "lootId": ["gem", "ore", "gem"], "lootAmount": [1, 2, 3]})", "price has too many gem"},
        {R"({"priceId": "p", "currencyName": ["bananas"], "currencyAmount": [1]})",
         "Tried to set invalid currency type bananas!"},
    };
    for (const auto& entry : cases) {
        const std::string json = entry.first;
        EXPECT_EQ(failure([&] { read(json); }), entry.second) << json;
    }
}

TEST_F(PriceTest, PremiumEquivalent)
{
    const Price price = read(R"({"currencyName": ["regular", "premium"], "currencyAmount": [6, 4],
                                 "lootId": ["gem", "ore"], "lootAmount": [2, 3]})");
    EXPECT_EQ(price.getPremiumEquivalent(false), 29);      // 20 + 9
    EXPECT_EQ(price.getPremiumEquivalent(true), 29 + 3 + 4);  // 6 regular at 2.5 is 3
    EXPECT_EQ(price.getCurrencyPremiumCost("regular"), 3);
    EXPECT_EQ(price.getCurrencyPremiumCost("gold"), 0);

    const Price fixed = read(R"({"lootId": ["gem", "ore"], "lootAmount": [2, 3], "lootInstantBuyCost": 0})");
    EXPECT_EQ(fixed.getPremiumEquivalent(true), 0);
    EXPECT_EQ(fixed.getLootShortfallCost({{"gem", 2}, {"ore", 3}}), 0);

    // An item without a buy price fails only when its worth is needed.
    const Price junk = read(R"({"lootId": ["junk"], "lootAmount": [1]})");
    EXPECT_EQ(failure([&] { junk.getPremiumEquivalent(false); }), "Empty buyPriceId for Loot junk");
    EXPECT_EQ(read(R"({"lootId": ["junk"], "lootAmount": [1], "lootInstantBuy0": 2})").getPremiumEquivalent(false), 2);
}

TEST_F(PriceTest, AddingPrices)
{
    struct Case {
        const char* left;
        const char* right;
        const char* id;
    };
    for (const Case& c : {Case{"a", "b", "a:b"}, Case{"", "b", ":b"}, Case{"a", "", "a"}}) {
        Price left = read(std::string(R"({"priceId": ")") + c.left + "\"}");
        left += read(std::string(R"({"priceId": ")") + c.right + "\"}");
        EXPECT_EQ(left.getPriceId(), c.id);
    }

    Price a = read(R"({"currencyName": ["regular"], "currencyAmount": [5], "energy": 2, "lootId": ["gem", "ore"],
                       "lootAmount": [1, 2], "lootInstantBuyCost": 3, "buyNowCostOverride": {"max": 9},
                       "canBypassWithPremium": false})");
    const Price b = read(R"({"currencyName": ["regular", "gold"], "currencyAmount": [1, 2], "energy": 3,
                             "lootId": ["ore", "wood"], "lootAmount": [4, 5], "lootInstantBuy1": 7,
                             "lootInstantBuyCost": 1})");
    EXPECT_EQ(a.getLootPremiumCost("ore"), 6);  // cached before the sum
    a += b;
    EXPECT_EQ(a.getCurrencyAmount("regular"), 6);
    EXPECT_EQ(a.getCurrencyAmount("gold"), 2);
    EXPECT_EQ(a.getEnergy(), 5);
    EXPECT_EQ(a.lootCounts(), (std::map<std::string, int64_t>{{"gem", 1}, {"ore", 6}, {"wood", 5}}));
    EXPECT_EQ(a.getLootInstantBuyCost(), -1);
    EXPECT_EQ(a.getLootPremiumCost("ore"), 18);  // recomputed for 6
    EXPECT_EQ(a.getLootPremiumCost("wood"), 7);  // the other's fixed cost came along
    EXPECT_EQ(a.getPremiumEquivalent(false), 10 + 18 + 7);
    EXPECT_EQ(a.getBuyNowCostMax(), 9);
    EXPECT_FALSE(a.canBypassWithPremium());

    Price::LootPrice gem{"gem", 1};
    EXPECT_EQ(failure([&] { gem += Price::LootPrice{"ore", 1}; }),
              "Invalid operation += on mismatching Price::LootPrice.");
}

TEST_F(PriceTest, AddLootCanFixTheLootCost)
{
    Price price = read(R"({"lootId": ["gem"], "lootAmount": [2]})");
    price.addLoot("ore", 1, 4, true);  // fixes 20 for the gems, then adds 4
    EXPECT_EQ(price.getLootInstantBuyCost(), 24);
    price.addLoot("wood", 3, 9, false);
    price.addLoot("junk", 1, -1, true);
    EXPECT_EQ(price.getLootInstantBuyCost(), 24);
    EXPECT_EQ(price.getPremiumEquivalent(false), 24);
    EXPECT_EQ(price.getLootPremiumCost("wood"), 9);

    price.addLoot("gem", 1);
    EXPECT_EQ(failure([&] { price.lootCounts(); }), "Loot  has duplicate items");
}

TEST_F(PriceTest, LootShortfallCost)
{
    const Price price = read(R"({"lootId": ["gem", "ore"], "lootAmount": [2, 4]})");
    EXPECT_EQ(price.getLootShortfallCost({{"gem", 2}, {"ore", 4}}), price.getPremiumEquivalent(false));
    EXPECT_EQ(price.getLootShortfallCost({{"ore", 1}, {"stone", 9}}), 3);
    EXPECT_EQ(price.getLootShortfallCost({}), 0);
    // An entry of no items adds no unit worth rather than a division by zero.
    const Price empty = read(R"({"lootId": ["gem", "ore"], "lootAmount": [0, 4]})");
    EXPECT_EQ(empty.getLootShortfallCost({{"gem", 1}, {"ore", 2}}), 6);

    // Half of 4 items worth 10, scaled to a fixed loot cost of 7: ceiling(5 ÷ 10 × 7).
    const Price fixed = read(R"({"lootId": ["ore"], "lootAmount": [4], "lootInstantBuy0": 10, "lootInstantBuyCost": 7})");
    EXPECT_EQ(fixed.getLootShortfallCost({{"ore", 2}}), 4);
}

TEST_F(PriceTest, LootLookups)
{
    const Price price = read(R"({"lootId": ["gem", "ore"], "lootAmount": [2, 4]})");
    EXPECT_EQ(price.getLootItem(1)->lootId, "ore");
    for (int32_t index : {-1, 2})
        EXPECT_EQ(failure([&] { price.getLootItem(index); }), "invalid lootindex") << index;
    EXPECT_EQ(price.amountOf("stone"), 0);
    EXPECT_EQ(price.getLootPremiumCost("stone"), 0);
}

TEST_F(PriceTest, TableRecordsByPriceId)
{
    const Price* gemBuy = PriceFactory::instance().getConfig("gemBuy");
    EXPECT_EQ(gemBuy->getPriceId(), "gemBuy");
    EXPECT_EQ(gemBuy->getCurrencyAmount("regular"), 500);
    EXPECT_EQ(failure([] { PriceFactory::instance().getConfig("nope"); }), "Config empty for id nope in Price");
}

}  // namespace
