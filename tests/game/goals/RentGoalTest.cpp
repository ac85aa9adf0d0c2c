// A story goal of the campus: collecting rent at the campus shop twice completes it; its reward
// comes with the acknowledgement, its actions run once, and its state survives a save and reload
// between the two collections.

#include <memory>
#include <string>
#include <vector>

#include "Campus.h"
#include "Character.h"
#include "GoalsFixture.h"
#include "PlaceableInfoFactory.h"
#include "RentBuilding.h"
#include "RentManager.h"
#include "ZOCurrencies.h"
#include "ZODialogManager.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceableManager.h"
#include "common/Notif/NC.h"
#include "model/GoalProgress.h"

using namespace Vrn;

namespace {

class RentGoalTest : public GoalsTest::PlayerGoalsFixture {
protected:
    void SetUp() override
    {
        PlayerGoalsFixture::SetUp();
        // Rent and rewards arrive as doobers: one doober per coin amount.
        section("CurrencyThreshold", R"([{"amount": 1}])");
        section("ShardThreshold", R"([{"amount": 1000, "valuePerShard": 5}])");
        ZOCurrencies::instance().init();
        section("Placeable", R"({"shop": {"id": "shop", "class": "RentBuilding", "footprint": [1, 1]}})");
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        ZOPlaceableManager::instance().reload();
        PlaceableInfoFactory::instance().reload();
        section("BuildingRent", R"([{"buildingID": "shop", "interval": 50, "amount": [10], "currencyType": ["regular"]}])");
        RentManager::instance().reload();
        section("Reward", R"([{"rewardId": "rentBonus", "currencyName": ["regular"], "currencyAmount": [25]}])");
        RewardInfoFactory::instance().reload();
        heroes(R"([{"characterId": "landlord", "class": "Character", "defaultSkinId": "s"}])");
        loadGoals(R"([{"objective-id": "rentTwice", "message": "collectRent", "keys": ["shop"], "required-count": 2}])",
                  R"([{"goal-id": "collectRent", "characterId": "landlord", "reward-id": "rentBonus",
                       "required-steps": ["rentTwice"], "actionsOnAcknowledged": [["celebrate", "shop"]]}])");
        dialogs.reset(*player);
    }

    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(&dialogs);
        shop.reset();
        PlayerGoalsFixture::TearDown();
    }

    // The player's campus with the landlord and the shop.
    void furnish()
    {
        Campus& campus = player->currentCampus();
        campus.floorPlan().addSquares(0, 0, 10, 10, 0);
        campus.addCharacter("landlord");
        shop.reset(dynamic_cast<RentBuilding*>(ZOPlaceableManager::instance().newObjectForId("shop")));
        ASSERT_TRUE(shop);
        shop->setTimeAccumulator(0.0);
    }

    void collectRent()
    {
        shop->passTime(60.0);
        ASSERT_TRUE(shop->isRentReady());
        shop->onSelected(true);
    }

    ZODialogManager dialogs;
    std::unique_ptr<RentBuilding> shop;
};

TEST_F(RentGoalTest, CollectingRentCompletesTheGoalWhoseAcknowledgementRewardsAndActsOnce)
{
    furnish();
    goals().checkGoals();
    Goal* rentGoal = goal("collectRent");
    ASSERT_EQ(goals().getActiveGoals(), GoalProgressManager::GoalList{rentGoal});
    EXPECT_EQ(player->currentCampus().findCharacterById("landlord")->pendingGoal(), rentGoal);
    goals().markGoalViewed(rentGoal);

    collectRent();
    EXPECT_EQ(goals().getObjectiveProgress(rentGoal, "rentTwice"), 1);
    EXPECT_EQ(regular(), 10);

    // Saved and loaded between the two collections.
    KestrinMessages::Player document;
    player->saveValues(&document);
    Notif::NC<Notif::Generic>::instance().unsubscribe(&dialogs);
    player = newPlayer(document);
    Player::setCurrentPlayer(player);
    dialogs.reset(*player);
    EXPECT_EQ(goals().getObjectiveProgress(rentGoal, "rentTwice"), 1);
    ASSERT_TRUE(goals().getGoalProgress(rentGoal));
    EXPECT_TRUE(goals().getGoalProgress(rentGoal)->isViewed());

    collectRent();
    EXPECT_EQ(goals().getGoalState(rentGoal), GoalProgress::Acknowledged);
    EXPECT_EQ(regular(), 10 + 10 + 25) << "two rents and the goal's reward";
    EXPECT_EQ(env.game.actions, std::vector<std::string>{"celebrate(shop)"});

    goals().acknowledgeGoal(rentGoal);
    goals().completeGoal(rentGoal, true);
    EXPECT_EQ(regular(), 45) << "rewarded once";
    EXPECT_EQ(env.game.actions.size(), 1u);
}

}  // namespace
