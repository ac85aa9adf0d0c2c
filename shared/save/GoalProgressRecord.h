#pragma once
// The game's part of a saved goal (its ZOGoalProgress extension of the engine's GoalProgress).

#include <cstdint>

namespace KestrinMessages {
class GoalProgress;
}

namespace Vrn {

struct GoalProgressRecord {
    int64_t trashableSeconds = 0;
    bool objectiveActionsDone = false;  // once loaded true, written true on every later save

    // Both fields always; `actionsDoneNow` is the flag as the goal computes it at this save.
    void write(KestrinMessages::GoalProgress& out, bool actionsDoneNow) const;
    static GoalProgressRecord read(const KestrinMessages::GoalProgress& in);
};

}  // namespace Vrn
