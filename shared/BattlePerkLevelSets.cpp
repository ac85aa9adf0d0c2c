#include "BattlePerkLevelSets.h"

#include "NumberedSets.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

void BattlePerkLevelSets::load()
{
    m_sets.clear();
    const JsonArray entries = ConfigurationSet::getInstance().getArray("BattlePerkLevel", true);
    for (std::size_t i = 0; i < entries.getSize(); ++i) {
        if (entries.getType(i) != JsonValueType::Object) continue;
        auto level = std::make_unique<BattlePerkLevel>(entries.getMap(i));
        m_sets[level->levelSetId].push_back(std::move(level));
    }
    if (const std::string* gapped = firstGappedSet(m_sets, [](const auto& level) { return level->level; }))
        VRN_FAIL("CharacterLevel set '%s' must start at level 1 and have no gaps.", gapped->c_str());
}

const BattlePerkLevelSets::Levels* BattlePerkLevelSets::find(const std::string& setId) const
{
    const auto it = m_sets.find(setId);
    return it == m_sets.end() ? nullptr : &it->second;
}

}  // namespace Vrn
