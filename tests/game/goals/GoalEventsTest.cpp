// The game goal progress manager's events: the queue while paused, neighbour visits, the quest
// log's questions, its notes and its part of the save.

#include <memory>
#include <string>
#include <vector>

#include "GoalProgress.pb.h"
#include "DailyObjectives.h"
#include "GoalsFixture.h"
#include "Torvik.pb.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "model/GoalProgress.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class GoalEventsTest : public GoalsTest::PlayerGoalsFixture {
protected:
    // Daily goals start without a hero; the running ones are viewed unless asked otherwise.
    void run(const std::vector<std::string>& ids, bool viewed = true)
    {
        for (const std::string& id : ids) {
            goals().startGoal(goal(id));
            if (viewed) goals().markGoalViewed(goal(id));
        }
    }

    int64_t count(const std::string& goalId, const std::string& objectiveId)
    {
        return goals().getObjectiveProgress(goal(goalId), objectiveId);
    }

    static std::vector<std::string> idsOf(const GoalProgressManager::GoalList& list)
    {
        std::vector<std::string> ids;
        for (Goal* g : list) ids.push_back(g->getId());
        return ids;
    }
};

TEST_F(GoalEventsTest, EventsWhilePausedAreQueuedAndCountedInOrderAtTheFlush)
{
    // "first" must be done before "then" counts: only arrival order completes both.
    loadGoals(R"([{"objective-id": "first", "message": "tap", "keys": ["a"], "required-count": 1},
                  {"objective-id": "then", "message": "tap", "keys": ["b"], "required-count": 1,
                   "dependencies": ["first"]},
                  {"objective-id": "more", "message": "tap", "keys": ["c"], "required-count": 9}])",
              R"([{"goal-id": "g", "isDaily": true, "required-steps": ["first", "more"],
                   "optional-steps": ["then"]}])");
    run({"g"});
    const std::string refused = "Goal progress manager is paused, will not dispatch queued.";
    const int refusedBefore = TestSupport::contentErrors(refused);

    goals().paused = true;
    goals().flushQueuedEvents();  // nothing queued: no report even while paused
    EXPECT_EQ(TestSupport::contentErrors(refused), refusedBefore);
    EXPECT_FALSE(goals().onObjectiveEvent("tap", "a", 1, 0));
    EXPECT_FALSE(goals().onObjectiveEvent("tap", "b", 1, 0));
    EXPECT_FALSE(goals().onObjectiveEvent("tap", "c", 2, 0));
    EXPECT_EQ(goals().queuedEvents().size(), 3u);
    EXPECT_EQ(count("g", "more"), 0);

    goals().flushQueuedEvents();
    EXPECT_EQ(TestSupport::contentErrors(refused), refusedBefore + 1);
    EXPECT_EQ(goals().queuedEvents().size(), 3u) << "kept for a later flush";

    goals().paused = false;
    goals().flushQueuedEvents();
    EXPECT_TRUE(goals().queuedEvents().empty());
    EXPECT_EQ(count("g", "more"), 2);
    EXPECT_EQ(goals().getGoalProgress(goal("g"))->getObjectiveStatus("then"), 2) << "counted after first";
    EXPECT_TRUE(goals().onObjectiveEvent("tap", "c", 1, 0));
    EXPECT_EQ(count("g", "more"), 3);
}

TEST_F(GoalEventsTest, TheEnginesActionsReportThroughTheGameManager)
{
    loadGoals(R"([{"objective-id": "o", "message": "tap", "required-count": 5}])",
              R"([{"goal-id": "g", "isDaily": true, "required-steps": ["o"]}])");
    run({"g"});
    ActionPlayer* local = ActionPerformer::services().currentPlayer();
    ASSERT_NE(local, nullptr);
    goals().paused = true;
    local->onObjectiveEvent("tap", "", 2);
    ASSERT_EQ(goals().queuedEvents().size(), 1u) << "held back by the game's manager";
    goals().paused = false;
    goals().flushQueuedEvents();
    EXPECT_EQ(count("g", "o"), 2);
}

