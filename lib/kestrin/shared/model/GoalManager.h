#pragma once
// The process-wide registry of goals: the objective configurations, the goal records the game's
// factory makes, in display order, and lookups by id.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/NeededWantedInterface.h"

namespace Vrn {

class Goal;
class GoalProgress;

// Made by the game: owns the goal records and makes the progress records.
class GoalFactory {
public:
    virtual void reload() = 0;
    virtual Goal* getGoal(const std::string& goalId) = 0;
    virtual std::vector<Goal*> createGoals() = 0;
    virtual std::shared_ptr<GoalProgress> createGoalProgress(Goal* goal) = 0;
    virtual void finalizeGoal(Goal* goal) = 0;

protected:
    ~GoalFactory() = default;
};

class GoalManager : public NeededWantedInterface {
public:
    static GoalManager& getInstance();

    void addNeededFiles(std::set<std::string>& files) override;
    void addWantedFiles(std::set<std::string>& files) override;
    void configReady() override;
    void collectDiagnostics(std::vector<ConfigIssue>& issues) override { validate(issues); }
    ~GoalManager() override;

    void validate(std::vector<ConfigIssue>& issues);

    void setGoalFactory(GoalFactory* factory) { _goalFactory = factory; }
    GoalFactory* getGoalFactory() const { return _goalFactory; }

    Goal* findGoal(const std::string& goalId) const;
    Goal* getLoadedGoal(const std::string& goalId) const;
    const std::vector<Goal*>& getGoals() const { return _goals; }
    JsonMap getObjectiveConfig(const std::string& objectiveId) const;
    JsonArray getObjectiveConfigsForGoal(const std::string& goalId) const;
    void finalizeGoals();

    // Lower "priority" first, then the localized names without regard to case.
    static bool compareGoals(const Goal* a, const Goal* b);

private:
    GoalManager() = default;

    GoalFactory* _goalFactory = nullptr;
    std::map<std::string, JsonMap> _objectiveConfigs;
    std::map<std::string, JsonMap> _goalConfigs;
    std::vector<Goal*> _goals;
    std::map<std::string, Goal*> _goalMap;
};

}  // namespace Vrn
