#include <map>
#include <string>

#include "PricesFixture.h"
#include "ZOCurrencies.h"
#include "model/WalletPrice.h"
#include "view/Sprite.h"

using namespace Vrn;
using PricesTest::ContentErrors;

namespace {

const char* const kThresholds = R"([{"amount": 1000}, "skipped", {"amount": 100}, {"amount": 10000}])";
const char* const kShards = R"([{"amount": 10, "valuePerShard": 1}, {"amount": 100, "valuePerShard": 5},
                                {"amount": 1000, "valuePerShard": 25}])";

class ZOCurrenciesTest : public PricesTest::PricesFixture {};

// A sprite that records the image it is asked to load.
class IconSprite : public Sprite {
public:
    void loadImage(const std::string& name, ImageCallback, int, Asset::SizingStyle) override { loaded = name; }
    std::string loaded;
};

WalletPrice wallet(std::initializer_list<std::pair<const char*, int64_t>> amounts)
{
    WalletPrice price;
    for (const auto& [type, amount] : amounts) price.setAmount(type, amount);
    return price;
}

TEST_F(ZOCurrenciesTest, BuiltInNamesIconsAndTooltips)
{
    ZOCurrencies& zoc = catalogue(kThresholds, kShards);

    EXPECT_EQ(zoc.getName("regular", false), "CURRENCYNAME_regular");
    EXPECT_EQ(zoc.getName("gold", true), "CURRENCYNAME_gold_PLURAL");
    EXPECT_EQ(zoc.getName("xpRegular", false), "XPNNAME_xpRegular");
    EXPECT_EQ(zoc.getName("xpRegular", true), "XPNNAME_xpRegular_PLURAL");

    EXPECT_EQ(zoc.getIconSmall("premium"), "tvk_hard_currency_small.png");
    EXPECT_EQ(zoc.getIconMedium("regular"), "tvk_soft_currency_med.png");
    EXPECT_EQ(zoc.getIconExtraLarge("xpRegular"), "tvk_xp_extralarge.png");
    EXPECT_EQ(zoc.getTooltip("premium"), "tvk_hard_currency_large.png");
    for (const char* voucher : {"bronze", "silver", "gold"}) {
        SCOPED_TRACE(voucher);
        EXPECT_EQ(zoc.getIconMedium(voucher), zoc.getIcon(voucher));
        EXPECT_EQ(failure([&] { zoc.getIconExtraLarge(voucher); }),
                  std::string("Trying to get icon for invalid currency type ") + voucher);
    }
    EXPECT_EQ(zoc.getNoSourcesReason("premium"), "");

    EXPECT_EQ(failure([&] { zoc.getTooltip("xpRegular"); }),
              "Trying to get tooltip for invalid currency types xpRegular");
    EXPECT_EQ(failure([&] { zoc.getName("charge", false); }), "Trying to use the name of unknown currency charge!");
    EXPECT_EQ(failure([&] { zoc.getIcon("event"); }), "Trying to get icon for invalid currency type event");
}

TEST_F(ZOCurrenciesTest, DooberIconsOverrideAndTablesAreTaken)
{
    section("DooberIconConfig", R"({
        "a": {"id": "regular", "small": "s.png", "large": "l.png", "name": "COINS", "namePlural": "COINS_MANY"},
        "b": {"id": "crate", "medium": "crate_m.png"},
        "c": 7})");
    ZOCurrencies& zoc = catalogue(kThresholds, kShards);

    EXPECT_EQ(zoc.getIconSmall("regular"), "s.png");
    EXPECT_EQ(zoc.getIconMedium("regular"), "");  // absent keys write empty names
    EXPECT_EQ(zoc.getIcon("regular"), "l.png");
    EXPECT_EQ(zoc.getIconExtraLarge("regular"), "tvk_soft_currency_extralarge.png");
    EXPECT_EQ(zoc.getName("regular", false), "COINS");
    EXPECT_EQ(zoc.getName("regular", true), "COINS_MANY");
    EXPECT_EQ(zoc.getIconMedium("crate"), "crate_m.png");
    EXPECT_EQ(zoc.getName("crate", false), "");

    // Taken from the set: a second read of any of them is the set's failure.
    for (const char* name : {"CurrencyThreshold", "ShardThreshold"})
        EXPECT_EQ(failure([&] { set.getArray(name); }), std::string("Config array ") + name + " was already dropped");
    EXPECT_EQ(failure([&] { set.getMap("DooberIconConfig"); }), "Config map DooberIconConfig was already dropped");

    // A second load (of a fresh set) starts from the built-in entries again.
    set.clear();
    ZOCurrencies& again = catalogue(kThresholds, kShards);
    EXPECT_EQ(again.getIconSmall("regular"), "tvk_soft_currency_small.png");
    EXPECT_EQ(failure([&] { again.getIconSmall("crate"); }), "Trying to get icon for invalid currency type crate");
}

