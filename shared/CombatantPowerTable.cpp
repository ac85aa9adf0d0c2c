#include "CombatantPowerTable.h"

#include "NumberedSets.h"
#include "ZOActions.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

CombatantPowerTable& CombatantPowerTable::instance()
{
    static CombatantPowerTable table;
    return table;
}

void CombatantPowerTable::loadPowers()
{
    m_setToTiers.clear();
    const JsonArray entries = ConfigurationSet::getInstance().takeArray("CombatantPower", true);
    for (std::size_t i = 0; i < entries.getSize(); ++i) {
        if (entries.getType(i) != JsonValueType::Object) continue;
        auto power = std::make_unique<CombatantPower>(entries.getMap(i));
        if (power->setId.empty()) VRN_FAIL("Encountered CombatantPower object with an empty setId.");
        m_setToTiers[power->setId].push_back(std::move(power));
    }
    if (const std::string* gapped = firstGappedSet(m_setToTiers, [](const auto& power) { return power->tier; }))
        VRN_FAIL("CombatantPower set '%s' must start at tier 1 and have no gaps.", gapped->c_str());
}

CombatantPower* CombatantPowerTable::nextTier(const std::string& setId, const CombatantPower* current) const
{
    const auto& tiers = ZOActions::checkedMapAt(m_setToTiers, setId, "m_setToTiers", "id");
    const size_t index = current ? size_t(current->tier) : 0;
    return index < tiers.size() ? tiers[index].get() : nullptr;
}

CombatantPower* CombatantPowerTable::getTier(const std::string& setId, int32_t tier) const
{
    const auto& tiers = ZOActions::checkedMapAt(m_setToTiers, setId, "m_setToTiers", "setId");
    if (tier < 1 || size_t(tier) > tiers.size()) return nullptr;
    return tiers[size_t(tier) - 1].get();
}

size_t CombatantPowerTable::tierCount(const std::string& setId) const
{
    return ZOActions::checkedMapAt(m_setToTiers, setId, "m_setToTiers", "powerSetId").size();
}

}  // namespace Vrn
