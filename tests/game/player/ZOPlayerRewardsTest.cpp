#include "PlayerFixture.h"

#include "LootItem.h"
#include "Reward.h"

using namespace Vrn;

namespace PlayerTest {
namespace {

class ZOPlayerRewardsTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        notes.follow<ZOWalletIncreased>("walletIncreased", [this](const ZOWalletIncreased& note) {
            // The wallet has not changed yet when the note arrives.
            return std::to_string(note.amounts.getAmount("regular")) + "/" +
                   std::to_string(player->getWallet().getAmount("regular"));
        });
        notes.follow<LootItemAdded>("lootAdded", [](const LootItemAdded& note) {
            return note.lootId + ":" + std::to_string(note.count);
        });
        notes.follow<LootItemRemoved>("lootRemoved", [](const LootItemRemoved& note) {
            return note.lootId + ":" + std::to_string(note.count);
        });
        notes.follow<ZOXPChangedNote>("zoXp");
        notes.follow<XPChangedNote>("xp");
        notes.follow<EventScoreChangedNote>("eventScore");
    }
};

TEST_F(ZOPlayerRewardsTest, GrantPostsLootThenWalletThenExperienceInOrder)
{
    const auto granted = player->grantReward(Reward::fromRewardId("big"), true);
    // The experience reaches level 2, whose reward is granted inside the level-up.
    EXPECT_EQ(notes.names, (std::vector<std::string>{"lootAdded:ore:3", "walletIncreased:100/0",
                                                     "walletIncreased:0/100", "xp", "zoXp"}));
    EXPECT_EQ(granted->m_xp, 150);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 100);
    EXPECT_EQ(player->getWallet().getAmount("premium"), 3);
    EXPECT_EQ(player->numMaterials("ore"), 3);
    EXPECT_EQ(player->getLevel(), 2.0);
}

TEST_F(ZOPlayerRewardsTest, GrantWithoutNotifyPostsNoWalletOrExperienceNotes)
{
    player->grantReward(Reward::fromRewardId("coins"), false);
    player->grantReward(Reward::fromRewardId("big"), false);
    // Only the level reward inside the level-up announces itself.
    EXPECT_EQ(notes.count("walletIncreased"), 1);
    EXPECT_EQ(notes.count("zoXp"), 0);
    EXPECT_EQ(notes.count("lootAdded"), 1);
}

TEST_F(ZOPlayerRewardsTest, EventCurrencyAndEventXpNeedARunningEvent)
{
    player->grantReward(Reward::fromRewardId("eventStuff"), true);
    EXPECT_EQ(player->getWallet().getAmount("event"), 0);
    EXPECT_EQ(notes.count("eventScore"), 0);

    enterEvent();
    EXPECT_FATAL(player->grantReward(Reward::fromRewardId("eventStuff"), true), "Trying to add eventXP when Event is active but no EventLevelProgress exists");
}

TEST_F(ZOPlayerRewardsTest, EarningEventCurrencyAnnouncesTheScore)
{
    enterEvent();
    player->addCurrencies(currencies({{"event", 3}}));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"eventScore", "walletIncreased:0/0"}));
    EXPECT_EQ(player->getWallet().getAmount("event"), 3);
}

TEST_F(ZOPlayerRewardsTest, BoughtRewardMovesWorthByItsSource)
{
    tables(kItems, R"([
        {"rewardId": "fromPremium", "isBought": true, "USCentsWorth": 40, "worthFrom": "premium",
         "currencyName": ["regular"], "currencyAmount": [10]},
        {"rewardId": "fromCash", "isBought": true, "USCentsWorth": 40,
         "currencyName": ["premium"], "currencyAmount": [1]}])");
    player->getWallet().addBoughtWorth(currencies({{"regular", 100}, {"premium", 100}}));
    player->grantReward(Reward::fromRewardId("fromPremium"), true);
    // Worth moves from premium to regular, and the currency is held as bought.
    EXPECT_EQ(player->getWallet().boughtWorth().getAmount("premium"), 60);
    EXPECT_EQ(player->getWallet().boughtWorth().getAmount("regular"), 140);
    EXPECT_EQ(player->getWallet().earned().getAmount("regular"), 0);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 10);

    player->grantReward(Reward::fromRewardId("fromCash"), true);
    EXPECT_EQ(player->getWallet().boughtWorth().getAmount("premium"), 100);
    EXPECT_EQ(player->getWallet().boughtWorth().getAmount("regular"), 100);
}

