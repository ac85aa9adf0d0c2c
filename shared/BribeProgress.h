#pragma once
// The progress record of a bribe goal: a step whose count is reached waits for the player to
// claim it, and is paid when claimed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ZOGoalProgress.h"

namespace Vrn {

class BribeProgress : public ZOGoalProgress {
public:
    static std::shared_ptr<BribeProgress> create(Goal* goal);

    explicit BribeProgress(Goal* goal) : ZOGoalProgress(goal) {}

    // A reached count only announces the step (BribeObjectiveSatisfiedNote); it stays in progress.
    void completeObjective(const std::string& objectiveId) override;

    // Completes and pays the step, then posts BribeRequirementCompleteNote. False, with nothing
    // done, when the player cannot pay.
    bool completeStep(const Objective& step);
    bool isStepCompleted(const Objective& step) const;
    // Completed, or its count meets the step.
    bool isStepSatisfied(const Objective& step);
    // The premium price of finishing the step now; 0 once satisfied.
    int32_t stepSkipCost(const std::string& objectiveId, bool prorate);
    std::size_t remainingSteps() const;
};

// One bribe step was completed and paid.
struct BribeRequirementCompleteNote {
    const Objective* objective = nullptr;
};

}  // namespace Vrn
