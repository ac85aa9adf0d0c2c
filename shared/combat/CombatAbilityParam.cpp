#include "combat/CombatAbilityParam.h"

#include <ostream>

#include "combat/CombatJson.h"
#include "common/DLog.h"

namespace Vrn::Combat {

std::ostream& operator<<(std::ostream& out, AbilityType type)
{
    switch (type) {
    case AbilityType::Action: return out << "AbilityType::Action";
    case AbilityType::Passive: return out << "AbilityType::Passive";
    case AbilityType::Ultimate: return out << "AbilityType::Ultimate";
    case AbilityType::Unknown: return out << "AbilityType::Unknown";
    }
    VRN_FAIL("Unhandled AbilityType [%d]", static_cast<int32_t>(type));
    return out;
}

AbilityParam::AbilityParam(AbilityType type, std::string actionId, std::optional<int32_t> level)
    : m_abilityType(type), m_actionId(std::move(actionId))
{
    if (level) {
        VRN_ASSERT(*level > 0, "Expected level to be supplied as a 1-indexed value. Received = %d", *level);
        m_levelIndex = *level - 1;
    }
}

AbilityParam AbilityParam::fromPower(const JsonMap& powerSet, int32_t tier)
{
    const std::pair<const char*, AbilityType> keys[] = {
        {"action", AbilityType::Action}, {"passive", AbilityType::Passive}, {"ultimate", AbilityType::Ultimate}};
    for (const auto& [key, type] : keys) {
        const std::string actionId = Json::stringAt(powerSet, key);
        if (!actionId.empty()) return AbilityParam(type, actionId, tier);
    }
    return AbilityParam(AbilityType::Unknown, std::string(), tier);
}

std::ostream& operator<<(std::ostream& out, const AbilityParam& ability)
{
    out << "{type=" << ability.m_abilityType << ",id=" << ability.m_actionId;
    if (ability.m_levelIndex) out << ",level=" << *ability.m_levelIndex;
    return out << "}";
}

}  // namespace Vrn::Combat
