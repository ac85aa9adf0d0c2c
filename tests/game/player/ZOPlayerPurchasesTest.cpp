#include "PlayerFixture.h"

#include "RewardInfo.h"
#include "common/CLog.h"

using namespace Vrn;

namespace PlayerTest {
namespace {

// What the shortfall and payment notes carried, in order.
struct Recorder : Lifetime {
    ~Recorder() { Notif::NC<Notif::Generic>::instance().unsubscribe(this); }

    template <class Note>
    void follow(std::function<void(Recorder&, const Note&)> record)
    {
        Notif::NC<Notif::Generic>::instance().subscribe<Note>(LifetimeCallback<void(const Note&)>(
            [record](Recorder& self, const Note& note) { record(self, note); }, *this));
    }

    const ModelTest::Environment* env = nullptr;
    std::vector<std::string> order;
    std::function<void(bool)> resources;
    std::function<void(bool)> money;
    std::string resourcesEvent;
};

class ZOPlayerPurchasesTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        rec.env = &env;
        rec.follow<NotEnoughResourcesNote>([](Recorder& self, const NotEnoughResourcesNote& note) {
            self.order.push_back("resources");
            self.resources = note.callback;
            self.resourcesEvent = note.tracking->m_name;
        });
        rec.follow<NotEnoughMoneyNote>([](Recorder& self, const NotEnoughMoneyNote& note) {
            self.order.push_back("money:" + std::to_string(self.env->events.size()));
            self.money = *note.callback;
        });
        rec.follow<NotEnoughCoinsOBNote>([](Recorder& self, const NotEnoughCoinsOBNote& note) {
            self.order.push_back("coinsOB:" + std::to_string(note.amount));
        });
        rec.follow<ZOWalletDecreased>([](Recorder& self, const ZOWalletDecreased& note) {
            self.order.push_back("decreased:" + std::to_string(note.amounts.getAmount("regular")));
        });
        rec.follow<LootItemRemoved>([](Recorder& self, const LootItemRemoved& note) {
            self.order.push_back("removed:" + note.lootId + ":" + std::to_string(note.count));
        });
    }

    // attemptBuy with a callback that records its answers.
    void buy(const Price& p)
    {
        player->attemptBuy(&p, "tag", ZOTrackingInfo(), [this](bool ok) { answers.push_back(ok); }, nullptr);
    }

    Recorder rec;
    std::vector<std::string>& order = rec.order;
    std::vector<bool> answers;
};

TEST_F(ZOPlayerPurchasesTest, AffordablePurchaseRemovesLootFirstThenSpendsAndCallsBack)
{
    earn({{"regular", 60}});
    player->addLootDefault("gem", 4);
    buy(price({{"regular", 25}}, {{"gem", 3}}));
    EXPECT_EQ(order, (std::vector<std::string>{"removed:gem:3", "decreased:25"}));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(player->getWallet().getAmount("regular"), 35);
    EXPECT_EQ(player->numMaterials("gem"), 1);
    EXPECT_TRUE(player->lastSpend().success);
    EXPECT_EQ(player->lastSpend().purchaseType, "tag");
}

TEST_F(ZOPlayerPurchasesTest, UnaffordableWithoutCallbackDoesNothing)
{
    const Price p = price({{"premium", 5}});
    player->attemptBuy(&p, "tag", ZOTrackingInfo(), nullptr, nullptr);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(env.events.empty());
}

TEST_F(ZOPlayerPurchasesTest, MissingLootWithCoveredCurrencyTakesTheResourcesPath)
{
    earn({{"regular", 10}});
    player->addLootDefault("ore", 1);
    const Price p = price({{"regular", 5}}, {{"ore", 3}});
    const ZOPurchaseResult result = player->evaluatePrice(p);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.walletResult.canSpend);
    EXPECT_EQ(result.missingLoot, (std::map<std::string, int64_t>{{"ore", 2}}));

    buy(p);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "resources");
    EXPECT_EQ(rec.resourcesEvent, "notEnoughMaterials");
    EXPECT_TRUE(env.events.empty());

    // Paying to skip adds the missing gems, tracks, and only then pays and answers.
    order.clear();
    rec.resources(true);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"notEnoughMaterials"});
    EXPECT_EQ(env.events[0].taxonomy.getString("genus"), "payToSkip");
    EXPECT_EQ(env.events[0].taxonomy.getString("kingdom"), "notEnough");
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(player->numMaterials("ore"), 0);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 5);
}

TEST_F(ZOPlayerPurchasesTest, ThePathFollowsWhatIsMissing)
{
    struct Case {
        const char* name;
        std::map<std::string, int64_t> amounts;
        std::map<std::string, int64_t> loot;
        bool canBypass;
        const char* path;
    };
    const Case cases[] = {
        {"premium beats missing loot", {{"premium", 1}}, {{"gem", 1}}, true, "money:1"},
        {"event without bypass", {{"event", 1}}, {}, false, "money:1"},
        {"event with bypass", {{"event", 1}}, {}, true, "resources"},
        {"loot before regular", {{"regular", 1}}, {{"gem", 1}}, true, "resources"},
        {"regular alone", {{"regular", 1}}, {}, true, "money:1"},
    };
    for (const Case& c : cases) {
        order.clear();
        env.events.clear();
        Price p = price(c.amounts, c.loot);
        p.setCanBypassWithPremium(c.canBypass);
        buy(p);
        ASSERT_FALSE(order.empty()) << c.name;
        EXPECT_EQ(order[0], c.path) << c.name;
    }
}

