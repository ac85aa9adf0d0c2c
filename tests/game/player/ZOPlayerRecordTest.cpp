#include "PlayerFixture.h"

#include "Campus.h"
#include "LootDropper.h"
#include "LuckTracker.h"
#include "model/Goal.h"

using namespace Vrn;

namespace PlayerTest {
namespace {

using ZOPlayerRecordTest = PlayerFixture;

TEST_F(ZOPlayerRecordTest, FreshPlayerStartsEmptyAndIsTheGamesLocalPlayer)
{
    ZOPlayer fresh;
    EXPECT_TRUE(fresh.needsAllConfig());
    EXPECT_EQ(fresh.legacyValue(), -1);
    EXPECT_TRUE(fresh.campuses().empty());
    EXPECT_EQ(fresh.currentCampusIndex(), 0);
    EXPECT_EQ(fresh.currentCampusOrNull(), nullptr);
    EXPECT_TRUE(fresh.pendingCharges().empty());
    EXPECT_TRUE(fresh.isGamePlayer());
    EXPECT_TRUE(fresh.gameQueryFirst());
    EXPECT_TRUE(fresh.canSave());
    EXPECT_GE(fresh.lootDropper().roll(), 0.0f);
    EXPECT_LT(fresh.lootDropper().roll(), 100.0f);

    EXPECT_EQ(ZOPlayer::local(), player.get());
    EXPECT_EQ(ZOPlayer::getLocal(), player);
    // The loot and price code reaches the same player.
    EXPECT_EQ(ZOPlayerServices::local(), static_cast<ZOPlayerServices*>(player.get()));
}

TEST_F(ZOPlayerRecordTest, LocalAccessorsWithoutAPlayer)
{
    Player::setCurrentPlayer(nullptr);
    EXPECT_FALSE(ZOPlayer::hasLocal());
    EXPECT_EQ(ZOPlayer::tryGetLocal(), nullptr);
    EXPECT_EQ(ZOPlayerServices::local(), nullptr);
    EXPECT_FATAL(ZOPlayer::getLocal(), "null player in ZOPlayer::getLocal");
    EXPECT_FATAL(ZOPlayer::local(), "no local player");
}

TEST_F(ZOPlayerRecordTest, JsonIsRefusedAndStartupNeedsACampus)
{
    EXPECT_FATAL(player->readJson(JsonMap()), "Psssshhhh, json...");
    EXPECT_TRUE(player->toJson().isEmpty());
    EXPECT_FATAL(player->onStartupComplete(), "Invalid key/index '0' with value '0' for container 'm_campuss'");
}

TEST_F(ZOPlayerRecordTest, GoalRewardsGrantNothing)
{
    ModelTest::configureObjectives("[]");
    Goal goal;
    goal.readConfig(JsonMap(R"({"goal-id": "g", "reward-id": "coins", "reward-xp": 50})"));
    player->grantGoalReward(goal);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 0);
    EXPECT_EQ(player->getXp(), 0);
}

TEST_F(ZOPlayerRecordTest, ActivePlayTimeKeepsWholeSecondsAndTheFractionApart)
{
    player->addFractional(0.4);
    player->addActivePlayTime(0.7);
    EXPECT_EQ(player->activePlayTimeSeconds(), 1);
    EXPECT_NEAR(player->activePlayTimeFraction(), 0.1, 1e-9);

    ZOPlayer visited;
    visited.setRemote(true);
    visited.addActivePlayTime(5.0);
    EXPECT_EQ(visited.activePlayTimeSeconds(), 0);
}

TEST_F(ZOPlayerRecordTest, BlockedInteractionsOverrideTheAnswer)
{
    EXPECT_TRUE(player->isInteractionAllowed(3, "x"));
    for (int32_t kind = 0; kind < 12; ++kind) player->blockedInteractions().push_back(kind);
    for (int kind = 0; kind < 12; ++kind) EXPECT_FALSE(player->isInteractionAllowed(kind)) << kind;
    player->blockedInteractions().clear();
    EXPECT_TRUE(player->isInteractionAllowed(3));
}

TEST_F(ZOPlayerRecordTest, CountersDefaultToZeroAndIgnoreNonPositiveDamage)
{
    player->addCombatDamage("boss", -5);
    player->addCombatDamage("boss", 0);
    EXPECT_EQ(player->combatDamageDealtTo("boss"), 0);
    player->addCombatDamage("boss", 7);
    player->addCombatDamage("boss", 3);
    EXPECT_EQ(player->combatDamageDealtTo("boss"), 10);

    EXPECT_EQ(player->squattersDefeatedInGroup("g"), 0);
    player->recordSquatterDefeat("g");
    player->recordSquatterDefeat("g");
    EXPECT_EQ(player->squattersDefeatedInGroup("g"), 2);
    EXPECT_EQ(player->bossTierDefeats("b", "t"), 0);
    player->recordBossTierDefeat("b", "t");
    EXPECT_EQ(player->bossTierDefeats("b", "t"), 1);
    EXPECT_EQ(player->bossTierDefeats("b", "u"), 0);

    player->queueAction("a", "{}");
    player->queueAction("b", "1");
    ASSERT_EQ(player->queuedActions().size(), 2u);
    EXPECT_EQ(player->queuedActions().front().first, "a");
}

}  // namespace
}  // namespace PlayerTest
