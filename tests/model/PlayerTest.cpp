// The engine player: experience and levels, level-up notes, currency events, the current players.

#include "ModelFixtures.h"
#include "core/ActionPerformer.h"
#include "core/EngineServices.h"
#include "model/GoalProgressManager.h"
#include "model/Level.h"
#include "model/PlayerLevelManager.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "support/LogCapture.h"

using ModelTest::TestPlayer;

namespace {

// Records the objective events a player sends to its goals.
class RecordingGoals : public Vrn::GoalProgressManager {
public:
    using GoalProgressManager::GoalProgressManager;
    using GoalProgressManager::onObjectiveEvent;
    bool onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount,
                          int64_t amount2) override
    {
        events.push_back(name + "/" + parameter + "/" + std::to_string(amount));
        return GoalProgressManager::onObjectiveEvent(name, parameter, amount, amount2);
    }
    std::vector<std::string> events;
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.game.makeGoals = [](Vrn::Player* player) { return new RecordingGoals(player); };
        Vrn::PlayerLevelManager::getInstance().buildLevels(
            Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100, "featuredModalID": "lv2"},
                               {"level": 3, "xp": 300}])"),
            Vrn::JsonArray("[]"));
        player = std::make_unique<TestPlayer>();
        notes.follow<Vrn::XPChangedNote>("xp");
        notes.follow<Vrn::PlayerLevelChangedNote>("level");
        notes.follow<Vrn::ShowFeaturedModalNote>("modal", [](const auto& n) { return n.modalId; });
        notes.follow<Vrn::QVEventTracking::BizIntQVEvent::LEVEL_UP>(
            "tracked", [](const auto& n) { return std::to_string(n.level->level()); });
    }

    RecordingGoals& goals() { return static_cast<RecordingGoals&>(*player->getGoalProgressManager()); }

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    std::unique_ptr<TestPlayer> player;
    ModelTest::NoteLog notes;
};

TEST_F(PlayerTest, GainingSeveralLevelsReportsEachLevelReachedInTurn)
{
    player->addXp(50);
    EXPECT_DOUBLE_EQ(player->getLevel(), 1.5);
    player->levelUps.clear();
    notes.names.clear();
    goals().events.clear();
    env.iapLevels.clear();

    EXPECT_TRUE(player->addXp(300));
    EXPECT_DOUBLE_EQ(player->getLevel(), 3.0);
    EXPECT_EQ(player->getXp(), 300);
    EXPECT_EQ(player->getXpAboveCap(), 50);
    EXPECT_EQ(player->levelUps, (std::vector<int>{2, 3}));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"xp", "modal:lv2", "tracked:2", "tracked:3", "level"}));
    EXPECT_EQ(goals().events, (std::vector<std::string>{"levelChanged//1"}));
    EXPECT_EQ(env.iapLevels, (std::vector<int>{3}));
}

TEST_F(PlayerTest, ExperienceAtTheTopLevelIsBankedUntilAHigherLevelExists)
{
    player->addXp(300);
    notes.names.clear();
    EXPECT_FALSE(player->addXp(50));
    EXPECT_EQ(player->getXp(), 300);
    EXPECT_EQ(player->getXpAboveCap(), 50);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"xp"}));

    Vrn::PlayerLevelManager::getInstance().buildLevels(
        Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}, {"level": 3, "xp": 300},
                           {"level": 4, "xp": 340}, {"level": 5, "xp": 1000}])"),
        Vrn::JsonArray("[]"));
    player->levelUps.clear();
    EXPECT_TRUE(player->addXp(0));
    EXPECT_EQ(player->getXp(), 350);
    EXPECT_EQ(player->getXpAboveCap(), 0);
    EXPECT_EQ(player->levelUps, (std::vector<int>{4}));
}

TEST_F(PlayerTest, ZeroExperienceBelowTheTopOnlyTellsTheChange)
{
    player->addXp(50);
    notes.names.clear();
    goals().events.clear();
    EXPECT_FALSE(player->addXp(0));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"xp"}));
    EXPECT_TRUE(goals().events.empty());
    EXPECT_DOUBLE_EQ(player->getLevel(), 1.5);
}

TEST_F(PlayerTest, EarnedCurrencyIsReportedPerTypeAboveZero)
{
    Vrn::WalletPrice price;
    price.setAmount("premium", 5);
    EXPECT_TRUE(player->earnCurrency(price));
    EXPECT_EQ(player->getWallet().getAmount("premium"), 5);
    EXPECT_EQ(goals().events,
              (std::vector<std::string>{"earnedCurrency/premium/5", "gainedCurrency/premium/5"}));
    EXPECT_FALSE(player->isPayer());
}

TEST_F(PlayerTest, RemotePlayerLevelsReachItsGoalsButNotThePurchaseManager)
{
    player->setRemote(true);
    EXPECT_TRUE(player->addXp(100));
    EXPECT_EQ(goals().events, (std::vector<std::string>{"levelChanged//1"}));
    EXPECT_TRUE(env.iapLevels.empty());
}

