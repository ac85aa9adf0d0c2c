#include <gtest/gtest.h>

#include <algorithm>

#include "GameSummary.h"
#include "Torvik.pb.h"
#include "common/Notif/NC.h"
#include "model/GoalProgressManager.h"
#include "model/ModelFixtures.h"
#include "model/Player.h"
#include "model/Wallet.h"

using namespace Vrn;
namespace KM = KestrinMessages;

namespace {

class GameSummaryTest : public ::testing::Test {
protected:
    // The currency types, registered before the player's wallet is made.
    struct CurrencyTypes {
        CurrencyTypes()
        {
            Wallet::getCurrencyTypes().setTypes(
                {{"regular", 0}, {"premium", 1}, {"event", 2}, {"bronze", 3}, {"silver", 4}, {"gold", 5}});
        }
    };

    static void post(int completed, int failed)
    {
        auto& nc = Notif::NC<Notif::Generic>::instance();
        for (int i = 0; i < completed; ++i) nc.post(GoalComplete{});
        for (int i = 0; i < failed; ++i) nc.post(GoalFailedNote{});
    }

    CurrencyTypes types;
    ModelTest::TestGame game;
    ModelTest::TestPlayer player;
};

TEST_F(GameSummaryTest, CountsGoalNotesWhileItLivesAndSavesBothCounts)
{
    KM::GameSummary saved;
    {
        GameSummary summary(&player);
        summary.load(saved);  // absent fields are 0
        post(3, 1);
        GameSummary visited(&player);  // a second player's summary counts too
        post(1, 0);
        EXPECT_EQ(visited.storiesCompleted(), 1);
        summary.save(saved);
    }
    post(5, 5);  // nobody listens any more
    EXPECT_TRUE(saved.has_stories_completed() && saved.has_stories_expired());
    EXPECT_EQ(saved.stories_completed(), 4);
    EXPECT_EQ(saved.stories_expired(), 1);
    EXPECT_FALSE(saved.has_int32_3());

    GameSummary loaded(&player);
    loaded.load(saved);
    post(0, 2);
    EXPECT_EQ(loaded.storiesCompleted(), 4);
    EXPECT_EQ(loaded.storiesExpired(), 3);
}

TEST_F(GameSummaryTest, JsonHasEveryKeyWithTheWalletAndFigures)
{
    player.getWallet().earn(WalletPrice("regular", 70) + WalletPrice("gold", 3));
    GameSummary summary(&player, [] {
        GameSummary::Figures f;
        f.activePlayTimeSeconds = 5400;
        f.gbotFactor = 0.456;
        f.netWorth = 900;
        f.itemsInStorage = 4;
        f.storageCapacity = 10;
        return f;
    });
    post(2, 0);
    const JsonMap json = summary.toJson("purchase");
    // The object keeps its members by name; every key is there once.
    std::vector<std::string> keys = json.getKeys();
    std::vector<std::string> expected = {
        "level", "intent", "xp", "eventLevel", "eventXp", "activePlayTimeHours", "coinsEarned", "coinsEarnedSpent",
        "coinsBought", "coinsBoughtSpent", "premiumEarned", "premiumEarnedSpent", "premiumBought",
        "premiumBoughtSpent", "bronzeEarned", "bronzeEarnedSpent", "silverEarned", "silverEarnedSpent",
        "goldEarned", "goldEarnedSpent", "eventEarned", "eventEarnedSpent", "gbotCoins", "gbotRatio",
        "buildingsOwned", "decosOwned", "unlockedCharacters", "charactersInBribe", "unlockedSkins",
        "craftableSkins", "charactersInSoloActions", "charactersInDualActions", "unlockedDistricts",
        "storiesCompleted", "storiesExpired", "storiesActive", "itemsInStorage", "storageSpacesRemaining",
        "numFriends", "invitesSent", "proceduralMissionSlots", "proceduralsCompleted", "proceduralsDismissed"};
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, sorted);
    EXPECT_EQ(json.getString("intent"), "purchase");
    EXPECT_DOUBLE_EQ(json.getDoubleOr("activePlayTimeHours", 0), 1.5);
    EXPECT_EQ(json.getIntOr("coinsEarned", -1), 70);
    EXPECT_EQ(json.getIntOr("goldEarned", -1), 3);
    EXPECT_EQ(json.getIntOr("gbotRatio", -1), 45);
    EXPECT_EQ(json.getIntOr("eventLevel", -1), 0);  // no event level progress
    EXPECT_EQ(json.getIntOr("eventXp", -1), 0);
    EXPECT_EQ(json.getIntOr("storiesCompleted", -1), 2);
    EXPECT_EQ(json.getIntOr("storageSpacesRemaining", -1), 6);
}

}  // namespace
