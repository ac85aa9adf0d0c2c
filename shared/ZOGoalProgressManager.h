#pragma once
// The game's goal progress manager: ties goals to their character, campaign node or the daily
// rotation, expires bribe goals instead of failing them, acknowledges finished goals, holds
// objective events back while paused, counts neighbour visits once, answers the quest log's
// questions and keeps its own part of the save. Main thread only.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/GoalProgressManager.h"

namespace Vrn {

class Character;
struct ObjectiveProgressMadeNote;
class ZOGoal;
class ZOGoalProgress;
class ZOPlayer;

// A running goal moved on: the HUD shows its progress.
struct ShowGoalProgressNote {
    Goal* goal = nullptr;
};

// A goal was handed to a character of the campus.
struct QuestAvailableNote {};

struct DailyObjectivesUpdatedNote;

class ZOGoalProgressManager : public GoalProgressManager {
public:
    struct QueuedEvent {
        std::string name;
        std::string parameter;
        int64_t amount = 0;
        int64_t amount2 = 0;
    };

    explicit ZOGoalProgressManager(Player* player);
    ~ZOGoalProgressManager() override;

    // Life of a goal
    int32_t getGoalState(Goal* goal) override;
    bool isGoalComplete(Goal* goal);
    bool isGoalFinished(Goal* goal);
    void startGoal(Goal* goal) override;
    void startGoalOnOrderBoard(Goal* goal);
    // Starts eligible goals up to the limit, in display order.
    void checkGoals() override;
    // Every dependency acknowledged, and the goal's character on one of the campuses.
    bool areDependenciesComplete(Goal* goal) override;
    void markGoalViewed(Goal* goal) override;
    // Re-evaluates the running goals (nothing while paused or visiting).
    void refreshGoals();
    // Keeps a progress record for the goal to start from later, unless it runs already, its
    // state is 2, 4, 5 or 6, or the player is visiting.
    void queueGoal(Goal* goal);
    bool isGoalQueued(Goal* goal) const { return m_queuedProgress.count(goal) > 0; }
    void completeGoal(Goal* goal, bool startNext) override;
    // A bribe goal expires back to not started instead of failing.
    void failGoal(Goal* goal, bool startNext) override;
    void acknowledgeGoal(Goal* goal) override;
    void reattachActiveGoals();
    void reannounceCompletedGoals();
    void showGoalCharacterDialog(Goal* goal, std::function<void()> onClose);
    void dismissGoal(Goal* goal);
    void grantGoalReward(Goal* goal);
    void clearLastCompletedEventGoal() { m_lastCompletedEventGoalId.clear(); }

    // Events
    using GoalProgressManager::onObjectiveEvent;
    // Dispatched now (true), or queued while paused (false); ignored on a visited player.
    bool onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount,
                          int64_t amount2) override;
    void flushQueuedEvents();
    void onNeighborVisited(const std::string& neighborId);
    void onObjectiveProgressMade(const ObjectiveProgressMadeNote& note);
    void onDailyObjectivesUpdated(const DailyObjectivesUpdatedNote& note);

    // Queries
    std::shared_ptr<ZOGoalProgress> progressFor(Goal* goal);
    // Viewed, unacknowledged running goals that are not bribes, in display order.
    GoalList questLogGoals();
    GoalList getShownGoals() { return questLogGoals(); }
    // The shown goals with an objective whose "message" holds the text (case-sensitive).
    GoalList getGoalsWithObjectiveMessage(const std::string& text);
    GoalList questLogGoalsWithObjective(const std::string& name) { return getGoalsWithObjectiveMessage(name); }
    int64_t neededAmount(const std::string& itemId);
    bool hasActionObjective(const std::string& actionId, bool onlyOpen);
    bool hasMaterialObjective(const std::string& itemId, bool onlyOpen);

    // Save document
    void save(KestrinMessages::GoalProgressManager* msg) override;
    void load(const KestrinMessages::GoalProgressManager& msg) override;

    // Display order first (higher first), then lower priority, then lower id.
    static bool displaysBefore(Goal* a, Goal* b);

    bool paused = false;
    bool firstFlag = true;
    bool secondFlag = false;

    const std::vector<QueuedEvent>& queuedEvents() const { return m_queue; }
    const std::map<Goal*, std::set<std::string>>& visitedNeighbors() const { return m_visitedNeighbors; }
    const std::string& lastStartedGoalId() const { return m_lastStartedGoalId; }
    const std::string& lastCompletedGoalId() const { return m_lastCompletedGoalId; }
    const std::string& lastCompletedEventGoalId() const { return m_lastCompletedEventGoalId; }
    int64_t lastDailyRollover() const { return m_lastDailyRollover; }
    void setAutoAcknowledge(bool on) { _autoAcknowledge = on; }

private:
    ZOPlayer* gamePlayer() const;
    // The character of the id on the first of the player's campuses that has it.
    std::shared_ptr<Character> firstCharacter(const std::string& characterId) const;
    bool tieToCharacter(ZOGoal& goal);
    bool tieToCampaignNode(ZOGoal& goal);
    void detachFromCharacter(ZOGoal& goal, bool currentCampusOnly);
    void trackStoryAvailable(const Goal& goal) const;
    void trackStoryFinished(const ZOGoal& goal) const;
    void expireBribe(ZOGoal& goal);
    void refundStep(const Objective& objective);
    bool isObjectiveSatisfied(Goal* goal, GoalProgress& record, const Objective& objective) const;
    // Required objectives first, then optional ones, of every running goal in map order, until
    // the test answers true.
    bool anyRunningObjective(const std::function<bool(Goal*, GoalProgress&, const Objective&)>& test);

    std::map<Goal*, std::set<std::string>> m_visitedNeighbors;
    std::map<Goal*, std::shared_ptr<GoalProgress>> m_queuedProgress;
    std::vector<QueuedEvent> m_queue;
    int64_t m_lastDailyRollover = 0;
    std::string m_lastStartedGoalId;
    std::string m_lastCompletedGoalId;
    std::string m_lastCompletedEventGoalId;
};

}  // namespace Vrn
