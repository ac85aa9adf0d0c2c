// The game goal progress manager's goal life: ties to characters, the daily rotation, refresh
// places and display order, eligibility, completion, acknowledgement and bribe expiry.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BribeProgress.h"
#include "Campus.h"
#include "Character.h"
#include "DialogNotes.h"
#include "GoalsFixture.h"
#include "ZOGoalProgress.h"
#include "common/Notif/NC.h"
#include "model/GoalProgress.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class GoalLifeTest : public GoalsTest::PlayerGoalsFixture {
protected:
    std::shared_ptr<Character> addHero(const std::string& id, Campus* campus = nullptr)
    {
        Campus& into = campus ? *campus : player->currentCampus();
        into.addCharacter(id);
        return into.findCharacterById(id);
    }

    std::vector<std::string> trackedNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : env.events) names.push_back(event.name);
        return names;
    }

    std::vector<std::string> runningIds()
    {
        std::vector<std::string> ids;
        for (Goal* goal : goals().getActiveGoals()) ids.push_back(goal->getId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(GoalLifeTest, AGoalStartsOnlyWhenItCanBeTiedToItsCharacterOrTheDailyRotation)
{
    heroes(R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "s"},
               {"characterId": "busy", "class": "Character", "defaultSkinId": "s"}])");
    loadGoals(R"([{"objective-id": "o", "message": "m", "required-count": 1}])", R"([
        {"goal-id": "busyQuest", "characterId": "busy", "required-steps": ["o"]},
        {"goal-id": "daily", "isDaily": true, "required-steps": ["o"]},
        {"goal-id": "other", "characterId": "busy", "required-steps": ["o"]},
        {"goal-id": "plain", "required-steps": ["o"]},
        {"goal-id": "quest", "characterId": "hero", "required-steps": ["o"]}])");
    const std::shared_ptr<Character> hero = addHero("hero");
    const std::shared_ptr<Character> busy = addHero("busy");
    ASSERT_TRUE(hero && busy);
    busy->setPendingGoal(goal("busyQuest"));
    ModelTest::NoteLog notes;
    notes.follow<QuestAvailableNote>("questAvailable");

    goals().startGoal(goal("quest"));
    EXPECT_EQ(goals().getGoalState(goal("quest")), GoalProgress::OptionalComplete) << "running";
    EXPECT_EQ(hero->pendingGoal(), goal("quest"));
    EXPECT_EQ(notes.count("questAvailable"), 1);
    EXPECT_EQ(goals().lastStartedGoalId(), "quest");

    goals().startGoal(goal("other"));  // its character already offers another goal
    goals().startGoal(goal("plain"));
    EXPECT_EQ(goals().getGoalState(goal("other")), GoalProgress::NotStarted);
    EXPECT_EQ(goals().getGoalState(goal("plain")), GoalProgress::NotStarted);

    goals().startGoal(goal("daily"));
    EXPECT_EQ(goals().getGoalState(goal("daily")), GoalProgress::OptionalComplete);
    EXPECT_EQ(notes.count("questAvailable"), 1) << "only a character's goal is announced";
    const std::vector<std::string> tracked = trackedNames();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "storyAvailable"), 2);
    EXPECT_EQ(goals().lastStartedGoalId(), "daily");
}

TEST_F(GoalLifeTest, AGoalWhoseCharacterLivesOnTheSecondCampusIsEligibleAndTiedThere)
{
    heroes(R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "s"}])");
    loadGoals("[]", R"([{"goal-id": "quest", "characterId": "hero"}, {"goal-id": "stray", "characterId": "nobody"}])");
    KestrinMessages::Player document;
    auto* campuses = document.MutableExtension(KestrinMessages::zo_player);
    campuses->add_campuses()->set_map_id("default");
    campuses->add_campuses()->set_map_id("second");
    player = newPlayer(document);
    Player::setCurrentPlayer(player);
    ASSERT_EQ(player->campuses().size(), 2u);
    const std::shared_ptr<Character> hero = addHero("hero", player->campuses()[1].get());

    EXPECT_TRUE(goals().areDependenciesComplete(goal("quest")));
    EXPECT_FALSE(goals().areDependenciesComplete(goal("stray"))) << "no campus holds its character";
    goals().checkGoals();
    EXPECT_EQ(runningIds(), std::vector<std::string>{"quest"});
    EXPECT_EQ(hero->pendingGoal(), goal("quest"));
}

