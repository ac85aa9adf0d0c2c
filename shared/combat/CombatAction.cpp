#include "combat/CombatAction.h"

#include <boost/format.hpp>

#include "combat/CombatJson.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"

namespace Vrn::Combat {

namespace {

using namespace Json;

int32_t intAt(const JsonMap& json, const char* key)
{
    return isNumber(json.getType(key)) ? json.getIntOr(key, 0) : 0;
}

std::optional<std::map<std::string, std::string>> mappingAt(const JsonMap& json, const char* key)
{
    if (json.getType(key) != JsonValueType::Object) return std::nullopt;
    const JsonMap object = json.getMap(key);
    std::map<std::string, std::string> mapping;
    for (const std::string& name : object.getKeys()) mapping[name] = stringAt(object, name.c_str());
    return mapping;
}

}  // namespace

void ActionInfo::initFromJson(const JsonMap& json)
{
    m_id = stringAt(json, "id");
    m_cooldown = intAt(json, "cooldown");
    m_initialCooldown = intAt(json, "initialCooldown");
    m_priority = intAt(json, "priority");
    m_effects = stringsAt(json, "effects");
    m_prerequisite = stringAt(json, "prerequisite");
    m_prerequisiteDefault = true;
    if (json.getBoolOr("passive", false)) m_type = AbilityType::Passive;
    else m_type = json.getBoolOr("ultimate", false) ? AbilityType::Ultimate : AbilityType::Action;

    const bool passive = m_type == AbilityType::Passive;
    const std::string sequence = stringAt(json, "regularSequence");
    VRN_ASSERT(passive || !sequence.empty(), "Action '%s' is not a passive and must have non-empty 'regularSequence'",
               m_id.c_str());
    const std::string camera = stringAt(json, "regularCamera");
    VRN_ASSERT(passive || !camera.empty(), "Action '%s' is not a passive and must have a non-empty 'regularCamera'",
               m_id.c_str());

    m_regularSequenceMapping = mappingAt(json, "regularSequenceMapping").value_or(std::map<std::string, std::string>{});
    m_regularSequenceMapping.emplace("", sequence);
    m_regularCameraAnimMapping = mappingAt(json, "regularCameraAnimMapping").value_or(std::map<std::string, std::string>{});
    m_regularCameraAnimMapping.emplace("", camera);
    m_critSequenceMapping = mappingAt(json, "critSequenceMapping").value_or(m_regularSequenceMapping);
    m_critSequenceMapping.emplace("", stringAt(json, "critSequence", sequence));
    m_critCameraAnimMapping = mappingAt(json, "critCameraAnimMapping").value_or(m_regularCameraAnimMapping);
    m_critCameraAnimMapping.emplace("", stringAt(json, "critCamera", camera));
    m_actionImg = stringAt(json, "actionImg");
}

ActionInfoFactory& ActionInfoFactory::instance()
{
    static ActionInfoFactory factory;
    return factory;
}

ActionState::ActionState(const std::string& actionId, std::optional<int32_t> levelIndex)
    : m_info(ActionInfoFactory::instance().getConfig(actionId)), m_levelIndex(levelIndex),
      m_cooldownRemaining(m_info->m_initialCooldown)
{
}

bool ActionState::canUse(int64_t actorUid) const
{
    if (m_cooldownRemaining > 0) return false;
    if (m_info->m_prerequisite.empty()) return m_info->m_prerequisiteDefault;
    std::optional<bool> allowed;
    try {
        boost::format format(m_info->m_prerequisite);
        format.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
        allowed = Lua::detail::callExpression<bool>((format % static_cast<long long>(actorUid)).str());
    } catch (const boost::io::format_error&) {
        allowed.reset();
    }
    return allowed.value_or(true);
}

bool ActionState::operator<(const ActionState& other) const
{
    if (isUltimate() != other.isUltimate()) return isUltimate();
    if (m_info->m_priority != other.m_info->m_priority) return m_info->m_priority < other.m_info->m_priority;
    return m_info->m_id < other.m_info->m_id;
}

}  // namespace Vrn::Combat
