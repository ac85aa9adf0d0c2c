#pragma once
// The goal state of one player: running goals with their progress records, completed, failed,
// fully completed and acknowledged goals; starts eligible goals, applies objective events, runs
// timed goals out and fails goals whose condition or promotion ended.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "common/Lifetime.h"

namespace KestrinMessages {
class GoalProgress;
class GoalProgressManager;
}  // namespace KestrinMessages

namespace Vrn {

class Goal;
class GoalProgress;
class JsonMap;
class Objective;
class Player;
namespace TimedPromo::Notification {
struct Deactivated;
}

class IGoalProgressManager {
public:
    virtual ~IGoalProgressManager() = default;
};

class GoalProgressManager : public IGoalProgressManager {
public:
    using GoalList = std::list<Goal*>;

    explicit GoalProgressManager(Player* player);
    ~GoalProgressManager() override;

    virtual void reevaluateGoals(bool force);
    virtual bool onObjectiveEvent(const std::string& name, int64_t amount, int64_t amount2);
    virtual bool onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount,
                                  int64_t amount2);
    virtual void startGoal(Goal* goal);
    virtual void checkGoals();
    virtual void checkGoalComplete(Goal* goal, bool startNext);
    virtual void passTime(double seconds);
    virtual void updateTimedGoals(double seconds);
    virtual void setCompleteUnviewedGoals(bool complete);
    virtual int32_t getGoalState(Goal* goal);
    virtual Goal* findDependentGoal(Goal* goal, const GoalList& goals);
    virtual int64_t getObjectiveProgress(Goal* goal, const std::string& objectiveId);
    virtual GoalList getActiveGoals();
    virtual GoalList getCompletedGoals();
    virtual Objective* getCurrentObjective();
    virtual std::shared_ptr<GoalProgress> getGoalProgress(Goal* goal);
    virtual Objective* getCurrentObjectiveOfGoal(Goal* goal);
    virtual bool areDependenciesComplete(Goal* goal);
    virtual void setMaxGoals(int32_t maxGoals);
    virtual bool isGoalViewed(Goal* goal);
    virtual void markGoalViewed(Goal* goal);
    virtual bool isGoalAcknowledged(Goal* goal);
    virtual std::size_t getAcknowledgedGoalCount();
    virtual std::size_t getActiveGoalCount();
    virtual std::size_t getCompletedGoalCount();
    virtual std::size_t getFullyCompletedGoalCount();
    virtual std::size_t getFailedGoalCount();
    virtual uint32_t getUnviewedGoalCount();
    virtual void reset();
    virtual void readJson(const JsonMap& json);
    virtual JsonMap toJson();
    virtual void save(KestrinMessages::GoalProgressManager* msg);
    virtual void load(const KestrinMessages::GoalProgressManager& msg);
    virtual void resetProgress();
    virtual void setPlayer(Player* player);
    virtual GoalList getEligibleGoals();
    virtual void failGoal(Goal* goal, bool startNext);
    virtual void completeGoal(Goal* goal, bool startNext);
    virtual void onGoalProgressChanged(const std::shared_ptr<GoalProgress>& progress);
    virtual void acknowledgeGoal(Goal* goal);

    void onTimedPromoActivated();
    void onTimedPromoDeactivated(const TimedPromo::Notification::Deactivated& note);
    GoalList getAcknowledgedGoals();
    GoalList getActiveGoalsByPriority();

    int32_t getMaxGoals() const { return _maxGoals; }
    Player* getPlayer() const { return _player; }

    // Zeroes the class-wide time accumulators (a restart of the engine).
    static void resetTimeAccumulators();

    const Lifetime& lifetime() const { return _lifetime; }

protected:
    bool isGoalAlreadyComplete(Goal* goal);
    void failExpiredGoals();
    void failGoalsOfEndedPromos();
    bool isSavedProgressValid(const KestrinMessages::GoalProgress& element);
    bool isRemote() const;
    bool isRunning(Goal* goal) const { return _progress.count(goal) > 0; }

    int32_t _maxGoals = 3;
    std::map<Goal*, std::shared_ptr<GoalProgress>> _progress;
    GoalList _completedGoals;
    GoalList _failedGoals;
    GoalList _fullyCompletedGoals;
    GoalList _acknowledgedGoals;
    bool _suspended = false;
    bool _completeUnviewedGoals = false;
    bool _autoAcknowledge = true;
    Player* _player = nullptr;
    Lifetime _lifetime;
};

// Notes of the manager.
struct GoalComplete {
    Player* player = nullptr;
    Goal* goal = nullptr;
};

struct GoalFailedNote {
    Player* player = nullptr;
    Goal* goal = nullptr;
};

struct GoalAcknowledgedNote {
    Goal* goal = nullptr;
};

struct GoalProgressUpdatedNote {
    Player* player = nullptr;
};

struct GoalsInitialized {};

struct GoalUpdate {
    std::shared_ptr<GoalProgress> progress;
};

struct GoalUpdateCompleteNote {
    std::shared_ptr<GoalProgress> progress;
};

}  // namespace Vrn