TEST_F(ZOCurrenciesTest, ThresholdTablesAreRequired)
{
    section("ShardThreshold", kShards);
    EXPECT_EQ(failure([] { ZOCurrencies::instance().init(); }), "Array not found for key CurrencyThreshold");
    set.clear();
    section("CurrencyThreshold", kThresholds);
    EXPECT_EQ(failure([] { ZOCurrencies::instance().init(); }), "Array not found for key ShardThreshold");
}

TEST_F(ZOCurrenciesTest, PremiumEquivalentFollowsThePlayersLevel)
{
    section("Level", R"([{"regularPerPremium": 2.5, "goldPerPremium": 0.5}, {"regularPerPremium": 10},
                         {"bronzePerPremium": 3, "silverPerPremium": 4}])");
    enterEvent(R"({"eventId": "ev", "currencyId": "tokens", "eventXpId": "stars", "eventLevelSetId": "ls"})",
               R"([{"levelSetId": "ls", "level": 1, "eventCurrencyPerPremium": 4}])");
    player.eventLevel = 1.5;
    struct Case {
        int level;
        const char* type;
        int64_t amount;
        int64_t premium;
    };
    for (const Case& c : {Case{1, "regular", 6, 3}, Case{1, "gold", 3, 6}, Case{1, "bronze", 7, 7},
                          Case{2, "regular", 6, 1}, Case{2, "regular", 20, 2}, Case{3, "bronze", 7, 3},
                          Case{3, "silver", 8, 2}, Case{0, "regular", 6, 6}, Case{4, "regular", 6, 6},
                          Case{-2, "regular", 6, 6}, Case{1, "premium", 7, 7}, Case{1, "event", 10, 3},
                          Case{1, "regular", 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.type + " " + std::to_string(c.amount));
        player.level = c.level;
        EXPECT_EQ(ZOCurrencies::premiumEquivalent(c.type, c.amount), c.premium);
    }
    EXPECT_EQ(failure([] { ZOCurrencies::premiumEquivalent("xpRegular", 5); }),
              "Tried to get premium cost for unknown currency xpRegular");

    ZOPlayerServices::setLocal(nullptr);
    EXPECT_EQ(failure([] { ZOCurrencies::premiumEquivalent("regular", 5); }), "no local player");
    EXPECT_EQ(ZOCurrencies::premiumEquivalent("premium", 5), 5);
}

TEST_F(ZOCurrenciesTest, RatesThatCannotDivideCountAsOne)
{
    section("Level", R"([{"regularPerPremium": 0, "goldPerPremium": -2}])");
    enterEvent(R"({"eventId": "ev", "currencyId": "tokens", "eventXpId": "stars", "eventLevelSetId": "ls"})",
               R"([{"levelSetId": "ls", "level": 1, "eventCurrencyPerPremium": 0}])");
    player.eventLevel = 1.0;
    const ContentErrors errors;
    EXPECT_EQ(ZOCurrencies::premiumEquivalent("regular", 6), 6);
    EXPECT_EQ(ZOCurrencies::premiumEquivalent("gold", 6), 6);
    EXPECT_EQ(ZOCurrencies::premiumEquivalent("event", 6), 6);
    EXPECT_EQ(errors.count("Level %d has %s %f; counted as 1"), 2);
    EXPECT_EQ(errors.count("Event currency rate %f; counted as 1"), 1);
}

TEST_F(ZOCurrenciesTest, RegularEquivalent)
{
    section("Level", R"([{"regularPerPremium": 2.5, "goldPerPremium": 0.5}])");
    EXPECT_EQ(ZOCurrencies::regularEquivalent("regular", 7), 7);
    EXPECT_EQ(ZOCurrencies::regularEquivalent("premium", 3), 8);  // 7.5 up
    EXPECT_EQ(ZOCurrencies::regularEquivalent("gold", 3), 15);    // 6 premium
}

