#include "combat/CombatProc.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <sstream>

#include "combat/CombatAction.h"
#include "combat/CombatArena.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatEffectiveness.h"
#include "combat/CombatFormation.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatJson.h"
#include "combat/CombatNpc.h"
#include "combat/CombatSkin.h"
#include "combat/CombatStatBoostGroup.h"
#include "combat/CombatStats.h"
#include "combat/CombatStatusEffect.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/StringUtils.h"

namespace Vrn::Combat {

namespace {

using namespace Json;

std::string printed(ImpactType impact)
{
    std::ostringstream out;
    out << impact;
    return out.str();
}

std::string joined(const std::vector<std::string>& ids) { return StringUtils::join(ids, ","); }

// The ids whose trees are being built.
std::set<std::string>& idsInProgress()
{
    static std::set<std::string> ids;
    return ids;
}

ProcTree buildNode(const std::string& procId)
{
    ProcTree node;
    node.m_proc = ProcInfoFactory::instance().getConfig(procId);
    auto& inProgress = idsInProgress();
    inProgress.insert(procId);
    for (const std::string& child : node.m_proc->m_children) {
        if (inProgress.count(child))
            VRN_FAIL("Infinite recursion detected with ProcInfo = '%s' and its children = [%s], existing state ids = [%s]",
                     procId.c_str(), joined(node.m_proc->m_children).c_str(),
                     joined({inProgress.begin(), inProgress.end()}).c_str());
    }
    for (const std::string& child : node.m_proc->m_children) node.m_children.push_back(buildNode(child));
    inProgress.erase(procId);
    return node;
}

}  // namespace

void ProcInfo::initFromJson(const JsonMap& json)
{
    m_id = stringAt(json, "id");
    m_chance = std::clamp(floatAt(json, "chance", 0.0f), 0.0f, 1.0f);
    m_target = {stringAt(json, "target"), {}};
    m_predicate = {stringAt(json, "predicate"), false};
    m_hitDependencies.clear();
    for (const std::string& key : stringsAt(json, "hitDependencies")) m_hitDependencies.insert(keyToHitDependency(key));
    m_impact = keyToImpactType(stringAt(json, "impact"));
    m_statusEffectId = stringAt(json, "statusEffect");
    VRN_ASSERT(m_impact != ImpactType::StatusEffect || !m_statusEffectId.empty(),
               "Proc '%s' status effect impact types cannot have an empty status effect id.", m_id.c_str());
    m_multiplier = floatAt(json, "multiplier", 0.0f);
    m_duration = isNumber(json.getType("duration")) ? static_cast<int32_t>(std::trunc(json.getDoubleOr("duration", 0.0))) : 0;
    if (m_impact != ImpactType::StatusEffect) {
        if (m_impact == ImpactType::Damage && !(m_multiplier > 0.0f))
            VRN_FAIL("Proc '%s' impact types expects multiplier > 0, received = %f", m_id.c_str(),
                     static_cast<double>(m_multiplier));
        VRN_ASSERT(m_duration == 0, "Proc '%s' non-status effect impacts expect a 0 duration, received = %d",
                   m_id.c_str(), m_duration);
    }
    m_children = stringsAt(json, "children");
    m_animTrigger = stringAt(json, "animTrigger");
    m_value = {stringAt(json, "value"), 0.0f};
    m_hitChanceModifiers = numbersAt(json, "hitChanceModifiers");
    m_critChanceModifiers = numbersAt(json, "critChanceModifiers");
    m_boostModifiers = numbersAt(json, "boostModifiers");

    const std::string impact = printed(m_impact);
    if (m_impact == ImpactType::Damage && !m_value.m_text.empty()) {
        const char* format = "Proc '%s' impact type = '%s' has a 'value' expression which is intentionally ignored.";
        CLog::recordWithContext(StringUtils::format(format, m_id.c_str(), impact.c_str()), "CombatProc", format,
                                m_id.c_str(), impact.c_str());
    }
    if (m_impact == ImpactType::StatusEffect && m_value.m_text.find("%1%") != std::string::npos) {
        const char* format = "Proc '%s', impact type = '%s' is illegally using '%%1%%' in its 'value' expression.";
        CLog::recordWithContext(StringUtils::format(format, m_id.c_str(), impact.c_str()), "CombatProc", format,
                                m_id.c_str(), impact.c_str());
    }
}

float ProcInfo::evaluate(const std::string& first, int64_t targetUid, const char* failure) const
{
    if (m_value.m_text.empty()) return m_value.m_default;
    std::optional<float> result;
    try {
        // Texts with fewer placeholders than the two values (a constant such as "10") ignore the rest.
        boost::format format(m_value.m_text);
        format.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
        result = Lua::detail::callExpression<float>((format % first % std::to_string(targetUid)).str());
    } catch (const boost::io::format_error&) {
        result.reset();
    }
    if (!result) VRN_FAIL(failure, m_id.c_str(), m_value.m_text.c_str());
    return *result;
}

float ProcInfo::getValue(const Ant& attacker, const Ant& target) const
{
    return evaluate(std::to_string(attacker.getUid()), target.getUid(), "Proc '%s' (attacker/target) failed lua: '%s'");
}

float ProcInfo::getValueForTarget(const Ant& bearer) const
{
    return evaluate(std::string(), bearer.getUid(), "Proc '%s' (target) failed lua: '%s'");
}

bool ProcInfo::hitDependenciesMet(const std::set<HitDependency>& outcomes) const
{
    return std::includes(outcomes.begin(), outcomes.end(), m_hitDependencies.begin(), m_hitDependencies.end());
}

float ProcInfo::modifierFor(std::optional<int32_t> level, const std::vector<float>& modifiers)
{
    if (!level || modifiers.empty()) return 1.0f;
    const auto last = static_cast<int32_t>(modifiers.size()) - 1;
    return modifiers[static_cast<std::size_t>(std::clamp(*level, 0, last))];
}

ProcInfoFactory& ProcInfoFactory::instance()
{
    static ProcInfoFactory factory;
    return factory;
}

ProcTree buildProcTree(const std::string& procId)
{
    ProcTree tree = buildNode(procId);
    const auto& inProgress = idsInProgress();
    if (!inProgress.empty())
        VRN_FAIL("ProcInfo global state is invalid [%s]", joined({inProgress.begin(), inProgress.end()}).c_str());
    return tree;
}

void loadConfigs()
{
    SkinInfoFactory::instance().reload();
    StatsFactory::instance().reload();
    StatCurveFactory::instance().reload();
    StatusEffectInfoFactory::instance().reload();
    ActionInfoFactory::instance().reload();
    ProcInfoFactory::instance().reload();
    FormationInfoFactory::instance().reload();
    ArenaInfoFactory::instance().reload();
    NpcInfoFactory::instance().reload();
    Globals::instance().load();
    EffectivenessTable::instance().reload();
    StatBoostGroupFactory::instance().reload();
}

}  // namespace Vrn::Combat
