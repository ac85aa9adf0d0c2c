// A player's goal-progress manager: starting eligible goals, events, completion, failure,
// viewing, time, timed promotions and saving.

#include "GoalProgress.pb.h"
#include "ModelFixtures.h"
#include "TimedPromo.pb.h"
#include "model/GoalProgressManager.h"
#include "model/Objective.h"
#include "model/PlayerLevelManager.h"
#include "model/TimedPromo/TimedPromoFactory.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "support/LogCapture.h"

namespace {

class GoalProgressManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelTest::configureObjectives(R"({
            "one": {"objective-id": "one", "message": "build", "required-count": 1},
            "two": {"objective-id": "two", "message": "build", "required-count": 2},
            "free": {"objective-id": "free", "message": "any"}})");
        Vrn::JsonMap promos;
        promos.replaceOrAdd("TimedPromo", Vrn::JsonMap(R"({
            "ev": {"id": "ev", "className": "Event", "eventName": "buy", "requiredCount": 1, "duration": 10},
            "stuck": {"id": "stuck", "className": "Event", "eventName": "buy", "requiredCount": 1, "duration": 10,
                      "canFail": false}})"));
        Vrn::ConfigurationSet::getInstance().addJson(promos);
        Vrn::TimedPromo::Factory::getInstance().reload();
        Vrn::GoalManager::getInstance().configReady();
        Vrn::GoalProgressManager::resetTimeAccumulators();
        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}])"),
                                                           Vrn::JsonArray("[]"));
        player = std::make_shared<ModelTest::TestPlayer>();
        Vrn::Player::setCurrentPlayer(player);
        player->addXp(0);  // level 1
        player->getTimedPromoManager()->load(KestrinMessages::TimedPromoManager());
        manager = player->getGoalProgressManager();
    }

    // Adds goals and makes the registry list them.
    Vrn::Goal* add(const std::string& json)
    {
        Vrn::Goal* goal = factory.add(json);
        Vrn::GoalManager::getInstance().configReady();
        return goal;
    }

    std::vector<std::string> ids(const Vrn::GoalProgressManager::GoalList& goals)
    {
        std::vector<std::string> result;
        for (Vrn::Goal* goal : goals) result.push_back(goal->getId());
        return result;
    }

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    ModelTest::JsonGoalFactory factory;
    std::shared_ptr<ModelTest::TestPlayer> player;
    Vrn::GoalProgressManager* manager = nullptr;
    ModelTest::NoteLog notes;
};

TEST_F(GoalProgressManagerTest, CheckGoalsStartsEligibleGoalsUpToTheLimit)
{
    add(R"({"goal-id": "r1", "priority": 1, "required-steps": ["two"]})");
    add(R"({"goal-id": "r2", "priority": 2, "required-steps": ["two"]})");
    add(R"({"goal-id": "a", "priority": 3, "autostart": false, "required-steps": ["two"]})");
    add(R"({"goal-id": "b", "priority": 4, "required-steps": ["two"]})");
    notes.follow<Vrn::GoalsInitialized>("init");
    manager->checkGoals();
    EXPECT_EQ(ids(manager->getActiveGoalsByPriority()), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(notes.count("init"), 1);

    manager->startGoal(factory.getGoal("b"));
    manager->startGoal(factory.getGoal("b"));
    EXPECT_EQ(manager->getActiveGoalCount(), 3u);
    manager->setMaxGoals(2);
    manager->checkGoals();
    EXPECT_EQ(manager->getActiveGoalCount(), 3u);
    EXPECT_EQ(notes.count("init"), 2);
}

TEST_F(GoalProgressManagerTest, PrecompleteGoalsWithoutRewardAreAcknowledgedSilently)
{
    Vrn::Goal* silent = add(R"({"goal-id": "s", "priority": 1, "reward-if-precomplete": false,
                                "required-steps": ["free"]})");
    Vrn::Goal* after = add(R"({"goal-id": "d", "priority": 0, "dependencies": ["s"], "required-steps": ["two"]})");
    Vrn::Goal* rewarded = add(R"({"goal-id": "r", "priority": 2, "required-steps": ["free"]})");
    notes.follow<Vrn::GoalAcknowledgedNote>("ack");
    EXPECT_EQ(ids(manager->getEligibleGoals()), (std::vector<std::string>{"r"}));
    EXPECT_TRUE(manager->isGoalAcknowledged(silent));
    EXPECT_EQ(manager->getAcknowledgedGoalCount(), 1u);
    EXPECT_EQ(notes.count("ack"), 0);
    EXPECT_FALSE(manager->areDependenciesComplete(after));
    EXPECT_EQ(ids(manager->getEligibleGoals()), (std::vector<std::string>{"r"}));
    EXPECT_EQ(manager->getAcknowledgedGoalCount(), 1u);
    (void)rewarded;
}