TEST_F(ZOCurrenciesTest, DooberCountsAndShardSplits)
{
    ZOCurrencies& zoc = catalogue(kThresholds, kShards);
    EXPECT_EQ(zoc.currencyThresholds(), (std::vector<int64_t>{10000, 1000, 100}));
    for (const auto& [amount, count] : std::map<int64_t, int64_t>{{0, 1}, {100, 1}, {101, 2}, {1000, 2}, {1001, 3},
                                                                  {10001, 4}})
        EXPECT_EQ(zoc.dooberCount("regular", amount), count) << amount;
    EXPECT_EQ(zoc.dooberCount("premium", 5), 5);

    using Split = std::map<int32_t, int32_t>;
    EXPECT_EQ(zoc.splitIntoShards("premium", 137), (Split{{25, 5}, {5, 2}, {1, 2}}));
    EXPECT_EQ(zoc.splitIntoShards("premium", 5000), (Split{{25, 200}}));  // above every threshold
    EXPECT_EQ(zoc.splitIntoShards("premium", 7), (Split{{1, 7}}));
    EXPECT_EQ(zoc.splitIntoShards("regular", 137), (Split{{1, 137}}));
}

TEST_F(ZOCurrenciesTest, ShardValuesBelowOneCountAsOneAndTheFirstAmountWins)
{
    const ContentErrors errors;
    ZOCurrencies& zoc = catalogue(kThresholds, R"([{"amount": 10, "valuePerShard": 0}, {"amount": 10, "valuePerShard": 7},
                                                   {"amount": 50, "valuePerShard": -3}, {"amount": 100, "valuePerShard": 5}])");
    EXPECT_EQ(zoc.shardThresholds(), (std::map<int32_t, int32_t>{{10, 1}, {50, 1}, {100, 5}}));
    EXPECT_EQ(errors.count("ShardThreshold %d has valuePerShard %d; counted as 1"), 2);
    // 60 splits by 5 per shard; 40 left over would loop for ever with a value of 0.
    EXPECT_EQ(zoc.splitIntoShards("premium", 63), (std::map<int32_t, int32_t>{{5, 12}, {1, 3}}));
    EXPECT_EQ(zoc.splitIntoShards("premium", 40), (std::map<int32_t, int32_t>{{1, 40}}));
}

TEST_F(ZOCurrenciesTest, CurrencyTypeOfAPrice)
{
    struct Case {
        WalletPrice price;
        const char* type;
    };
    for (const Case& c : {Case{wallet({{"regular", 20}, {"premium", 1500}}), "premium"},
                          Case{wallet({{"bronze", 1}, {"gold", 2}}), "gold"},
                          Case{wallet({{"silver", 1}, {"regular", 2}}), "silver"},
                          Case{wallet({{"event", 3}, {"regular", 2}}), "regular"},
                          Case{wallet({{"event", 3}}), "event"}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ZOCurrencies::currencyTypeFromPrice(c.price), c.type);
        EXPECT_EQ(ZOCurrencies::currencyTypeOf(c.price), c.type);
    }
    EXPECT_EQ(failure([] { ZOCurrencies::currencyTypeFromPrice(WalletPrice()); }),
              "Empty price in currencyTypeFromPrice!");
    EXPECT_EQ(ZOCurrencies::currencyTypeOf(WalletPrice()), "regular");
}

TEST_F(ZOCurrenciesTest, EventCurrencyAndXpFollowTheEvent)
{
    section("ZOEventCurrency", R"([{"id": "other"}, {"id": "tokens", "currencyName": "tok", "currencyIconSmall": "ts.png",
        "currencyIconMed": "tm.png", "currencyIconLarge": "tl.png", "currencyIconExtraLarge": "tx.png",
        "noSourcesReason": "NO_TOKENS"}])");
    section("ZOEventXp", R"([{"id": "stars", "xpName": "star", "xpIconSmall": "xs.png", "xpIconRegular": "xm.png",
        "xpIconLarge": "xl.png", "xpIconExtraLarge": "xx.png"}])");
    ZOCurrencies& zoc = catalogue(kThresholds, kShards);

    zoc.registerEventXp("");  // no XP id: nothing
    EXPECT_EQ(failure([&] { zoc.getName("xpEvent", false); }), "Trying to use the name of unknown currency xpEvent!");

    zoc.registerEventCurrency("tokens");
    zoc.registerEventXp("stars");
    EXPECT_EQ(zoc.getName("event", true), "CURRENCYNAME_tok_PLURAL");
    EXPECT_EQ(zoc.getIconMedium("event"), "tm.png");
    EXPECT_EQ(zoc.getIconExtraLarge("event"), "tx.png");
    EXPECT_EQ(zoc.getTooltip("event"), "invisible.png");
    EXPECT_EQ(zoc.getNoSourcesReason("event"), "NO_TOKENS");
    EXPECT_EQ(zoc.getName("xpEvent", false), "XPNAME_star");
    EXPECT_EQ(zoc.getIconMedium("xpEvent"), "xm.png");

    zoc.removeEventXp();
    EXPECT_EQ(failure([&] { zoc.getName("xpEvent", false); }), "Trying to use the name of unknown currency xpEvent!");
    EXPECT_EQ(failure([&] { zoc.getIconExtraLarge("xpEvent"); }), "Trying to get icon for invalid currency type xpEvent");
    EXPECT_EQ(zoc.getName("event", false), "CURRENCYNAME_tok");

    // An unknown currency id registers an empty entry with the default tooltip.
    zoc.registerEventCurrency("gone");
    EXPECT_EQ(zoc.getIcon("event"), "");
    EXPECT_EQ(zoc.getName("event", false), "CURRENCYNAME_");
}

