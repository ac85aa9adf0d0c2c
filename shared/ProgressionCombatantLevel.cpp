#include "ProgressionCombatantLevel.h"

#include "NumberedSets.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

ProgressionCombatantLevel::ProgressionCombatantLevel(const JsonMap& record)
{
    m_levelSetId = record.getString("levelSetId");
    m_level = record.getIntOr("level", 0);
    m_xpRequired = record.getInt64Or("xpRequired", 500);
    if (record.getType("unlockConditions") != JsonValueType::Object) return;
    const JsonMap conditions = record.getMap("unlockConditions");
    for (const std::string& damageType : conditions.getKeys()) {
        if (conditions.getType(damageType) != JsonValueType::Object) continue;
        m_unlockConditions.insert_or_assign(damageType, UnlockCondition(conditions.getMap(damageType)));
    }
}

ProgressionCombatantLevel::LevelSets& ProgressionCombatantLevel::levelSets()
{
    static LevelSets sets;
    return sets;
}

void ProgressionCombatantLevel::loadLevelSets()
{
    LevelSets& sets = levelSets();
    sets.clear();
    const JsonArray entries = ConfigurationSet::getInstance().takeArray("ProgressionCombatantLevel", true);
    for (std::size_t i = 0; i < entries.getSize(); ++i) {
        if (entries.getType(i) != JsonValueType::Object) continue;
        auto level = std::make_unique<ProgressionCombatantLevel>(entries.getMap(i));
        if (level->levelSetId().empty()) VRN_FAIL("Encountered ProgressionCombatantLevel object with an empty setId.");
        sets[level->levelSetId()].push_back(std::move(level));
    }
    if (const std::string* gapped = firstGappedSet(sets, [](const auto& level) { return level->level(); }))
        VRN_FAIL("ProgressionCombatantLevel set '%s' must start at level 1 and have no gaps.", gapped->c_str());
}

namespace {

const std::vector<std::unique_ptr<ProgressionCombatantLevel>>& requireSet(const std::string& setId)
{
    const auto& sets = ProgressionCombatantLevel::levelSets();
    const auto it = sets.find(setId);
    if (it == sets.end()) VRN_FAIL("Trying to access unknown ProgressionCombatantLevel set '%s'", setId.c_str());
    return it->second;
}

}  // namespace

size_t ProgressionCombatantLevel::levelCount(const std::string& setId)
{
    return requireSet(setId).size();
}

const ProgressionCombatantLevel* ProgressionCombatantLevel::getLevel(const std::string& setId, int32_t level)
{
    const auto& levels = requireSet(setId);
    if (level <= 0)
        VRN_FAIL("Trying to get non-existent level '%i' in ProgressionCombatantLevel set '%s'", level, setId.c_str());
    return size_t(level) > levels.size() ? nullptr : levels[size_t(level) - 1].get();
}

const ProgressionCombatantLevel* ProgressionCombatantLevel::nextLevel(const ProgressionCombatantLevel& level)
{
    return getLevel(level.levelSetId(), level.level() + 1);
}

LevelUnlockStatus ProgressionCombatantLevel::getUnlockCondition(const std::string& damageType) const
{
    const auto it = m_unlockConditions.find(damageType);
    if (it == m_unlockConditions.end()) return {};
    return {it->second.reason, it->second.predicate.evaluate()};
}

bool ProgressionCombatantLevel::isUnlockedFor(const std::string& damageType) const
{
    return getUnlockCondition(damageType).unlocked;
}

}  // namespace Vrn
