#pragma once
// The game's progress record of one goal.

#include <memory>

#include "model/GoalProgress.h"

namespace Vrn {

class ZOGoalProgress : public GoalProgress {
public:
    // A new record for the goal, tracked by no one yet.
    static std::shared_ptr<ZOGoalProgress> create(Goal* goal);

    explicit ZOGoalProgress(Goal* goal) : GoalProgress(goal) {}
};

}  // namespace Vrn
