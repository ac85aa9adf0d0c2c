#include "game/loot/LootFixture.h"


#include "LootDrop.h"
#include "LootItem.h"
#include "Rent.h"
#include "RentManager.h"
#include "Reward.h"
#include "Torvik.pb.h"
#include "ZOCurrencies.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOUtils.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "support/LocalTexts.h"

using namespace Vrn;

namespace {

class ZOUtilsLootTest : public TestSupport::LootFixture {
protected:
    void SetUp() override
    {
        LootFixture::SetUp();
        tables({{"LootItem", R"([{"lootId": "a", "missionIcon": "a_mission.png"}, {"lootId": "b"}, {"lootId": "c"}])"},
                {"Reward", R"([{"rewardId": "ba", "lootId": ["b", "a"], "lootAmount": [2, 5]},
                               {"rewardId": "c", "lootId": ["c"], "lootAmount": [7]},
                               {"rewardId": "premium", "currencyName": ["regular", "premium", "gold"],
                                "currencyAmount": [0, 3, 4], "eventXp": 6, "xp": 8},
                               {"rewardId": "owed", "currencyName": ["regular", "premium"],
                                "currencyAmount": [-4, 3], "eventXp": 6, "xp": 8},
                               {"rewardId": "xp", "xp": 9},
                               {"rewardId": "nothing"}])"},
                {"LootDrop", R"json([
                    {"dropId": "sure", "rewardId": "ba"},
                    {"dropId": "other", "rewardId": "c"},
                    {"dropId": "never", "rewardId": "c", "probability": 0},
                    {"dropId": "held", "rewardId": "c", "predicate": "1 > 2"},
                    {"dropId": "lost", "rewardId": "noSuchReward"}])json"}});
    }

    static std::vector<std::pair<std::string, int64_t>> named(const std::vector<ZOUtils::LootPair>& pairs)
    {
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& [item, count] : pairs) out.emplace_back(item->lootId, count);
        return out;
    }
};

using Named = std::vector<std::pair<std::string, int64_t>>;

TEST_F(ZOUtilsLootTest, DropsGiveTheirLootInDropThenItemOrderFromEligibleDropsOnly)
{
    EXPECT_EQ(named(ZOUtils::getLootFromDrops({"other", "never", "sure", "held", "other"})),
              (Named{{"c", 7}, {"a", 5}, {"b", 2}, {"c", 7}}));
    EXPECT_EQ(named(ZOUtils::getLootFromDrops({"sure", "other"}, [](const LootItem& item) { return item.lootId != "a"; })),
              (Named{{"b", 2}, {"c", 7}}));
    EXPECT_TRUE(ZOUtils::getLootFromDrops({}).empty());
}

TEST_F(ZOUtilsLootTest, UnknownDropsAreFatalInTheListButSkippedAmongEligibleDrops)
{
    EXPECT_NE(failure([] { ZOUtils::getLootFromDrops({"sure", "noSuchDrop"}); }), "no failure");

    const std::vector<ZOUtils::LootTriple> loot =
        ZOUtils::getLootFromEligibleDrops({"noSuchDrop", "lost", "never", "sure", "other"});
    ASSERT_EQ(loot.size(), 3u);
    const LootDrop* sure = LootDropFactory::instance().getConfig("sure");
    const LootDrop* other = LootDropFactory::instance().getConfig("other");
    EXPECT_EQ(loot[0].item->lootId, "a");
    EXPECT_EQ(loot[0].drop, sure);
    EXPECT_EQ(loot[0].count, 5);
    EXPECT_EQ(loot[1].item->lootId, "b");
    EXPECT_EQ(loot[1].drop, sure);
    EXPECT_EQ(loot[2].item->lootId, "c");
    EXPECT_EQ(loot[2].drop, other);
    EXPECT_EQ(loot[2].count, 7);
}

