#pragma once
// The game's progress record of one goal: the engine's counts and clock plus the trashable clock,
// the keep-alive mark of a goal whose time ran out with only finished actions left, bribe cost
// settlement and the interrupted-video bookkeeping.

#include <cstdint>
#include <memory>
#include <string>

#include "model/GoalProgress.h"

namespace Vrn {

class Objective;
class ZOGoal;

class ZOGoalProgress : public GoalProgress {
public:
    // A new record for the goal, tracked by no one yet.
    static std::shared_ptr<ZOGoalProgress> create(Goal* goal);

    explicit ZOGoalProgress(Goal* goal) : GoalProgress(goal) {}

    void save(KestrinMessages::GoalProgress& msg) const override;
    void load(const KestrinMessages::GoalProgress& msg) override;
    // "upgradeCharacter" parameters that name a combatant of the player count as its character.
    bool incrementObjective(const std::string& name, const std::string& parameter, int64_t amount,
                            int64_t amount2) override;
    // Completes, then settles the step's cost; an unpayable step stays open.
    void completeObjective(const std::string& objectiveId) override;
    // True when the goal's time is up; a timed goal's clock runs only once it was viewed.
    bool addElapsedTime(int64_t seconds) override;
    void markViewed() override;

    // The goal record; fatal "Not an ZOGoal" for any other kind.
    ZOGoal& gameGoal() const;

    bool isTrashable() const;
    int64_t timeUntilTrashable() const;
    bool isPastDeadline() const;
    bool hasExpired() const { return isPastDeadline() && !m_readyAtExpiry; }
    // Every incomplete objective waits only for a finished character action to be collected.
    bool allRemainingActionsReady() const;
    // The required counts of incomplete objectives whose first parameter is the text.
    int64_t remainingCountForParameter(const std::string& parameter) const;

    int64_t trashableElapsed() const { return m_trashableElapsed; }
    bool readyAtExpiry() const { return m_readyAtExpiry; }
    void markReadyAtExpiry() { m_readyAtExpiry = true; }

protected:
    // Whether the player can pay the objective's bribe cost; a counted report when not.
    bool canSettle(const Objective& objective) const;
    // Spends the objective's bribe cost (currency or material); other kinds cost nothing.
    void settle(const Objective& objective) const;

private:
    int64_t m_trashableElapsed = 0;
    bool m_readyAtExpiry = false;
};

// The goal's trashable time ran out.
struct TrashableTimeExpireNote {
    std::string goalId;
};

}  // namespace Vrn
