#include <string>
#include <vector>

#include "BribeProgress.h"
#include "CharacterNotes.h"
#include "ProgressFixture.h"
#include "model/Objective.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

// The bribe of "rex": talk twice, pay 40 regular, then skip a counted step priced 20.
class BribeProgressTest : public GoalsTest::ProgressFixture {
protected:
    void SetUp() override
    {
        ProgressFixture::SetUp();
        loadGoals(R"([
            {"objective-id": "talk", "message": "talk", "required-count": 2, "bribeType": "action"},
            {"objective-id": "pay", "message": "pay", "keys": ["regular"], "required-count": 40,
             "bribeType": "currency"},
            {"objective-id": "count", "message": "count", "required-count": 10, "skipCost": 20}])",
                  R"([{"goal-id": "rex", "isBribe": true, "characterId": "rex",
                       "required-steps": ["talk", "pay", "count"]}])");
        notes.follow<BribeObjectiveSatisfiedNote>(
            "satisfied", [](const BribeObjectiveSatisfiedNote& n) { return n.characterId + "/" + n.objective->getId(); });
        notes.follow<BribeRequirementCompleteNote>(
            "paid", [](const BribeRequirementCompleteNote& n) { return n.objective->getId(); });
        makePlayer();
        bribe = started<BribeProgress>("rex");
    }

    const Objective& step(const std::string& id) { return *goal("rex")->findObjective(id); }

    std::shared_ptr<BribeProgress> bribe;
};

TEST_F(BribeProgressTest, FactoryGivesBribeGoalsTheBribeRecord)
{
    ASSERT_NE(bribe, nullptr);
    EXPECT_EQ(bribe->remainingSteps(), 3u);
}

TEST_F(BribeProgressTest, AReachedStepIsAnnouncedAndWaitsToBeTaken)
{
    bribe->incrementObjective("talk", "", 1, 0);
    EXPECT_TRUE(notes.names.empty());
    EXPECT_FALSE(bribe->isStepSatisfied(step("talk")));
    bribe->incrementObjective("talk", "", 1, 0);
    bribe->incrementObjective("talk", "", 1, 0);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"satisfied:rex/talk", "satisfied:rex/talk"}));
    EXPECT_TRUE(bribe->getCompletedObjectives().empty());
    EXPECT_TRUE(bribe->isStepSatisfied(step("talk")));
    EXPECT_FALSE(bribe->isStepCompleted(step("talk")));
    EXPECT_EQ(bribe->stepSkipCost("talk", true), 0);

    notes.names.clear();
    env.events.clear();
    ASSERT_TRUE(bribe->completeStep(step("talk")));
    EXPECT_EQ(notes.names, std::vector<std::string>{"paid:talk"});
    EXPECT_TRUE(bribe->isStepCompleted(step("talk")));
    EXPECT_EQ(bribe->remainingSteps(), 2u);
    for (const auto& event : env.events) EXPECT_NE(event.name, "storyStepComplete");
}

TEST_F(BribeProgressTest, TakingACurrencyStepPaysItOnlyWhenThePlayerCan)
{
    earn("regular", 39);
    bribe->incrementObjective("pay", "regular", 40, 0);
    TestSupport::LogCapture log;
    const std::string format = "Don't have enough currency to complete bribe %s";
    const int reports = TestSupport::contentErrors(format);
    notes.names.clear();

    EXPECT_FALSE(bribe->completeStep(step("pay")));
    EXPECT_FALSE(bribe->isStepCompleted(step("pay")));
    EXPECT_EQ(player->getWallet().getAmount("regular"), 39);
    EXPECT_TRUE(notes.names.empty());
    EXPECT_EQ(TestSupport::contentErrors(format), reports + 1);

    earn("regular", 11);
    EXPECT_TRUE(bribe->completeStep(step("pay")));
    EXPECT_EQ(player->getWallet().getAmount("regular"), 10);
    EXPECT_EQ(notes.names, std::vector<std::string>{"paid:pay"});
}

TEST_F(BribeProgressTest, SkipCostBlendsTheProratedPriceByTheRate)
{
    bribe->incrementObjective("count", "", 5, 0);
    struct Case {
        double rate;
        bool prorate;
        int32_t cost;
    };
    for (const Case& c : {Case{1.0, true, 10}, Case{0.5, true, 15}, Case{-1.0, true, 20}, Case{0.0, true, 20},
                          Case{0.5, false, 20}, Case{3.0, true, 0}}) {
        GameLogicParameters::instance().bribeProrateRate = c.rate;
        EXPECT_EQ(bribe->stepSkipCost("count", c.prorate), c.cost) << c.rate << " " << c.prorate;
    }
    GameLogicParameters::instance().bribeProrateRate = 1.0;
    bribe->incrementObjective("count", "", 2, 0);
    EXPECT_EQ(bribe->stepSkipCost("count", true), 6) << "ceil(20 * 3 / 10)";
}

// Skip prices from "priceId" follow the player's level: the goal loads without a player and
// prices its steps when first asked.
class BribePriceTest : public GoalsTest::ProgressFixture {};

TEST_F(BribePriceTest, APricedBribeLoadsWithoutAPlayerAndIsPricedOnFirstAsk)
{
    section("Price", R"([{"priceId": "rexPrice", "currencyName": ["regular"], "currencyAmount": [250]}])");
    PriceFactory::instance().reload();
    loadGoals(R"([{"objective-id": "pay", "message": "pay", "keys": ["regular"], "bribeType": "currency"}])",
              R"([{"goal-id": "rex", "isBribe": true, "priceId": "rexPrice", "required-steps": ["pay"]}])");
    ASSERT_NO_THROW(GoalManager::getInstance().finalizeGoals());
    const Objective& pay = *goal("rex")->findObjective("pay");
    EXPECT_EQ(pay.getRequiredCount(), 250);
    EXPECT_EQ(pay.getSkipCost(), 0) << "not priced yet";

    section("Level", R"([{"level": 1, "regularPerPremium": 2}])");
    makePlayer();
    auto bribe = started<BribeProgress>("rex");
    EXPECT_EQ(bribe->stepSkipCost("pay", false), 125) << "250 regular at 2 per premium";
    EXPECT_EQ(pay.getSkipCost(), 125);
}

}  // namespace
