#include "CharacterLevelProgress.h"

#include <algorithm>

#include "CharacterLevel.h"
#include "CharacterLevelSets.h"
#include "common/CLog.h"

namespace Vrn {

CharacterLevelProgress::CharacterLevelProgress(std::string levelSetId) : m_levelSetId(std::move(levelSetId)) {}

CharacterLevelProgress::CharacterLevelProgress(std::shared_ptr<const CharacterLevel> record)
    : m_levelSetId(record ? record->setId() : std::string()), m_level(record ? record->level() : 0),
      m_record(std::move(record))
{
}

int32_t CharacterLevelProgress::maxLevel() const
{
    const CharacterLevel::Set* set = CharacterLevelSets::instance().find(m_levelSetId);
    return set ? static_cast<int32_t>(set->size()) : 0;
}

void CharacterLevelProgress::setLevel(int32_t level)
{
    const int32_t most = maxLevel();
    if (most == 0) {
        VRN_CLOG("Unknown CharacterLevel set '%s'; level %i kept without its record", m_levelSetId.c_str(), level);
        m_level = level;
        m_record.reset();
        return;
    }
    const int32_t kept = std::clamp(level, 1, most);
    if (kept != level)
        VRN_CLOG("CharacterLevel set '%s' has no level '%i'; level %i taken", m_levelSetId.c_str(), level, kept);
    m_level = kept;
    m_record = CharacterLevel::sharedLevelInSet(m_levelSetId, kept);
}

}  // namespace Vrn
