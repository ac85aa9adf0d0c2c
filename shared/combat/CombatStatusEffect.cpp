#include "combat/CombatStatusEffect.h"

#include <ostream>

#include "combat/CombatJson.h"
#include "combat/CombatProc.h"
#include "common/JsonMap.h"

namespace Vrn::Combat {

namespace {

using namespace Json;

TurnPhase phaseAt(const JsonMap& json, const char* key)
{
    const std::string text = stringAt(json, key);
    return text.empty() ? kNoTurnPhase : keyToTurnPhase(text);
}

}  // namespace

void StatusEffectInfo::initFromJson(const JsonMap& json)
{
    m_id = stringAt(json, "id");
    m_type = keyToStatusEffectType(stringAt(json, "type"));
    m_tick = phaseAt(json, "tick");
    m_trigger = phaseAt(json, "trigger");
    m_removal.clear();
    for (const std::string& key : stringsAt(json, "removal")) m_removal.insert(keyToRemovalSource(key));
    m_icon = stringAt(json, "icon");
    m_hidden = json.getType("hidden") == JsonValueType::Bool && json.getBoolOr("hidden", false);
}

StatusEffectInfoFactory& StatusEffectInfoFactory::instance()
{
    static StatusEffectInfoFactory factory;
    return factory;
}

StatusEffect::StatusEffect(int64_t sourceUid, const ProcInfo* proc, int64_t uid, float strength)
    : m_proc(proc), m_info(StatusEffectInfoFactory::instance().getConfig(proc->m_statusEffectId)),
      m_sourceUid(sourceUid), m_strength(strength), m_uid(uid), m_remaining(proc->m_duration)
{
}

bool StatusEffect::isTimed() const { return m_proc->m_duration >= 0; }

float StatusEffect::multiplier() const { return m_proc->m_multiplier * m_strength; }

bool StatusEffect::shouldRemove(RemovalSource source) const
{
    if (!m_info->m_removal.count(source)) return false;
    return source != RemovalSource::Countdown || isExpired();
}

bool StatusEffect::isOfKind(bool debuff) const
{
    switch (type()) {
    case StatusEffectType::ModAttack:
    case StatusEffectType::ModEvasion:
    case StatusEffectType::ModAccuracy:
    case StatusEffectType::ModCritAccuracy:
    case StatusEffectType::ModCritMultiplier: return debuff ? multiplier() < 1.0f : multiplier() >= 1.0f;
    case StatusEffectType::HoT: return !debuff;
    case StatusEffectType::DoT:
    case StatusEffectType::Sleep:
    case StatusEffectType::Charm: return debuff;
    default: return false;
    }
}

void StatusEffect::tick()
{
    if (isTimed()) m_remaining = m_remaining > 0 ? m_remaining - 1 : 0;
}

std::ostream& operator<<(std::ostream& out, const StatusEffect& effect)
{
    out << "{id='" << effect.id() << "', uid=" << effect.uid() << ", type=" << effect.type()
        << ", mult=" << effect.multiplier();
    if (!effect.isExpired()) out << ", left=" << effect.remaining();
    return out << "}";
}

}  // namespace Vrn::Combat
