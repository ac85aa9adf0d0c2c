#pragma once
// A hero's level and the experience gathered within it, along the hero's level set: lookups,
// the cap on experience that may be added below the first locked level, and the level-up with
// its note. Owned by its hero; the level records belong to the level-set table.

#include <cstdint>
#include <string>
#include <utility>

#include "LevelProgressOwner.h"
#include "ProgressionCombatantLevel.h"
#include "common/Lifetime.h"

namespace Vrn {

class ProgressionCombatantLevelProgress {
public:
    // A level and experience as given (not normalised). A level above the set's highest is
    // taken as the highest level with no experience, reported as a content error; fatal for an
    // unknown set or a level below 1.
    ProgressionCombatantLevelProgress(LevelProgressOwner& owner, const std::string& levelSetId, int32_t level,
                                      int64_t xp);

    // State
    int32_t level() const { return m_currentLevel->level(); }
    int64_t xp() const { return m_xp; }
    bool isMaxLevel() const { return m_nextLevel == nullptr; }
    size_t maxLevel() const;

    // Experience to the next level; fatal at the highest level.
    int64_t totalXpToLevel() const;
    int64_t xpToNextLevel() const;
    double progressFraction() const;

    // Locks: the highest level reachable through unlocked levels, and the experience that can be
    // added without completing a locked level (0 at the highest level).
    int32_t highestUnlockedLevel() const;
    int64_t maxXpAddable() const;

    // Experience
    // The level and experience within it that adding the amount would give; ignores locks.
    std::pair<const ProgressionCombatantLevel*, int64_t> previewAddXp(int64_t amount) const;
    // Adds experience; true when a level was gained (one CombatantLevelUpNote is posted). Fatal,
    // changing nothing, above maxXpAddable or for 0 or less.
    bool addXp(int64_t amount);

private:
    bool isUnlocked(const ProgressionCombatantLevel& level) const;

    Lifetime m_lifetime;
    int64_t m_xp = 0;
    const ProgressionCombatantLevel* m_currentLevel = nullptr;
    const ProgressionCombatantLevel* m_nextLevel = nullptr;
    LevelProgressOwner* m_owner = nullptr;
    std::string m_levelSetId;
};

}  // namespace Vrn