TEST_F(ZOUtilsLootTest, APayoutShowsItsFirstLootElseCurrencyElseExperience)
{
    FileCacheManager::getInstance();  // its reader is among the hooks put back
    TestSupport::LocalTexts texts("{}");
    set.setSection("CurrencyThreshold", JsonArray(R"([{"amount": 100}])").node());
    set.setSection("ShardThreshold", JsonArray(R"([{"amount": 10, "valuePerShard": 1}])").node());
    set.setSection("ZOEventXp", JsonArray(R"([{"id": "stars", "xpIconRegular": "stars_med.png", "xpIconLarge": "stars.png"}])").node());
    ZOCurrencies& currencies = ZOCurrencies::instance();
    currencies.init();
    currencies.registerEventXp("stars");

    Reward loot = Reward::fromRewardId("ba");
    loot.addReward(*RewardInfoFactory::instance().getConfig("premium"));
    struct Case {
        const char* what;
        Reward payout;
        ZOUtils::PayoutSummary expected;
    };
    for (const Case& c : {
             Case{"loot first, in loot-id order", loot, {"a_mission.png", 5}},
             Case{"the first non-zero currency", Reward::fromRewardId("premium"), {currencies.getIcon("premium"), 3}},
             Case{"a negative currency gives way to event experience", Reward::fromRewardId("owed"), {"stars.png", 6}},
             Case{"regular experience", Reward::fromRewardId("xp"), {currencies.getIcon("xpRegular"), 9}},
             Case{"nothing at all", Reward::fromRewardId("nothing"), {currencies.getIcon("xpRegular"), 0}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZOUtils::detail::payoutIconAndAmount(c.payout), c.expected);
    }
    currencies.removeEventXp();
}

// A local player whose current event is the configured one named, or none.
class EventPlayer : public TestSupport::TestLootPlayer {
public:
    const ZOEventManager& eventManager() const override { return *events; }

    void enter(const std::string& eventId)
    {
        events = std::make_unique<ZOEventManager>(this);
        if (eventId.empty()) return;
        auto& set = ConfigurationSet::getInstance();
        set.setSection("ZOEvent", JsonArray("[{\"eventId\": \"" + eventId + "\"}]").node());
        set.setSection("ZOEventCurrency", JsonArray(R"([{"id": "tokens"}])").node());
        ZOEventFactory::instance().reload();
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id(eventId);
        events->load(saved);
    }

    std::unique_ptr<ZOEventManager> events = std::make_unique<ZOEventManager>(this);
};

TEST_F(ZOUtilsLootTest, ARentPaysItsExperienceAsEventExperienceOnlyWhileItsEventRunsAndRollsNoDrops)
{
    EventPlayer eventPlayer;
    ZOPlayerServices::setLocal(&eventPlayer);
    set.setSection("BuildingRent", JsonMap(R"({
        "shop": {"buildingID": "shop", "interval": 60, "xp": 8, "eventId": "fest", "dropIds": ["sure"]},
        "stall": {"buildingID": "stall", "interval": 60, "xp": 8, "currencyType": ["premium"], "amount": [3]}})")
                                       .node());
    RentManager::instance().reload();
    const std::unique_ptr<Rent> shop(RentManager::instance().newObjectForId("shop"));
    const std::unique_ptr<Rent> stall(RentManager::instance().newObjectForId("stall"));

    struct Case {
        const char* event;
        const Rent* rent;
        int64_t xp;
        int64_t eventXp;
        int64_t premium;
    };
    for (const Case& c : {Case{"", shop.get(), 8, 0, 0}, Case{"fest", shop.get(), 0, 8, 0},
                          Case{"other", shop.get(), 8, 0, 0}, Case{"fest", stall.get(), 8, 0, 3}}) {
        SCOPED_TRACE(std::string(c.rent->buildingId()) + " during '" + c.event + "'");
        eventPlayer.enter(c.event);
        const std::unique_ptr<RewardInfo> payout = ZOUtils::detail::rentPayout(*c.rent).flatten(true);
        EXPECT_EQ(payout->m_xp, c.xp);
        EXPECT_EQ(payout->m_eventXp, c.eventXp);
        EXPECT_EQ(payout->currencies.getAmount("premium"), c.premium);
        EXPECT_TRUE(payout->loot.empty()) << "the drop is not rolled";
    }
    ZOPlayerServices::setLocal(&player);
    ZOEventManager::setEventStatus(ZOEventManager::EventStatus::Unset);
}

}  // namespace