TEST_F(GoalProgressManagerTest, CompletingPostsItsNotesInOrderAndRewardsThePlayer)
{
    Vrn::Goal* goal = add(R"({"goal-id": "g", "show-completion": false, "reward-id": "box", "reward-xp": 0,
                              "required-steps": ["one"]})");
    manager->startGoal(goal);
    notes.follow<Vrn::GoalComplete>("complete");
    notes.follow<Vrn::GoalProgressUpdatedNote>("updated");
    notes.follow<Vrn::GoalsInitialized>("init");
    notes.follow<Vrn::GoalAcknowledgedNote>("ack");
    EXPECT_TRUE(manager->onObjectiveEvent("build", 1, 0));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"complete", "updated", "init", "ack", "updated"}));
    EXPECT_EQ(player->rewards, (std::vector<std::string>{"goalReward:box"}));
    EXPECT_EQ(manager->getGoalState(goal), 5);
    EXPECT_TRUE(manager->isGoalViewed(goal));
    notes.names.clear();
    manager->acknowledgeGoal(goal);
    EXPECT_TRUE(notes.names.empty());

    Vrn::Goal* other = add(R"({"goal-id": "f", "required-steps": ["two"]})");
    EXPECT_EQ(manager->getGoalState(other), 0);
    EXPECT_FALSE(manager->isGoalViewed(other));
    manager->startGoal(other);
    notes.follow<Vrn::GoalFailedNote>("failed");
    manager->failGoal(other, false);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(manager->getGoalState(other), 6);
}

TEST_F(GoalProgressManagerTest, AShownCompletionWaitsForTheFirstView)
{
    Vrn::Goal* goal = add(R"({"goal-id": "g", "required-steps": ["one"]})");
    manager->startGoal(goal);
    notes.follow<Vrn::GoalUpdateCompleteNote>("waiting");
    notes.follow<Vrn::GoalViewedNote>("viewed");
    notes.follow<Vrn::GoalComplete>("complete");
    manager->onObjectiveEvent("build", 1, 0);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"waiting"}));
    EXPECT_EQ(manager->getUnviewedGoalCount(), 1u);
    notes.names.clear();
    manager->markGoalViewed(goal);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"viewed", "complete", "viewed"}));
    manager->markGoalViewed(goal);  // no longer running
    EXPECT_EQ(notes.count("viewed"), 2);
}

TEST_F(GoalProgressManagerTest, TimePassesInWholeStepsSharedByEveryManager)
{
    Vrn::Goal* timed = add(R"({"goal-id": "t", "duration": 3, "show-completion": false,
                               "disabled": "alive", "required-steps": ["two"]})");
    env.bools["alive"] = true;
    manager->startGoal(timed);
    for (int i = 0; i < 3; ++i) manager->passTime(0.5);
    EXPECT_EQ(manager->getGoalProgress(timed)->getElapsedSeconds(), 1);
    for (int i = 0; i < 6; ++i) manager->passTime(0.5);
    EXPECT_EQ(manager->getGoalState(timed), 6);  // ran out at 3 whole seconds

    Vrn::Goal* failing = add(R"({"goal-id": "f", "disabled": "alive", "required-steps": ["two"]})");
    manager->startGoal(failing);
    env.bools["alive"] = false;
    for (int i = 0; i < 9; ++i) manager->passTime(0.5);
    EXPECT_EQ(manager->getGoalState(failing), 6);
}