TEST_F(GoalLifeTest, RefreshInspectsTheFreePlacesInDisplayOrderAndInspectedGoalsUseThemUp)
{
    heroes(R"([{"characterId": "b", "class": "Character", "defaultSkinId": "s"},
               {"characterId": "c", "class": "Character", "defaultSkinId": "s"},
               {"characterId": "d", "class": "Character", "defaultSkinId": "s"}])");
    // Display order: A (3), then B and D (2, D's lower priority first), then C (1).
    loadGoals("[]", R"([
        {"goal-id": "A", "autostart": false, "displayOrder": 3},
        {"goal-id": "B", "characterId": "b", "displayOrder": 2, "priority": 5},
        {"goal-id": "C", "characterId": "c", "displayOrder": 1},
        {"goal-id": "D", "characterId": "d", "displayOrder": 2, "priority": 1},
        {"goal-id": "daily", "isDaily": true, "displayOrder": 9}])");
    for (const char* id : {"b", "c", "d"}) addHero(id);
    goals().startGoal(goal("daily"));

    goals().checkGoals();  // two places: A is inspected but not started, D starts
    EXPECT_EQ(runningIds(), (std::vector<std::string>{"D", "daily"}));
    goals().checkGoals();  // one place: A again
    EXPECT_EQ(runningIds(), (std::vector<std::string>{"D", "daily"}));

    std::vector<Goal*> order = {goal("C"), goal("A"), goal("B"), goal("D")};
    std::sort(order.begin(), order.end(), ZOGoalProgressManager::displaysBefore);
    std::vector<std::string> ids;
    for (Goal* g : order) ids.push_back(g->getId());
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "D", "B", "C"}));
}

TEST_F(GoalLifeTest, DependantsWaitForAcknowledgementAndStateTwoTurnsFiveOnAcknowledging)
{
    loadGoals(R"([{"objective-id": "o", "message": "m", "required-count": 1}])",
              R"([{"goal-id": "a", "isDaily": true, "required-steps": ["o"]},
                  {"goal-id": "b", "isDaily": true, "dependencies": ["a"]}])");
    goals().setAutoAcknowledge(false);
    goals().startGoal(goal("a"));
    goals().completeGoal(goal("a"), true);
    EXPECT_EQ(goals().getGoalState(goal("a")), GoalProgress::RequiredComplete);
    EXPECT_TRUE(goals().isGoalComplete(goal("a")));
    EXPECT_FALSE(goals().areDependenciesComplete(goal("b")));

    goals().acknowledgeGoal(goal("a"));
    EXPECT_EQ(goals().getGoalState(goal("a")), GoalProgress::Acknowledged);
    EXPECT_TRUE(goals().areDependenciesComplete(goal("b")));
    const GoalProgressManager::GoalList eligible = goals().getEligibleGoals();
    EXPECT_EQ(eligible, GoalProgressManager::GoalList{goal("b")});
}

TEST_F(GoalLifeTest, CompletingRecordsTheLastIdsByTypeRunsAcknowledgeActionsOnceAndIgnoresASecondCompletion)
{
    loadGoals("[]", R"([
        {"goal-id": "story", "isDaily": true, "actionsOnAcknowledged": [["cheer", "crowd"]]},
        {"goal-id": "event", "isDaily": true, "goalType": "Event"}])");
    goals().startGoal(goal("story"));
    goals().startGoal(goal("event"));

    goals().completeGoal(goal("story"), false);
    EXPECT_EQ(goals().getGoalState(goal("story")), GoalProgress::Acknowledged);
    EXPECT_EQ(goals().lastCompletedGoalId(), "story");
    goals().completeGoal(goal("event"), false);
    EXPECT_EQ(goals().lastCompletedEventGoalId(), "event");
    EXPECT_EQ(goals().lastCompletedGoalId(), "story");

    goals().completeGoal(goal("story"), false);
    goals().acknowledgeGoal(goal("story"));
    EXPECT_EQ(env.game.actions, std::vector<std::string>{"cheer(crowd)"});
    EXPECT_EQ(goals().getCompletedGoalCount(), 2u);
    const std::vector<std::string> tracked = trackedNames();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "storyFinished"), 2);
}

