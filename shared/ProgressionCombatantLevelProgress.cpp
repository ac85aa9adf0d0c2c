#include "ProgressionCombatantLevelProgress.h"

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"

namespace Vrn {

ProgressionCombatantLevelProgress::ProgressionCombatantLevelProgress(LevelProgressOwner& owner,
                                                                     const std::string& levelSetId, int32_t level,
                                                                     int64_t xp)
    : m_xp(xp), m_owner(&owner), m_levelSetId(levelSetId)
{
    m_currentLevel = ProgressionCombatantLevel::getLevel(levelSetId, level);
    if (!m_currentLevel) {
        // A saved level the configuration no longer holds: keep the hero at the top of its set.
        const size_t top = ProgressionCombatantLevel::levelCount(levelSetId);
        VRN_CLOG_NAMED("ProgressionCombatantLevelProgress", "Level %d of %s is above its set '%s' (top %d)", level,
                       owner.progressOwnerId().c_str(), levelSetId.c_str(), int(top));
        if (top == 0) VRN_FAIL("ProgressionCombatantLevel set '%s' has no levels", levelSetId.c_str());
        m_currentLevel = ProgressionCombatantLevel::getLevel(levelSetId, int32_t(top));
        m_xp = 0;
    }
    m_nextLevel = ProgressionCombatantLevel::nextLevel(*m_currentLevel);
}

size_t ProgressionCombatantLevelProgress::maxLevel() const
{
    return ProgressionCombatantLevel::levelCount(m_levelSetId);
}

int64_t ProgressionCombatantLevelProgress::totalXpToLevel() const
{
    if (!m_nextLevel) VRN_FAIL("ProgressionCombatantLevelProgress::totalXpToLevel() called but at maxLevel.");
    return m_nextLevel->xpRequired();
}

int64_t ProgressionCombatantLevelProgress::xpToNextLevel() const
{
    return totalXpToLevel() - m_xp;
}

double ProgressionCombatantLevelProgress::progressFraction() const
{
    const int64_t total = totalXpToLevel();
    return double(m_xp) / double(total);
}

bool ProgressionCombatantLevelProgress::isUnlocked(const ProgressionCombatantLevel& level) const
{
    return level.isUnlockedFor(m_owner->getDamageType());
}

int32_t ProgressionCombatantLevelProgress::highestUnlockedLevel() const
{
    int32_t result = level();
    for (const ProgressionCombatantLevel* next = m_nextLevel; next && isUnlocked(*next);
         next = ProgressionCombatantLevel::nextLevel(*next))
        result = next->level();
    return result;
}

int64_t ProgressionCombatantLevelProgress::maxXpAddable() const
{
    if (!m_nextLevel) return 0;
    int64_t result = xpToNextLevel();
    // A locked level's bar fills to one short of it, never completes.
    if (!isUnlocked(*m_nextLevel)) return result - 1;
    const ProgressionCombatantLevel* next = ProgressionCombatantLevel::nextLevel(*m_nextLevel);
    for (; next && isUnlocked(*next); next = ProgressionCombatantLevel::nextLevel(*next)) result += next->xpRequired();
    return next ? result + next->xpRequired() - 1 : result;
}

std::pair<const ProgressionCombatantLevel*, int64_t> ProgressionCombatantLevelProgress::previewAddXp(int64_t amount) const
{
    int64_t cost = xpToNextLevel();
    if (amount < cost) return {m_currentLevel, m_xp + amount};
    const ProgressionCombatantLevel* reached = m_currentLevel;
    const ProgressionCombatantLevel* candidate = m_nextLevel;
    while (true) {
        if (!candidate) return {reached, 0};
        if (amount < cost) return {reached, amount};
        amount -= cost;
        reached = candidate;
        candidate = ProgressionCombatantLevel::nextLevel(*candidate);
        if (candidate) cost = candidate->xpRequired();
    }
}

bool ProgressionCombatantLevelProgress::addXp(int64_t amount)
{
    const int64_t cap = maxXpAddable();
    if (amount > cap)
        VRN_FAIL("Adding %lld xp to %s, but max xp addable is %lld.", (long long)amount,
                 m_owner->progressOwnerId().c_str(), (long long)cap);
    if (amount <= 0) VRN_FAIL("Adding non positive xp to %s.", m_owner->progressOwnerId().c_str());
    int64_t total = m_xp + amount;
    bool levelled = false;
    while (m_nextLevel && total >= m_nextLevel->xpRequired()) {
        total -= m_nextLevel->xpRequired();
        m_currentLevel = m_nextLevel;
        m_nextLevel = ProgressionCombatantLevel::nextLevel(*m_currentLevel);
        levelled = true;
    }
    m_xp = total;
    if (levelled) Notif::NC<Notif::Generic>::instance().post(CombatantLevelUpNote{m_owner});
    return levelled;
}

}  // namespace Vrn