TEST_F(GoalProgressManagerTest, GoalsOfEndedPromotionsFailAlsoWhenThePromotionMayNotFail)
{
    Vrn::Goal* promoted = add(R"({"goal-id": "p", "timed-Id": "ev", "required-steps": ["two"]})");
    Vrn::Goal* stuck = add(R"({"goal-id": "s", "timed-Id": "stuck", "required-steps": ["two"]})");
    Vrn::Goal* unknown = add(R"({"goal-id": "u", "timed-Id": "nowhere", "required-steps": ["two"]})");
    manager->setMaxGoals(0);
    for (Vrn::Goal* goal : {promoted, stuck, unknown}) manager->startGoal(goal);

    manager->onObjectiveEvent("build", 1, 0);  // no promotion running: ignored
    EXPECT_EQ(manager->getObjectiveProgress(promoted, "two"), 0);
    manager->onObjectiveEvent("buy", 1, 0);    // starts both promotions
    ASSERT_EQ(player->getTimedPromoManager()->getTimeRemaining("ev"), 10);
    manager->onObjectiveEvent("build", 1, 0);
    EXPECT_EQ(manager->getObjectiveProgress(promoted, "two"), 1);
    EXPECT_EQ(manager->getObjectiveProgress(unknown, "two"), 0);

    for (int i = 0; i < 6; ++i) player->getTimedPromoManager()->passTime(2.0);  // both run out
    EXPECT_EQ(manager->getGoalState(promoted), 6);
    EXPECT_EQ(manager->getGoalState(stuck), 3);  // its promotion ran out after the last note
    manager->passTime(4.5);
    EXPECT_EQ(manager->getGoalState(stuck), 6);
    EXPECT_EQ(manager->getGoalState(unknown), 3);
}

TEST_F(GoalProgressManagerTest, AVisitedFriendsPromotionsLeaveTheLocalGoalsAlone)
{
    Vrn::Goal* promoted = add(R"({"goal-id": "p", "timed-Id": "ev", "required-steps": ["two"]})");
    manager->onObjectiveEvent("buy", 1, 0);
    manager->startGoal(promoted);

    ModelTest::TestPlayer friendPlayer;
    friendPlayer.setRemote(true);
    friendPlayer.getTimedPromoManager()->load(KestrinMessages::TimedPromoManager());
    friendPlayer.getTimedPromoManager()->expirePromo("ev");
    EXPECT_EQ(manager->getGoalState(promoted), 3);

    Vrn::Goal* later = add(R"({"goal-id": "l", "required-steps": ["two"]})");
    friendPlayer.getTimedPromoManager()->forceStartPromo("ev");
    EXPECT_EQ(manager->getGoalState(later), 0);
    EXPECT_FALSE(friendPlayer.getGoalProgressManager()->onObjectiveEvent("build", 1, 0));
    EXPECT_EQ(manager->getObjectiveProgress(promoted, "two"), 0);
    EXPECT_FATAL(friendPlayer.getGoalProgressManager()->getEligibleGoals(),
                 "Asked for eligible goals on remote player");
    EXPECT_FATAL(friendPlayer.getGoalProgressManager()->completeGoal(later, false), "Goal marked on remote player");
}

TEST_F(GoalProgressManagerTest, SaveAndLoadKeepValidRecordsOnly)
{
    Vrn::Goal* done = add(R"({"goal-id": "done", "show-completion": false, "required-steps": ["one"]})");
    Vrn::Goal* running = add(R"({"goal-id": "run", "required-steps": ["two"]})");
    manager->startGoal(done);
    manager->startGoal(running);
    manager->onObjectiveEvent("build", 1, 0);
    KestrinMessages::GoalProgressManager msg;
    manager->save(&msg);
    msg.add_completed_goals("gone");
    auto* bad = msg.add_goal_progress();
    bad->set_goal_id("done");
    auto* pair = bad->add_objective_counts();
    pair->set_key("two");

    ModelTest::TestPlayer other;
    Vrn::GoalProgressManager* loaded = other.getGoalProgressManager();
    loaded->load(msg);
    EXPECT_EQ(ids(loaded->getCompletedGoals()), (std::vector<std::string>{"done"}));
    EXPECT_EQ(loaded->getGoalState(done), 5);
    EXPECT_EQ(ids(loaded->getActiveGoals()), (std::vector<std::string>{"run"}));
    EXPECT_EQ(loaded->getObjectiveProgress(running, "two"), 1);
    EXPECT_EQ(loaded->getCurrentObjectiveOfGoal(running)->getId(), "two");
    EXPECT_FATAL(loaded->toJson(), "Psssshhhh, json...");
    EXPECT_FATAL(loaded->readJson(Vrn::JsonMap()), "Psssshhhh, json...");

    loaded->reset();
    EXPECT_EQ(loaded->getActiveGoalCount(), 0u);
    EXPECT_EQ(loaded->getAcknowledgedGoalCount(), 1u);
}

}  // namespace
