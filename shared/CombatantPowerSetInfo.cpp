#include "CombatantPowerSetInfo.h"

#include <utility>

#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

void CombatantPowerSetInfo::initFromJson(const JsonMap& record)
{
    id = record.getString("id");
    title = LocalizedText(record.getString("title").c_str());
    description = LocalizedText(record.getString("description").c_str());
    icon = record.getString("icon");
    upgradeDescription = record.getString("upgradeDescription");
    lockedReason = LocalizedText(record.getString("lockedReason").c_str());

    static const std::pair<const char*, Combat::AbilityType> kKinds[] = {
        {"action", Combat::AbilityType::Action},
        {"passive", Combat::AbilityType::Passive},
        {"ultimate", Combat::AbilityType::Ultimate}};
    for (const auto& [key, type] : kKinds) {
        if (record.getType(key) != JsonValueType::String) continue;
        abilityType = type;
        abilityId = record.getString(key);
        if (abilityId.empty())
            VRN_FAIL("CombatantPowerSetInfo: '%s' has an empty ('action', 'passive', or 'ultimate')", id.c_str());
        return;
    }
    VRN_FAIL("CombatantPowerSetInfo: '%s' is missing a key for ('action', 'passive', or 'ultimate')", id.c_str());
}

}  // namespace Vrn
