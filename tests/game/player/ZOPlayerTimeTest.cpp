#include "PlayerFixture.h"

#include "SmartFingerRulesFactory.h"
#include "common/JsonMap.h"

using namespace Vrn;

namespace PlayerTest {
namespace {

class ZOPlayerTimeTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        notes.follow<PassTimeNote>("passTime", [](const PassTimeNote& note) {
            return std::to_string(note.milliseconds);
        });
        notes.follow<EveryMinuteNote>("minute");
        notes.follow<VideoAdIdleTimerExpiredNote>("idleExpired");
        notes.follow<ShowOfferwallCreditsNote>("showCredits", [](const ShowOfferwallCreditsNote& note) {
            return std::to_string(note.credits);
        });
        notes.follow<VideoAdWatchedNote>("videoWatched");
    }
};

TEST_F(ZOPlayerTimeTest, StepsAreAnnouncedInWholeMilliseconds)
{
    player->passTime(0.0333);
    player->passTime(0.0005);
    player->passTime(0.0166);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"passTime:33", "passTime:0", "passTime:16"}));
}

TEST_F(ZOPlayerTimeTest, EachStepCountsTheSmartFingerCooldownsDown)
{
    SmartFingerRulesFactory& fingers = SmartFingerRulesFactory::instance();
    fingers.resetCooldowns();
    ConfigurationSet::getInstance().setSection(
        "SmartFingerRules", JsonArray(R"([{"smartFingerId": "OpenGame", "rateLimit": 10, "validUIOverlap": [""]}])").node());
    fingers.reload();
    ASSERT_TRUE(fingers.shouldShowFinger(9));  // OpenGame
    player->passTime(4);
    player->passTime(2);
    EXPECT_FLOAT_EQ(fingers.cooldowns().at(9), 4.0f);
    fingers.resetCooldowns();
    ConfigurationSet::getInstance().clear();
    fingers.reload();
}

TEST_F(ZOPlayerTimeTest, NegativeStepsAreFatalUnlessTheCheckIsOff)
{
    EXPECT_FATAL(player->passTime(-0.5), "Encountered negative delta time value of -0.500000");
    EXPECT_TRUE(notes.names.empty());
    const_cast<GameLogicParameters&>(GameLogicParameters::instance()).checkForNegativeDeltaTime = false;
    player->passTime(-0.5);
    EXPECT_EQ(notes.names, std::vector<std::string>{"passTime:-500"});
    GameLogicParameters::resetForTesting();
}

TEST_F(ZOPlayerTimeTest, EveryMinuteOnWholeMinutesOfServerTime)
{
    env.now = 1019;
    player->passTime(0.1);
    env.now = 1020;
    player->passTime(0.1);
    player->passTime(0.1);
    EXPECT_EQ(notes.count("minute"), 2);
}

TEST_F(ZOPlayerTimeTest, QueuedActionsRunOnceInOrder)
{
    player->queueAction("first", "1");
    player->queueAction("second", "[2]");
    player->passTime(0.1);
    player->passTime(0.1);
    EXPECT_EQ(env.game.actions, (std::vector<std::string>{"first(1)", "second([2])"}));
    EXPECT_TRUE(player->queuedActions().empty());
}

TEST_F(ZOPlayerTimeTest, IdleTimerExpiresOnceAndNeverForAVisitedPlayer)
{
    player->runVideoAdIdleTimer(1.0);
    player->passTime(0.6);
    EXPECT_EQ(notes.count("idleExpired"), 0);
    player->passTime(0.6);
    player->passTime(0.6);
    EXPECT_EQ(notes.count("idleExpired"), 1);
    EXPECT_FALSE(player->isVideoAdIdleTimerRunning());

    ZOPlayer visited;
    visited.setRemote(true);
    visited.runVideoAdIdleTimer(0.5);
    visited.passTime(1.0);
    EXPECT_EQ(notes.count("idleExpired"), 1);
    EXPECT_TRUE(visited.isVideoAdIdleTimerRunning());
}

TEST_F(ZOPlayerTimeTest, OfferwallEventsAreBookedOnceFromTheSummary)
{
    const JsonMap summary(R"({"Currency": {"1": {"ironsource_events": {"a": 10, "b": 5, "c": "x"}}}})");
    player->applyTransactionSummary(summary);
    player->applyTransactionSummary(summary);
    player->applyTransactionSummary(JsonMap(R"({"Currency": {"1": {"ironsource_events": {"a": 10, "d": 7}}}})"));
    // The player shows the credits itself, so only the credit notes are compared.
    std::vector<std::string> credits;
    for (const std::string& name : notes.names)
        if (name.rfind("showCredits", 0) == 0) credits.push_back(name);
    EXPECT_EQ(credits, (std::vector<std::string>{"showCredits:15", "showCredits:7"}));
    EXPECT_EQ(player->bookedOfferwallEvents(), (std::set<std::string>{"a", "b", "d"}));
}

TEST_F(ZOPlayerTimeTest, CreditsShownDuringABattleWaitForItsEnd)
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    player->setInBattle(true);
    nc.post(ShowOfferwallCreditsNote{30});
    nc.post(ShowOfferwallCreditsNote{45});
    EXPECT_EQ(notes.count("videoWatched"), 0);
    EXPECT_EQ(player->pendingOfferwallCredits(), 45);

    player->setInBattle(false);
    player->releaseHeldOfferwallCredits();
    player->releaseHeldOfferwallCredits();
    EXPECT_EQ(notes.count("videoWatched"), 1);
    EXPECT_EQ(player->pendingOfferwallCredits(), 0);

    nc.post(ShowOfferwallCreditsNote{0});
    EXPECT_EQ(notes.count("videoWatched"), 1);
}

TEST_F(ZOPlayerTimeTest, ReceivedCreditsAreBookedAsPremium)
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.post(ReceivedOfferwallCreditsNote{0});
    nc.post(ReceivedOfferwallCreditsNote{-3});
    EXPECT_EQ(player->getWallet().getAmount("premium"), 0);
    nc.post(ReceivedOfferwallCreditsNote{30});
    EXPECT_EQ(player->getWallet().getAmount("premium"), 30);

    // A player that is gone hears nothing.
    { ZOPlayer other; }
    nc.post(ReceivedOfferwallCreditsNote{5});
    EXPECT_EQ(player->getWallet().getAmount("premium"), 35);
}

}  // namespace
}  // namespace PlayerTest
