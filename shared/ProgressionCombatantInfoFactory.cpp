#include "ProgressionCombatantInfoFactory.h"

namespace Vrn {

ProgressionCombatantInfoFactory& ProgressionCombatantInfoFactory::instance()
{
    static ProgressionCombatantInfoFactory factory;
    return factory;
}

void ProgressionCombatantInfoFactory::reload()
{
    ConfigObjectFactory::reload();
    for (const std::string& id : m_configs.getKeys()) {
        if (m_configs.getType(id) != JsonValueType::Object) continue;
        const JsonMap record = m_configs.getMap(id);
        m_combatantBySkin[record.getString("defaultSkinId")] = record.getString("characterId");
    }
}

std::string ProgressionCombatantInfoFactory::combatantForSkin(const std::string& skinId) const
{
    const auto it = m_combatantBySkin.find(skinId);
    return it == m_combatantBySkin.end() ? std::string() : it->second;
}

}  // namespace Vrn
