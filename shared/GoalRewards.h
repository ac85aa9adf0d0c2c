#pragma once
// Granting a goal's own reward outside its slide show.

namespace Vrn {

class Goal;

// Grants the reward the goal's "reward-id" names to the local player with doobers and no
// building; nothing when the goal names no reward.
void awardGoalReward(const Goal& goal);

}  // namespace Vrn
