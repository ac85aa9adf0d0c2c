// One player's progress on one goal: objective events, completion, state, bribes, time, saving.

#include "GoalProgress.pb.h"
#include "ModelFixtures.h"
#include "support/LogCapture.h"

namespace {

class GoalProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelTest::configureObjectives(R"({
            "three": {"objective-id": "three", "message": "build", "required-count": 3, "skipCost": 10},
            "five": {"objective-id": "five", "message": "build", "required-count": 5, "skipCost": 10},
            "max": {"objective-id": "max", "message": "score", "required-count": 10, "cumulative": false},
            "keyed": {"objective-id": "keyed", "message": "visit", "required-count": 1, "keys": ["a", "b"]},
            "zero": {"objective-id": "zero", "message": "any"},
            "first": {"objective-id": "first", "message": "go", "required-count": 1},
            "second": {"objective-id": "second", "message": "go2", "required-count": 1, "dependencies": ["first"]},
            "computed": {"objective-id": "computed", "total-function": "gold", "required-count": 100},
            "flag": {"objective-id": "flag", "total-function": "ready"}})");
        Vrn::GoalManager::getInstance().configReady();
        notes.follow<Vrn::GoalStartedNote>("started");
        notes.follow<Vrn::ObjectiveCompleteNote>("complete", [](const auto& n) { return n.objectiveId; });
        notes.follow<Vrn::ObjectiveProgressMadeNote>("progress");
    }

    std::shared_ptr<Vrn::GoalProgress> progressFor(const std::string& json)
    {
        return std::make_shared<Vrn::GoalProgress>(factory.add(json));
    }

    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : env.events) names.push_back(event.name + ":" + event.taxonomy.getString("class"));
        return names;
    }

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    ModelTest::JsonGoalFactory factory;
    ModelTest::NoteLog notes;
};

TEST_F(GoalProgressTest, CumulativeObjectiveCompletesOnItsThirdEvent)
{
    auto progress = progressFor(R"({"goal-id": "g", "required-steps": ["three"], "actionsOnStart": [["hello"]]})");
    EXPECT_FALSE(progress->incrementObjective("build", "", 1, 0));
    EXPECT_TRUE(notes.names.empty());

    progress->start();
    progress->start();
    EXPECT_EQ(notes.count("started"), 1);
    EXPECT_EQ(env.game.actions, (std::vector<std::string>{"hello()"}));
    EXPECT_EQ(progress->getStartTime(), 1000);
    notes.names.clear();

    EXPECT_TRUE(progress->incrementObjective("build", "x", 1, 0));
    EXPECT_TRUE(progress->incrementObjective("build", "x", 1, 0));
    EXPECT_EQ(progress->getObjectiveProgress("three"), 2);
    EXPECT_EQ(progress->getObjectiveBribeCost("three"), 4);
    notes.names.clear();
    EXPECT_TRUE(progress->incrementObjective("build", "x", 1, 0));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"complete:three", "progress"}));
    EXPECT_EQ(progress->getState(), Vrn::GoalProgress::FullyComplete);
    EXPECT_TRUE(progress->isComplete());
    EXPECT_EQ(progress->getObjectiveProgress("three"), 3);
    EXPECT_EQ(progress->getObjectiveBribeCost("three"), 10);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"objectiveStarted:three", "objectiveCompleted:three"}));
    EXPECT_EQ(env.events.back().object, "g");
    EXPECT_EQ(env.events.back().quantity, 1);
    EXPECT_EQ(env.events.back().taxonomy.getString("phylum"), "Quest");
    EXPECT_EQ(env.events.back().taxonomy.getString("order"), "1");
}

TEST_F(GoalProgressTest, NonCumulativeKeyedAndDependentObjectives)
{
    auto progress = progressFor(
        R"({"goal-id": "g", "required-steps": ["max", "keyed", "first", "second"]})");
    progress->start();
    EXPECT_TRUE(progress->incrementObjective("score", "", 5, 0));
    EXPECT_FALSE(progress->incrementObjective("score", "", 3, 0));
    EXPECT_EQ(progress->getObjectiveProgress("max"), 5);
    EXPECT_TRUE(progress->incrementObjective("score", "", 7, 0));
    EXPECT_EQ(progress->getObjectiveProgress("max"), 7);

    EXPECT_FALSE(progress->incrementObjective("visit", "c", 1, 0));
    EXPECT_TRUE(progress->incrementObjective("visit", "b", 1, 0));
    EXPECT_EQ(progress->getObjectiveStatus("keyed"), 2);

    EXPECT_EQ(progress->getObjectiveStatus("second"), 0);
    env.events.clear();
    EXPECT_TRUE(progress->incrementObjective("go", "", 1, 0));
    EXPECT_EQ(progress->getObjectiveStatus("second"), 1);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"objectiveCompleted:first", "objectiveStarted:second"}));
    EXPECT_EQ(progress->firstIncompleteObjective(), "max");
    EXPECT_EQ(progress->getIncompleteObjectives(), (std::vector<std::string>{"max", "second"}));
    EXPECT_EQ(progress->getCompletedObjectiveCount(), 2u);
}

