#pragma once
// One level of a hero level set: the experience it costs from the level before and the
// conditions, one per damage type, that keep it locked. Built from one element of the section
// "ProgressionCombatantLevel". The static table holds every set, each listing its levels
// 1, 2, 3, ...; it owns the records until the next load. One per process.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UnlockCondition.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;

// Whether a level is open to a damage type, and the reason shown while it is not.
struct LevelUnlockStatus {
    LocalizedText reason;
    bool unlocked = true;
};

class ProgressionCombatantLevel {
public:
    using LevelSets = std::map<std::string, std::vector<std::unique_ptr<ProgressionCombatantLevel>>>;

    explicit ProgressionCombatantLevel(const JsonMap& record);

    // Level-set table
    // Replaces the sets with the section's; fatal for a record without a set id or a set that
    // does not start at level 1 or has gaps.
    static void loadLevelSets();
    static LevelSets& levelSets();
    // Fatal for an unknown set.
    static size_t levelCount(const std::string& setId);
    // Null above the set's highest level; fatal for an unknown set or a level below 1.
    static const ProgressionCombatantLevel* getLevel(const std::string& setId, int32_t level);
    // The following level of the same set, or null.
    static const ProgressionCombatantLevel* nextLevel(const ProgressionCombatantLevel& level);

    // Unlocking: a damage type without a condition is unlocked.
    LevelUnlockStatus getUnlockCondition(const std::string& damageType) const;
    bool isUnlockedFor(const std::string& damageType) const;

    const std::string& levelSetId() const { return m_levelSetId; }
    int32_t level() const { return m_level; }
    // Experience from the previous level to this one.
    int64_t xpRequired() const { return m_xpRequired; }
    const std::map<std::string, UnlockCondition>& unlockConditions() const { return m_unlockConditions; }

private:
    std::string m_levelSetId;
    int32_t m_level = 0;
    int64_t m_xpRequired = 500;
    std::map<std::string, UnlockCondition> m_unlockConditions;
};

}  // namespace Vrn
