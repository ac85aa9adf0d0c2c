#pragma once
// One player's progress on one goal: objectives in progress with their counts, completed
// objectives, the goal state, the started and viewed flags, and the clock of a timed goal.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KestrinMessages {
class GoalProgress;
}

namespace Vrn {

class Goal;
class JsonMap;
class Objective;

class GoalProgress {
public:
    // The goal state scale shared with the goal-progress manager.
    enum State : int32_t {
        NotStarted = 0,
        Started = 1,
        RequiredComplete = 2,
        OptionalComplete = 3,
        FullyComplete = 4,
        Acknowledged = 5,
        Failed = 6,
    };

    struct CompletionCheck {
        bool complete = false;
        bool progressed = false;
    };

    explicit GoalProgress(Goal* goal);
    virtual ~GoalProgress() = default;

    virtual JsonMap toJson() const;
    virtual void save(KestrinMessages::GoalProgress& msg) const;
    virtual void load(const KestrinMessages::GoalProgress& msg);
    virtual bool incrementObjective(const std::string& name, const std::string& parameter, int64_t amount,
                                    int64_t amount2);
    virtual void completeObjective(const std::string& objectiveId);
    virtual bool addElapsedTime(int64_t seconds);
    virtual int32_t getObjectiveBribeCost(const std::string& objectiveId) const;
    virtual void markViewed();

    void start();
    void startObjectives();
    CompletionCheck checkObjectiveCompletion(const Objective& objective, int64_t count);
    void updateState();
    bool reevaluate(bool force);

    bool isTimed() const;
    int64_t getTimeRemaining() const;
    int64_t getTimeElapsed() const;
    bool isComplete() const { return _state == RequiredComplete || _state == FullyComplete; }
    bool isReadyToFinish() const;
    int64_t getObjectiveProgress(const std::string& objectiveId) const;
    int32_t getObjectiveStatus(const std::string& objectiveId) const;
    std::size_t getObjectiveCount() const;
    std::size_t getCompletedObjectiveCount() const;
    std::string firstIncompleteObjective() const;
    std::vector<std::string> getIncompleteObjectives() const;

    const std::string& getGoalId() const { return _goalId; }
    Goal* getGoal() const { return _goal; }
    int32_t getState() const { return _state; }
    bool isStarted() const { return _started; }
    bool isViewed() const { return _viewed; }
    int64_t getElapsedSeconds() const { return _elapsedSeconds; }
    int64_t getStartTime() const { return _startTime; }
    const std::map<std::string, int64_t>& getInProgressObjectives() const { return _inProgressObjectives; }
    const std::vector<std::string>& getCompletedObjectives() const { return _completedObjectives; }

protected:
    void trackQuestEvent(const std::string& eventName, const std::string& objectiveId) const;
    bool isObjectiveComplete(const std::string& objectiveId) const;
    bool dependenciesComplete(const Objective& objective) const;

    std::string _goalId;
    std::map<std::string, int64_t> _inProgressObjectives;
    std::vector<std::string> _completedObjectives;
    int32_t _state = NotStarted;
    bool _started = false;
    bool _viewed = false;
    int64_t _elapsedSeconds = 0;
    int64_t _startTime = 0;
    Goal* _goal = nullptr;
};

// Posted when a goal starts (before its record changes).
struct GoalStartedNote {
    GoalProgress* progress = nullptr;
};

struct GoalViewedNote {
    Goal* goal = nullptr;
};

struct ObjectiveProgressMadeNote {
    Goal* goal = nullptr;
};

struct ObjectiveCompleteNote {
    GoalProgress* progress = nullptr;
    std::string objectiveId;
};

}  // namespace Vrn
