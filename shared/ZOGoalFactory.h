#pragma once
// The game's goal factory, installed once per process into the engine's goal manager: every goal
// is a ZOGoal of the "Goals" section (keyed by "goal-id"), every progress record a ZOGoalProgress,
// or a BribeProgress for a bribe goal.

#include <memory>
#include <string>
#include <vector>

#include "ZOGoal.h"
#include "core/ConfigObjectFactory.h"
#include "model/GoalManager.h"

namespace Vrn {

class ZOGoalConfigFactory : public ConfigObjectFactory<ZOGoal, ZOGoalConfigFactory> {
public:
    static ZOGoalConfigFactory& getInstance();

    // Reads "Goals" in place: the engine's goal manager reads the entries' step lists too.
    void reload() override { readSection(false); }

    // Drops the section once every record is built: later requests are answered from the cache.
    void releaseConfigs();

private:
    ZOGoalConfigFactory() : ConfigObjectFactory("Goals", "goal-id") {}
};

class ZOGoalFactory : public GoalFactory {
public:
    ZOGoalFactory();
    virtual ~ZOGoalFactory() = default;

    void reload() override;
    // Null for an id the section does not hold.
    Goal* getGoal(const std::string& goalId) override;
    // Every configured goal, in byte order of ids.
    std::vector<Goal*> createGoals() override;
    std::shared_ptr<GoalProgress> createGoalProgress(Goal* goal) override;
    void finalizeGoal(Goal* goal) override;

private:
    ZOGoalConfigFactory* m_config;
};

}  // namespace Vrn