TEST_F(GoalEventsTest, ANeighbourCountsOncePerGoalAndOnlyForShownGoalsWithAVisitObjective)
{
    loadGoals(R"([{"objective-id": "visit", "message": "visitNeighbor", "required-count": 5},
                  {"objective-id": "longer", "message": "visitNeighborCampus", "required-count": 5},
                  {"objective-id": "cased", "message": "VisitNeighbor", "required-count": 5}])",
              R"([{"goal-id": "plain", "isDaily": true, "required-steps": ["visit"]},
                  {"goal-id": "long", "isDaily": true, "required-steps": ["longer"]},
                  {"goal-id": "cased", "isDaily": true, "required-steps": ["cased"]},
                  {"goal-id": "unseen", "isDaily": true, "required-steps": ["visit"]}])");
    run({"plain", "long", "cased"});
    run({"unseen"}, false);

    goals().onNeighborVisited("a");
    goals().onNeighborVisited("a");
    goals().onNeighborVisited("b");
    EXPECT_EQ(count("plain", "visit"), 2);
    EXPECT_EQ(goals().visitedNeighbors().count(goal("long")), 1u) << "the message holds the name";
    EXPECT_EQ(count("cased", "cased"), 0) << "case-sensitive";
    EXPECT_EQ(count("unseen", "visit"), 0) << "not viewed: not in the quest log";
    EXPECT_EQ(goals().visitedNeighbors().at(goal("plain")), (std::set<std::string>{"a", "b"}));
}

TEST_F(GoalEventsTest, TheObjectiveMessageFilterKeepsShownGoalsWhoseMessagesHoldTheText)
{
    loadGoals(R"([{"objective-id": "x", "message": "other", "required-count": 1},
                  {"objective-id": "v", "message": "visitNeighbor", "required-count": 1}])",
              R"([{"goal-id": "second", "isDaily": true, "required-steps": ["x"], "optional-steps": ["v"]},
                  {"goal-id": "none", "isDaily": true},
                  {"goal-id": "first", "isDaily": true, "required-steps": ["x"]}])");
    run({"second", "none", "first"});
    EXPECT_EQ(idsOf(goals().getGoalsWithObjectiveMessage("visitNeighbor")), std::vector<std::string>{"second"});
    EXPECT_EQ(idsOf(goals().getGoalsWithObjectiveMessage("")), (std::vector<std::string>{"first", "second"}));
}

TEST_F(GoalEventsTest, QuestLogAndObjectiveQuestionsLookAtRunningGoals)
{
    loadGoals(R"j([{"objective-id": "craft", "message": "completeAction", "keys": ["forge"], "required-count": 1},
                  {"objective-id": "ore", "message": "gather", "total-function": "numMaterials(\"ore\") + 0",
                   "required-count": 4},
                  {"objective-id": "oreBar", "message": "gather", "total-function": "numMaterials(\"oreBar\")",
                   "required-count": 4},
                  {"objective-id": "give", "message": "giveMaterial", "keys": ["gem"], "required-count": 3},
                  {"objective-id": "want", "message": "collect", "keys": ["gem"], "required-count": 5}])j",
              R"([{"goal-id": "low", "isDaily": true, "displayOrder": 1, "required-steps": ["craft", "give"]},
                  {"goal-id": "high", "isDaily": true, "displayOrder": 5, "required-steps": ["ore", "want"]},
                  {"goal-id": "hidden", "isDaily": true, "required-steps": ["oreBar", "want"]},
                  {"goal-id": "bribe", "isBribe": true, "required-steps": ["want"]}])");
    run({"low", "high", "bribe"});
    run({"hidden"}, false);

    EXPECT_EQ(idsOf(goals().questLogGoals()), (std::vector<std::string>{"high", "low"}));
    EXPECT_TRUE(goals().hasActionObjective("forge", true));
    EXPECT_FALSE(goals().hasActionObjective("mill", false));
    EXPECT_TRUE(goals().hasMaterialObjective("ore", false));
    EXPECT_TRUE(goals().hasMaterialObjective("oreBar", false)) << "the unviewed goal still runs";
    EXPECT_FALSE(goals().hasMaterialObjective("or", false)) << "the quoted id must match whole";
    EXPECT_TRUE(goals().hasMaterialObjective("gem", true));
    // Viewed goals only: "want" of high (5) and of the bribe (5), "give" of low (3).
    EXPECT_EQ(goals().neededAmount("gem"), 13);

    goals().onObjectiveEvent("completeAction", "forge", 1, 0);
    EXPECT_FALSE(goals().hasActionObjective("forge", true));
    EXPECT_TRUE(goals().hasActionObjective("forge", false));
}