TEST_F(ZOPlayerRewardsTest, StacksAddTheStackedItem)
{
    player->addLootDefault("gemPack", 3);
    EXPECT_EQ(notes.names, std::vector<std::string>{"lootAdded:gem:30"});
    EXPECT_EQ(player->numMaterials("gem"), 30);
    EXPECT_EQ(player->numMaterials("gemPack"), 0);
    // The pack itself is not tracked; the gem is.
    EXPECT_TRUE(env.events.empty());
    player->addLootDefault("gem", 2);
    ASSERT_EQ(env.events.size(), 1u);
    EXPECT_EQ(env.events[0].name, "v2_item_gained");
    EXPECT_EQ(env.events[0].object, "gemstone");
    EXPECT_EQ(env.events[0].quantity, 2);
    EXPECT_EQ(env.events[0].taxonomy.getString("kingdom"), "gem");
}

TEST_F(ZOPlayerRewardsTest, InventoryRoutesByType)
{
    EXPECT_EQ(player->addInventory("Reward", "coins", 1, false, 0.0f), 0);
    EXPECT_TRUE(player->getInventory().empty());
    EXPECT_EQ(player->getWallet().getAmount("regular"), 0);

    player->addInventory("Loot", "ore", 2, false, 0.0f);
    EXPECT_EQ(notes.names, std::vector<std::string>{"lootAdded:ore:2"});
    player->addInventory("Decoration", "bench", 1, false, 0.0f);
    EXPECT_EQ(player->inventoryTypeOf("bench"), "Decoration");
    EXPECT_EQ(player->inventoryCountWithId("bench"), 1);

    // A refused removal changes nothing and posts nothing.
    EXPECT_FALSE(player->removeInventory("Loot", "ore", 5).ok);
    EXPECT_EQ(notes.count("lootRemoved"), 0);
    EXPECT_TRUE(player->removeInventory("Loot", "ore", 2).ok);
    EXPECT_EQ(notes.names.back(), "lootRemoved:ore:2");
    EXPECT_EQ(player->inventoryTypeOf("ore"), "");
    EXPECT_EQ(player->countInventoryWithId("ore"), 2);
}

TEST_F(ZOPlayerRewardsTest, SellingGrantsTheSellRewardPerItem)
{
    player->addLootDefault("shard", 3);
    const LootItem& shard = *LootFactory::instance().getConfig("shard");
    EXPECT_FATAL(player->sellLoot(shard, 4), "Trying to sell 4 'shard' items when you have 3");
    player->sellLoot(shard, 3);
    EXPECT_EQ(player->numMaterials("shard"), 0);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 15);
    EXPECT_EQ(notes.count("walletIncreased"), 3);
}

TEST_F(ZOPlayerRewardsTest, GrantPriceGivesLootAndCurrencies)
{
    EXPECT_TRUE(player->tryGrantPrice(price({{"regular", 4}}, {{"ore", 2}})));
    EXPECT_EQ(player->numMaterials("ore"), 2);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 4);
    EXPECT_TRUE(player->grantPriceContents(price({{"premium", 1}})));
    EXPECT_EQ(player->getWallet().getAmount("premium"), 1);
    EXPECT_EQ(player->neededLoot("ore"), 0);
    EXPECT_FALSE(player->isLootNeeded("ore"));
}

TEST_F(ZOPlayerRewardsTest, GrantedCombatantsNeedTheirRecords)
{
    // The grant converts surplus copies against the roster first, which reads the hero's record.
    RewardInfo twice;
    twice.m_combatants[{"hero", 1}] = 2;
    Reward bundle;
    bundle.addReward(twice);
    EXPECT_FATAL(player->grantReward(bundle, true), "All configs empty for ProgressionCombatant");
}

}  // namespace
}  // namespace PlayerTest