TEST_F(ZOPlayerPurchasesTest, MoneyAnswerReevaluatesThenTracks)
{
    buy(price({{"premium", 3}}));
    ASSERT_TRUE(rec.money);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"notEnoughCurrency"});
    earn({{"premium", 3}});
    rec.money(true);
    // The deferred payment ran on the affordable answer.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(player->getWallet().getAmount("premium"), 0);
    EXPECT_EQ(env.events.size(), 2u);

    rec.money(false);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(ZOPlayerPurchasesTest, LowLevelCoinShortfallOffersTheOrderBoard)
{
    GameLogicParameters::resetForTesting();
    const_cast<GameLogicParameters&>(GameLogicParameters::instance()).notEnoughCoinsOBMaxLevel = 5;
    earn({{"regular", 4}});
    buy(price({{"regular", 10}}));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(order, std::vector<std::string>{"coinsOB:6"});
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"notEnoughCurrency", "notEnoughCurrency"}));
    GameLogicParameters::resetForTesting();
}

TEST_F(ZOPlayerPurchasesTest, PendingChargesReserveWhatTheyHold)
{
    earn({{"regular", 60}});
    const std::string guid = player->addPendingCharge(price({{"regular", 50}}), "attack");
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_EQ(guid[14], '4');
    EXPECT_EQ(player->owedCurrencyAmount("regular"), 50);
    EXPECT_EQ(player->findPendingCharge(guid).tag, "attack");

    const ZOPurchaseResult result = player->evaluatePrice(price({{"regular", 20}}));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.walletResult.missing.getAmount("regular"), 10);

    // Committing removes the charge first, so its own reservation never blocks it.
    player->commitPendingCharge(guid, ZOTrackingInfo());
    EXPECT_TRUE(player->pendingCharges().empty());
    EXPECT_EQ(player->getWallet().getAmount("regular"), 10);
    EXPECT_EQ(player->lastSpend().purchaseType, "attack");
}

TEST_F(ZOPlayerPurchasesTest, UnknownGuidsAreContentErrors)
{
    EXPECT_FALSE(player->removePendingCharge("nope"));
    EXPECT_TRUE(log.contains("guid = 'nope' not found in summary."));
    const ZOPlayer::PendingCharge& empty = player->findPendingCharge("nope");
    EXPECT_EQ(empty.tag, "empty");
    EXPECT_TRUE(log.contains("Failed to find pending for guid = 'nope'"));
}

TEST_F(ZOPlayerPurchasesTest, AffordableCountTakesTheSmallestBound)
{
    earn({{"regular", 35}});
    player->addLootDefault("gem", 10);
    player->addPendingCharge(price({}, {{"gem", 2}}), "held");
    const Price p = price({{"regular", 10}}, {{"gem", 3}});
    EXPECT_EQ(player->affordableCount(&p), 2);
    EXPECT_EQ(player->affordableCount(nullptr), 0);
    const Price zero = price({{"regular", 0}});
    EXPECT_EQ(player->affordableCount(&zero), 0);

    player->addPendingCharge(price({{"regular", 35}}), "all");
    const Price coins = price({{"regular", 1}});
    EXPECT_EQ(player->affordableCount(&coins), 0);
}

TEST_F(ZOPlayerPurchasesTest, OwingMoreLootThanHeldIsFatal)
{
    player->addLootDefault("gem", 1);
    player->addPendingCharge(price({}, {{"gem", 2}}), "held");
    EXPECT_FATAL(player->evaluatePrice(price({}, {{"gem", 1}})), "Loot 'gem' count mismatch; owned = 1, owed = 2");
}

}  // namespace
}  // namespace PlayerTest

namespace PlayerTest {
namespace {

// The material exchange of the start-up migrations goes through the same purchase and grant.
TEST_F(ZOPlayerPurchasesTest, MaterialExchangeServices)
{
    ZOPlayerServices& services = *player;
    EXPECT_NE(services.migrationManager(), nullptr);
    player->addLootDefault("ore", 4);
    earn({{"regular", 9}});
    EXPECT_EQ(services.walletAmount("regular"), 9);
    EXPECT_EQ(services.inventoryCount("Loot", "ore"), 4);

    const Price p = price({{"regular", 9}}, {{"ore", 4}});
    EXPECT_TRUE(services.canAfford(p));
    services.payPrice(p, "oreToGems");
    EXPECT_EQ(player->lastSpend().purchaseType, "oreToGems");
    EXPECT_EQ(services.inventoryCount("Loot", "ore"), 0);
    EXPECT_FALSE(services.canAfford(p));
    // Unaffordable: nothing happens.
    services.payPrice(p, "again");
    EXPECT_EQ(player->lastSpend().purchaseType, "oreToGems");

    RewardInfo gems;
    gems.loot["gem"] = 2;
    services.grantRewardInfo(gems, true);
    EXPECT_EQ(player->numMaterials("gem"), 2);
}

}  // namespace
}  // namespace PlayerTest