TEST_F(PlayerTest, ShownPlayerIsTheRemoteOneWhileSet)
{
    auto local = std::make_shared<TestPlayer>();
    auto remote = std::make_shared<TestPlayer>();
    Vrn::Player::setCurrentPlayer(local);
    EXPECT_EQ(Vrn::Player::getShownPlayer(), local);
    Vrn::Player::setRemotePlayer(remote);
    EXPECT_EQ(Vrn::Player::getShownPlayer(), remote);
    Vrn::Player::setRemotePlayer(nullptr);
    EXPECT_EQ(Vrn::Player::getShownPlayer(), local);
}

TEST_F(PlayerTest, GoalRewardGrantsRewardThenExperienceThenTellsTheGame)
{
    ModelTest::JsonGoalFactory factory;
    Vrn::Goal* goal = factory.add(R"({"goal-id": "g", "reward-id": "chest", "reward-xp": 100})");
    player->grantGoalReward(*goal);
    EXPECT_EQ(player->rewards, (std::vector<std::string>{"goalReward:chest"}));
    EXPECT_EQ(player->getXp(), 100);
    EXPECT_EQ(player->rewarded, (std::vector<std::string>{"g"}));
}

}  // namespace

namespace {

// Records the time handed to a player and to its goals, in order.
std::vector<std::string> timeLog;

class TimedGoals : public Vrn::GoalProgressManager {
public:
    using GoalProgressManager::GoalProgressManager;
    void passTime(double seconds) override
    {
        timeLog.push_back(std::string(getPlayer()->isRemote() ? "remote" : "local") + " goals " +
                          std::to_string(int(seconds)));
    }
};

class TimedPlayer : public TestPlayer {
public:
    void passTime(double seconds) override
    {
        timeLog.push_back(std::string(isRemote() ? "remote" : "local") + " " + std::to_string(int(seconds)));
        TestPlayer::passTime(seconds);
    }
};

TEST(PlayerServicesTest, PlayersGetTheEngineManagersThroughTheGameInterface)
{
    ModelTest::Environment env;
    TestPlayer player;
    ASSERT_NE(player.getGoalProgressManager(), nullptr);
    EXPECT_EQ(player.getGoalProgressManager()->getPlayer(), &player);
    EXPECT_NE(player.getTimedPromoManager(), nullptr);
    EXPECT_NE(player.getAchievementProgressManager(), nullptr);
}

TEST(PlayerServicesTest, EngineTickPassesTimeToTheLocalPlayerItsGoalsThenTheVisitedPlayer)
{
    ModelTest::Environment env;
    env.game.makeGoals = [](Vrn::Player* player) { return new TimedGoals(player); };
    auto local = std::make_shared<TimedPlayer>();
    auto remote = std::make_shared<TimedPlayer>();
    remote->setRemote(true);
    timeLog.clear();

    auto& services = Vrn::engineServices();
    ASSERT_TRUE(services.passCurrentPlayerTime && services.passVisitedPlayerTime);
    services.passCurrentPlayerTime(2.0);
    services.passVisitedPlayerTime(2.0);
    EXPECT_TRUE(timeLog.empty());

    Vrn::Player::setCurrentPlayer(local);
    Vrn::Player::setRemotePlayer(remote);
    services.passCurrentPlayerTime(3.0);
    services.passVisitedPlayerTime(3.0);
    EXPECT_EQ(timeLog, (std::vector<std::string>{"local 3", "local goals 3", "remote 3"}));
}

TEST(PlayerServicesTest, EngineGiftsAndPurchaseSummariesReachTheCurrentPlayer)
{
    ModelTest::Environment env;
    auto& services = Vrn::engineServices();
    services.claimGift("welcome");  // no current player: nothing happens
    env.game.applyTransactions(Vrn::JsonMap(R"({"Deco": {"lamp": 1}})"));

    auto player = std::make_shared<TestPlayer>();
    Vrn::Player::setCurrentPlayer(player);
    services.claimGift("welcome");
    EXPECT_EQ(player->rewards, (std::vector<std::string>{"giftReward:"}));
    env.game.applyTransactions(Vrn::JsonMap(R"({"Deco": {"lamp": 2}})"));
    EXPECT_EQ(player->inventoryCount("Deco", "lamp"), 2);
}

TEST(PlayerServicesTest, EngineActionsReachTheLocalPlayer)
{
    ModelTest::Environment env;
    env.game.makeGoals = [](Vrn::Player* player) { return new RecordingGoals(player); };
    auto& actions = Vrn::ActionPerformer::services();
    ASSERT_TRUE(actions.currentPlayer);
    EXPECT_EQ(actions.currentPlayer(), nullptr);

    auto player = std::make_shared<TestPlayer>();
    Vrn::Player::setCurrentPlayer(player);
    auto& goals = static_cast<RecordingGoals&>(*player->getGoalProgressManager());
    Vrn::ActionPlayer* local = actions.currentPlayer();
    ASSERT_NE(local, nullptr);
    local->earnCurrency("premium", 5);
    local->onObjectiveEvent("built", "house", 2);
    env.now = 4242;
    local->markOfferWallViewed("network");
    EXPECT_EQ(player->getWallet().getAmount("premium"), 5);
    EXPECT_EQ(goals.events, (std::vector<std::string>{"earnedCurrency/premium/5", "gainedCurrency/premium/5",
                                                      "built/house/2"}));
    EXPECT_EQ(player->getOfferWallLastViewed(), 4242);
}

}  // namespace