TEST_F(GoalProgressTest, StatesFollowTheObjectiveLists)
{
    auto zero = progressFor(R"({"goal-id": "z", "required-steps": ["zero"], "optional-steps": ["three"]})");
    zero->start();
    EXPECT_EQ(zero->getState(), Vrn::GoalProgress::RequiredComplete);

    auto optional = progressFor(R"({"goal-id": "o", "required-steps": ["three"], "optional-steps": ["zero"]})");
    optional->start();
    EXPECT_EQ(optional->getState(), Vrn::GoalProgress::OptionalComplete);

    auto none = progressFor(R"({"goal-id": "n", "required-steps": ["three"]})");
    none->start();
    EXPECT_EQ(none->getState(), Vrn::GoalProgress::OptionalComplete);

    auto empty = progressFor(R"({"goal-id": "e"})");
    empty->start();
    EXPECT_EQ(empty->getState(), Vrn::GoalProgress::Started);
    empty->updateState();
    EXPECT_EQ(empty->getState(), Vrn::GoalProgress::FullyComplete);
}

TEST_F(GoalProgressTest, ComputedObjectivesFollowTheirScripts)
{
    auto progress = progressFor(R"({"goal-id": "g", "required-steps": ["computed", "flag"]})");
    env.numbers["gold"] = 40.0;
    progress->start();
    EXPECT_EQ(progress->getObjectiveProgress("computed"), 40);
    notes.names.clear();
    EXPECT_FALSE(progress->reevaluate(false));
    env.numbers["gold"] = 60;
    EXPECT_TRUE(progress->reevaluate(false));
    EXPECT_EQ(progress->getObjectiveProgress("computed"), 60);
    env.bools["ready"] = true;
    env.numbers["gold"] = 100;
    EXPECT_TRUE(progress->reevaluate(false));
    EXPECT_EQ(progress->getState(), Vrn::GoalProgress::FullyComplete);
    EXPECT_FATAL(progress->checkObjectiveCompletion(*factory.goals.back()->findObjective("flag"), 0),
                 "checkObjectiveCompletion Assumes objective is not already complete.");
}

TEST_F(GoalProgressTest, BribeCostsRoundUpFromSinglePrecision)
{
    auto progress = progressFor(R"({"goal-id": "g", "required-steps": ["three", "five"], "optional-steps": ["max"]})");
    EXPECT_EQ(progress->getObjectiveBribeCost("three"), 0);  // not started
    progress->start();
    EXPECT_EQ(progress->getObjectiveBribeCost("three"), 10);
    EXPECT_EQ(progress->getObjectiveBribeCost("max"), 0);
    progress->incrementObjective("build", "", 1, 0);
    EXPECT_EQ(progress->getObjectiveBribeCost("three"), 7);
    progress->incrementObjective("build", "", 1, 0);
    EXPECT_EQ(progress->getObjectiveBribeCost("five"), 6);
}

TEST_F(GoalProgressTest, TimedGoalsRunOutAndUntimedOnesRefuseTime)
{
    auto timed = progressFor(R"({"goal-id": "t", "duration": 60})");
    EXPECT_FALSE(timed->addElapsedTime(45));
    EXPECT_EQ(timed->getTimeRemaining(), 15);
    EXPECT_TRUE(timed->addElapsedTime(20));
    EXPECT_EQ(timed->getTimeRemaining(), 0);
    EXPECT_EQ(timed->getTimeElapsed(), 65);

    auto untimed = progressFor(R"({"goal-id": "u"})");
    EXPECT_FATAL(untimed->getTimeRemaining(), "Timed goal expected.");
    EXPECT_FATAL(untimed->addElapsedTime(1), "Timed goal expected.");
    const Vrn::JsonMap json = untimed->toJson();
    EXPECT_EQ(json.getKeys(), (std::vector<std::string>{"goal-id", "goal-viewed"}));
    EXPECT_EQ(timed->toJson().getInt64Or("timeRemaining", -1), 0);
}

TEST_F(GoalProgressTest, SaveAndLoadRoundTrip)
{
    Vrn::Goal* goal = factory.add(R"({"goal-id": "g", "required-steps": ["three", "first", "second"]})");
    Vrn::GoalProgress progress(goal);
    progress.start();
    progress.incrementObjective("build", "", 2, 0);
    progress.incrementObjective("go", "", 1, 0);
    progress.markViewed();

    KestrinMessages::GoalProgress msg;
    progress.save(msg);
    EXPECT_EQ(msg.goal_state(), KestrinMessages::GoalProgress::GOAL_OPTIONAL_COMPLETE);
    Vrn::GoalProgress loaded(goal);
    loaded.load(msg);
    EXPECT_EQ(loaded.getCompletedObjectives(), progress.getCompletedObjectives());
    EXPECT_EQ(loaded.getInProgressObjectives(), progress.getInProgressObjectives());
    EXPECT_TRUE(loaded.isStarted());
    EXPECT_TRUE(loaded.isViewed());
    EXPECT_EQ(loaded.getState(), progress.getState());
    EXPECT_EQ(loaded.getStartTime(), 1000);

    msg.set_goal_state(KestrinMessages::GoalProgress::GOAL_FAILED);
    Vrn::GoalProgress failed(goal);
    failed.load(msg);
    EXPECT_EQ(failed.getState(), Vrn::GoalProgress::Failed);
    KestrinMessages::GoalProgress again;
    failed.save(again);
    EXPECT_EQ(again.goal_state(), KestrinMessages::GoalProgress::GOAL_FAILED);

    msg.set_goal_state(KestrinMessages::GoalProgress::GOAL_STATE_7);
    Vrn::GoalProgress bad(goal);
    EXPECT_FATAL(bad.load(msg), "Incompatabile goal state detected");
}

}  // namespace
