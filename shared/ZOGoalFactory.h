#pragma once
// The game's goal factory, installed into the engine's goal manager once per process. The
// game's goals and their progress come with the goals subsystem; until then it makes none.

#include "model/GoalManager.h"

namespace Vrn {

class ZOGoalFactory : public GoalFactory {
public:
    virtual ~ZOGoalFactory() = default;

    // Goals and their progress.
    void reload() override {}
    Goal* getGoal(const std::string&) override { return nullptr; }
    std::vector<Goal*> createGoals() override { return {}; }
    std::shared_ptr<GoalProgress> createGoalProgress(Goal*) override { return nullptr; }
    // The per-goal set-up after every table is read.
    void finalizeGoal(Goal*) override {}
};

}  // namespace Vrn
