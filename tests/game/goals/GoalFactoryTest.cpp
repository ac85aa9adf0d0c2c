#include "GoalsFixture.h"

#include "BribeProgress.h"
#include "ZOGoalProgress.h"

using namespace Vrn;

namespace {

class GoalFactoryTest : public GoalsTest::GoalsFixture {};

std::vector<std::string> idsOf(const std::vector<Goal*>& goals)
{
    std::vector<std::string> ids;
    for (const Goal* goal : goals) ids.push_back(goal->getId());
    return ids;
}

TEST_F(GoalFactoryTest, BuildsEveryGoalOnceInByteOrderAndCachesThem)
{
    section("Objectives", "[]");
    section("Goals", R"([{"goal-id": "b"}, {"goal-id": "a"}, {"goal-id": "B"}])");
    factory.reload();
    Goal* before = factory.getGoal("a");
    EXPECT_EQ(factory.getGoal("absent"), nullptr);

    const std::vector<Goal*> goals = factory.createGoals();
    EXPECT_EQ(idsOf(goals), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(goals[1], before);
    EXPECT_EQ(factory.getGoal("a"), before);
    EXPECT_EQ(factory.getGoal("absent"), nullptr);
    EXPECT_NE(dynamic_cast<ZOGoal*>(goals[0]), nullptr);
    // The engine's goal manager still reads the entries' step lists.
    EXPECT_EQ(set.getArray("Goals", true).getSize(), 3u);
}

TEST_F(GoalFactoryTest, ReloadRebuildsAndAnEmptySectionGivesNoGoals)
{
    loadGoals("[]", R"([{"goal-id": "a", "isMain": false}])");
    EXPECT_EQ(idsOf(GoalManager::getInstance().getGoals()), std::vector<std::string>{"a"});

    loadGoals("[]", R"([{"goal-id": "a", "isMain": true}])");
    EXPECT_TRUE(goal("a")->isMain());

    loadGoals("[]", "[]");
    EXPECT_TRUE(GoalManager::getInstance().getGoals().empty());
    EXPECT_EQ(factory.getGoal("a"), nullptr);
}

TEST_F(GoalFactoryTest, BribeGoalsGetBribeProgress)
{
    loadGoals("[]", R"([{"goal-id": "bribe", "isBribe": true}, {"goal-id": "plain"}])");
    const std::shared_ptr<GoalProgress> bribe = factory.createGoalProgress(goal("bribe"));
    const std::shared_ptr<GoalProgress> plain = factory.createGoalProgress(goal("plain"));
    EXPECT_NE(dynamic_cast<BribeProgress*>(bribe.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZOGoalProgress*>(plain.get()), nullptr);
    EXPECT_EQ(dynamic_cast<BribeProgress*>(plain.get()), nullptr);
    EXPECT_NE(bribe, factory.createGoalProgress(goal("bribe")));
    factory.finalizeGoal(nullptr);
}

}  // namespace
