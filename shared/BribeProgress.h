#pragma once
// The progress record of a bribe goal: a step whose count is reached waits for the player to
// claim it.

#include <memory>

#include "ZOGoalProgress.h"

namespace Vrn {

class BribeProgress : public ZOGoalProgress {
public:
    static std::shared_ptr<BribeProgress> create(Goal* goal);

    explicit BribeProgress(Goal* goal) : ZOGoalProgress(goal) {}
};

}  // namespace Vrn
