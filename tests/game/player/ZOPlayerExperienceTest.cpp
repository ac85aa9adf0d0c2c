#include "PlayerFixture.h"

#include "Reward.h"
#include "common/CLog.h"

using namespace Vrn;

namespace PlayerTest {
namespace {

class ZOPlayerExperienceTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        notes.follow<XPChangedNote>("xp");
        notes.follow<PlayerLevelChangedNote>("levelChanged");
        notes.follow<ZOOrvantaLevelChanged>("orvanta", [](const ZOOrvantaLevelChanged& note) {
            return std::to_string(note.level);
        });
        notes.follow<ZOWalletIncreased>("walletIncreased");
    }

    // Sets "coinsPerXp" for the test.
    static void coinsPerXp(float value)
    {
        const_cast<GameLogicParameters&>(GameLogicParameters::instance()).coinsPerXp = value;
    }
};

TEST_F(ZOPlayerExperienceTest, ZeroAndCappedGainsPostNothing)
{
    EXPECT_FALSE(player->addXp(0));
    EXPECT_TRUE(notes.names.empty());

    levels(R"([{"level": 1, "xp": 0}])");
    EXPECT_FALSE(player->addXp(50));
    EXPECT_TRUE(notes.names.empty());
    EXPECT_EQ(player->getXp(), 0);
}

TEST_F(ZOPlayerExperienceTest, GainWithinALevelFillsTheSpan)
{
    EXPECT_FALSE(player->addXp(40));
    EXPECT_EQ(notes.names, std::vector<std::string>{"xp"});
    EXPECT_EQ(player->levelSpanXp(), 100);
    EXPECT_EQ(player->levelProgressXp(), 40);
    EXPECT_EQ(player->xpToNextLevel(), 60);
    EXPECT_FLOAT_EQ(player->xpProgressRatio(), 0.4f);
    EXPECT_EQ(player->getXp(), 40);
}

TEST_F(ZOPlayerExperienceTest, CrossingTwoLevelsRunsTheHookTwiceAndAnnouncesOnce)
{
    env.events.clear();
    EXPECT_TRUE(player->addXp(350));
    EXPECT_EQ(player->getLevel(), 3.0);
    EXPECT_EQ(player->levelSpanXp(), 300);
    EXPECT_EQ(player->levelProgressXp(), 50);
    EXPECT_EQ(player->getXp(), 350);
    // Level 2 names a reward, granted with its wallet note inside the hook.
    EXPECT_EQ(notes.names, (std::vector<std::string>{"orvanta:2", "walletIncreased", "orvanta:3", "xp",
                                                     "levelChanged"}));
    EXPECT_EQ(player->getWallet().getAmount("premium"), 1);
    int levelUps = 0;
    for (const auto& event : env.events)
        if (event.name == "levelUpOrvanta") {
            ++levelUps;
            EXPECT_EQ(event.taxonomy.getString("kingdom"), "player");
        }
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(env.iapLevels, std::vector<int>{3});
}

TEST_F(ZOPlayerExperienceTest, ReachingTheCapStopsAtTheLastLevel)
{
    EXPECT_TRUE(player->addXp(5000));
    EXPECT_EQ(player->getLevel(), 4.0);
    EXPECT_EQ(player->levelSpanXp(), 0);
    EXPECT_FALSE(player->addXp(10));
}

TEST_F(ZOPlayerExperienceTest, BankingAndReleasingExperience)
{
    coinsPerXp(2.5f);
    EXPECT_EQ(player->bankXp(1000), 400);
    EXPECT_EQ(player->bankXp(100), 440);
    coinsPerXp(10.0f);

    levels(kLevels, R"([{"levelMin": 1, "class": "unbankXpLimit", "limit": 200}])");
    player->unbankXp(300);
    EXPECT_EQ(player->bankedXp(), 240);
    EXPECT_EQ(player->getLevel(), 2.0);
    EXPECT_EQ(player->levelProgressXp(), 100);

    // A reward that unbanks releases up to its own experience.
    Reward bundle = Reward::fromRewardId("big");
    bundle.setUnbankXp(true);
    levels(kLevels, R"([{"levelMin": 1, "class": "unbankXpLimit", "limit": 1000}])");
    player->grantReward(bundle, false);
    EXPECT_EQ(player->bankedXp(), 90);
    GameLogicParameters::resetForTesting();
}

TEST_F(ZOPlayerExperienceTest, BookingTheSameProductTwiceKeepsOneRecordAtTheFront)
{
    PurchasedProduct coins{"pack", "Currency", 4.99, {{"Currency", "0", 500, 4.99f}}};
    PurchasedProduct other{"other", "Item", 1.0, {{"Decoration", "bench", 1, 1.0f}}};
    env.now = 100;
    player->recordIapPurchase(coins, "t1");
    player->bookIapPurchase(other, "t2");
    env.now = 200;
    player->bookIapPurchase(coins, "t3");

    const auto& history = player->getIapHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].internalId, "pack");
    EXPECT_EQ(history[0].centsWorth, 998);
    EXPECT_EQ(history[0].timestamps.size(), 2u);
    EXPECT_GE(history[0].timestamps[0], history[0].timestamps[1]);
    EXPECT_EQ(history[0].transactionId, "t3");
    EXPECT_EQ(player->getIapPurchaseCounts().at("pack"), 2);
    // Regular currency is worth-booked and banks experience; the deprecated item is added.
    EXPECT_EQ(player->getWallet().boughtWorth().getAmount("regular"), 998);
    EXPECT_EQ(player->bankedXp(), 100);
    EXPECT_EQ(player->inventoryCountWithId("bench"), 1);
    EXPECT_TRUE(log.contains("Adding deprecated IAP item; use 'Reward' type instead. [id=bench]"));
}

TEST_F(ZOPlayerExperienceTest, BookingRewardsAndBadCurrencyIds)
{
    player->bookIapPurchase({"r", "Bundle", 1.0, {{"Reward", "coins", 1, 1.0f}}}, "t");
    EXPECT_EQ(player->getWallet().getAmount("regular"), 5);
    EXPECT_FATAL((player->bookIapPurchase({"p", "Currency", 1.0, {{"Currency", "", 1, 1.0f}}}, "t")), "Empty item id.");
    EXPECT_FATAL((player->bookIapPurchase({"p", "Currency", 1.0, {{"Currency", "abc", 1, 1.0f}}}, "t")), "Invalid conversion from 'abc'");
}

TEST_F(ZOPlayerExperienceTest, EconomyFactorIsClampedToItsBounds)
{
    // Level 1, nothing held: the goal is level 2's threshold, 100 XP, worth 1000 coins.
    const auto [factor, upper] = player->gbotFactor();
    EXPECT_FLOAT_EQ(upper, GameLogicParameters::instance().gbotMax);
    EXPECT_FLOAT_EQ(factor, std::min(1.0f, upper));

    earn({{"regular", 1'000'000}});
    EXPECT_FLOAT_EQ(player->gbotFactor().first, GameLogicParameters::instance().gbotMin);
    EXPECT_EQ(player->netWorth(), 1'000'000);
}

}  // namespace
}  // namespace PlayerTest