TEST_F(GoalLifeTest, MarkingGoalsOnAVisitedPlayerIsFatalAndStartsNothing)
{
    loadGoals("[]", R"([{"goal-id": "daily", "isDaily": true}])");
    auto visited = std::make_shared<ZOPlayer>();
    visited->setRemote(true);
    auto& remote = static_cast<ZOGoalProgressManager&>(*visited->getGoalProgressManager());
    remote.startGoal(goal("daily"));
    EXPECT_EQ(remote.getActiveGoalCount(), 0u);
    EXPECT_FALSE(remote.onObjectiveEvent("m", "", 1, 0));
    EXPECT_EQ(TestSupport::failure([&] { remote.completeGoal(goal("daily"), false); }), "Goal marked on remote player");
    EXPECT_EQ(TestSupport::failure([&] { remote.failGoal(goal("daily"), false); }), "Goal marked on remote player");
}

// A bribe hero whose goal pays regular coins in three steps: "paid" (refunded on failure),
// "kept" (not refunded) and "open" (refunded, never completed).
class BribeExpiryTest : public GoalLifeTest {
protected:
    void SetUp() override
    {
        GoalLifeTest::SetUp();
        heroes(R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "s", "briberyId": "bribe"}])");
        loadGoals(R"([
            {"objective-id": "paid", "message": "payBribe", "keys": ["regular"], "required-count": 30,
             "bribeType": "currency", "m_refundOnFail": true},
            {"objective-id": "kept", "message": "payBribe", "keys": ["regular"], "required-count": 20,
             "bribeType": "currency"},
            {"objective-id": "open", "message": "payBribe", "keys": ["regular"], "required-count": 50,
             "bribeType": "currency", "m_refundOnFail": true}])",
                  R"([{"goal-id": "bribe", "isBribe": true, "required-steps": ["paid", "kept", "open"]}])");
        WalletPrice coins;
        coins.setAmount("regular", 100);
        player->earnCurrency(coins);
    }
};

TEST_F(BribeExpiryTest, AnExpiredBribeRefundsItsCompletedRefundableStepsAndTheHeroLeaves)
{
    addHero("hero");
    goals().startGoal(goal("bribe"));
    const auto record = std::dynamic_pointer_cast<BribeProgress>(goals().getGoalProgress(goal("bribe")));
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->completeStep(*goal("bribe")->findObjective("paid")));
    ASSERT_TRUE(record->completeStep(*goal("bribe")->findObjective("kept")));
    EXPECT_EQ(regular(), 50) << "both steps paid";

    goals().failGoal(goal("bribe"), true);
    EXPECT_EQ(regular(), 80) << "only the refundable step comes back";
    EXPECT_EQ(goals().getGoalState(goal("bribe")), GoalProgress::NotStarted) << "expired, in no list";
    EXPECT_EQ(goals().getFailedGoalCount(), 0u);
    EXPECT_EQ(player->currentCampus().findCharacterById("hero"), nullptr);
    const std::vector<std::string> tracked = trackedNames();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "unlockCharacterExpired"), 1);
}

TEST_F(BribeExpiryTest, ABribeWithoutItsHeroKeepsRunningAfterAReport)
{
    goals().startGoal(goal("bribe"));
    const std::string format = "Bribe %s expired but character doesn't exist.";
    const int reportsBefore = TestSupport::contentErrors(format);
    goals().failGoal(goal("bribe"), true);
    EXPECT_EQ(TestSupport::contentErrors(format), reportsBefore + 1);
    EXPECT_TRUE(goals().getGoalProgress(goal("bribe")));
    EXPECT_EQ(regular(), 100);
}

}  // namespace