TEST_F(ZOCurrenciesTest, PlayAreaSetUpRegistersTheRunningEventsCurrency)
{
    section("ZOEventCurrency", R"([{"id": "tokens", "currencyIconLarge": "tl.png"}])");
    ZOCurrencies& zoc = catalogue(kThresholds, kShards);
    zoc.removeEventXp();

    ZOPlayerServices::setLocal(nullptr);
    zoc.onPlayAreaInitialized();  // no player: nothing
    ZOPlayerServices::setLocal(&player);
    zoc.onPlayAreaInitialized();  // no event: nothing
    EXPECT_EQ(failure([&] { zoc.getIcon("event"); }).find("Trying to get icon"), 0u);

    enterEvent(R"({"eventId": "ev", "currencyId": "tokens"})");
    zoc.removeEventXp();
    zoc.registerEventCurrency("gone");
    zoc.onPlayAreaInitialized();
    EXPECT_EQ(zoc.getIcon("event"), "tl.png");
}

TEST_F(ZOCurrenciesTest, EventCurrencyIsClearedUnlessTheEventIsActive)
{
    WalletPrice price = wallet({{"event", 5}, {"regular", 3}});
    // The process-wide status decides; asking before any save was loaded is fatal.
    ZOEventManager::setEventStatus(ZOEventManager::EventStatus::Unset);
    EXPECT_EQ(failure([&] { ZOCurrencies::clearEventCurrencyUnlessEventActive(price); }),
              "Trying to get the event status before it's been set!");
    ZOEventManager::setEventStatus(ZOEventManager::EventStatus::Running);
    ZOCurrencies::clearEventCurrencyUnlessEventActive(price);
    EXPECT_EQ(price.getAmount("event"), 5);
    ZOEventManager::setEventStatus(ZOEventManager::EventStatus::NotRunning);
    ZOCurrencies::clearEventCurrencyUnlessEventActive(price);
    EXPECT_EQ(price.getAmount("event"), 0);
    EXPECT_EQ(price.getAmount("regular"), 3);
    ZOEventManager::setEventStatus(ZOEventManager::EventStatus::Unset);
}

TEST_F(ZOCurrenciesTest, IconSizeFollowsTheSpritesLargerSide)
{
    ZOCurrencies& zoc = catalogue(kThresholds, kShards);
    struct Case {
        float width, height;
        const char* icon;
    };
    for (const Case& c : {Case{14, 14, "tvk_hard_currency_med.png"}, Case{13, 30, "tvk_hard_currency_large.png"},
                          Case{13, 13, "tvk_hard_currency_small.png"}, Case{20.9f, 2, "tvk_hard_currency_med.png"},
                          Case{21, 2, "tvk_hard_currency_large.png"}}) {
        auto* sprite = new IconSprite();
        sprite->setContentSize(sg::Size(c.width, c.height));
        zoc.setCurrencyIcon(sprite, "premium");
        EXPECT_EQ(sprite->loaded, c.icon) << c.width << "x" << c.height;
        sprite->release();
    }

    auto* root = new IconSprite();
    auto* child = new IconSprite();
    child->setAugmentedName("coin");
    child->setContentSize(sg::Size(40, 40));
    root->attachChild(child);
    zoc.setChildCurrencyIcon(root, "coin", "regular");
    EXPECT_EQ(child->loaded, "tvk_soft_currency_large.png");
    EXPECT_EQ(failure([&] { zoc.setChildCurrencyIcon(root, "gem", "regular"); }), "Child 'gem' not found");
    EXPECT_EQ(failure([&] { zoc.setCurrencyIcon(child, "xpEvent"); }),
              "Invalid key/index 'currencyType' with value 'xpEvent' for container 'zoc.m_currencyToIconLarge'");
    child->release();
    root->release();
}

}  // namespace