TEST_F(GoalEventsTest, ProgressIsShownForOpenGoalsThatAreNoBribes)
{
    loadGoals(R"([{"objective-id": "o", "message": "tap", "required-count": 3}])",
              R"([{"goal-id": "quest", "isDaily": true, "required-steps": ["o"]},
                  {"goal-id": "bribe", "isBribe": true, "required-steps": ["o"]}])");
    run({"quest", "bribe"});
    ModelTest::NoteLog notes;
    notes.follow<ShowGoalProgressNote>("shown", [](const ShowGoalProgressNote& note) { return note.goal->getId(); });
    goals().onObjectiveEvent("tap", "", 1, 0);
    EXPECT_EQ(notes.names, std::vector<std::string>{"shown:quest"});

    goals().completeGoal(goal("quest"), false);
    notes.names.clear();
    Notif::NC<Notif::Generic>::instance().post(ObjectiveProgressMadeNote{goal("quest")});
    EXPECT_TRUE(notes.names.empty()) << "complete";
}

TEST_F(GoalEventsTest, ADailyTallyReevaluatesComputedObjectives)
{
    loadGoals(R"([{"objective-id": "score", "total-function": "score", "required-count": 5}])",
              R"([{"goal-id": "g", "isDaily": true, "required-steps": ["score"]}])");
    run({"g"});
    env.numbers["score"] = 5;
    EXPECT_EQ(goals().getCompletedGoalCount(), 0u);
    Notif::NC<Notif::Generic>::instance().post(DailyObjectivesUpdatedNote{nullptr, 3});
    EXPECT_EQ(goals().getGoalState(goal("g")), GoalProgress::Acknowledged);
}

TEST_F(GoalEventsTest, TheSaveKeepsQueueVisitsAndLastIdsAndDropsWhatTheConfigurationLost)
{
    loadGoals(R"([{"objective-id": "visit", "message": "visitNeighbor", "required-count": 5},
                  {"objective-id": "gone", "message": "tap", "required-count": 1}])",
              R"([{"goal-id": "run", "isDaily": true, "required-steps": ["visit"]},
                  {"goal-id": "done", "isDaily": true, "goalType": "Event"},
                  {"goal-id": "old", "isDaily": true, "required-steps": ["gone"]},
                  {"goal-id": "removed", "isDaily": true}])");
    run({"run", "done", "old"});
    goals().completeGoal(goal("done"), false);
    goals().completeGoal(goal("removed"), false);
    goals().onNeighborVisited("b");
    goals().onNeighborVisited("a");
    goals().paused = true;
    goals().onObjectiveEvent("tap", "x", 1, 0);
    goals().onObjectiveEvent("visitNeighbor", "", 2, 7);
    goals().onObjectiveEvent("tap", "y", 3, 0);
    KestrinMessages::Player document;
    player->saveValues(&document);

    const auto& extension = document.goals().GetExtension(KestrinMessages::zo_goal_progress_manager);
    ASSERT_EQ(extension.visited_neighbor_ids_size(), 1);
    EXPECT_EQ(extension.visited_neighbor_ids(0).values(0), "a");
    EXPECT_EQ(extension.queued_progress_size(), 3);
    EXPECT_EQ(extension.last_completed_event_goal_id(), "done");
    EXPECT_TRUE(extension.has_last_daily_refresh_time()) << "written even when 0";

    // The configuration lost "removed" and the objective "gone".
    loadGoals(R"([{"objective-id": "visit", "message": "visitNeighbor", "required-count": 5}])",
              R"([{"goal-id": "run", "isDaily": true, "required-steps": ["visit"]},
                  {"goal-id": "done", "isDaily": true, "goalType": "Event"},
                  {"goal-id": "old", "isDaily": true, "required-steps": ["visit"]}])");
    player = newPlayer(document);
    Player::setCurrentPlayer(player);
    EXPECT_EQ(idsOf(goals().getCompletedGoals()), std::vector<std::string>{"done"});
    EXPECT_EQ(goals().getGoalState(goal("old")), GoalProgress::NotStarted) << "its record named a lost objective";
    EXPECT_EQ(count("run", "visit"), 2);
    EXPECT_EQ(goals().lastCompletedEventGoalId(), "done");
    EXPECT_EQ(goals().lastCompletedGoalId(), "removed");
    EXPECT_EQ(goals().visitedNeighbors().at(goal("run")), (std::set<std::string>{"a", "b"}));

    ASSERT_EQ(goals().queuedEvents().size(), 3u);
    EXPECT_EQ(goals().queuedEvents()[1].amount2, 7);
    goals().flushQueuedEvents();
    EXPECT_EQ(count("run", "visit"), 4);
}

}  // namespace
