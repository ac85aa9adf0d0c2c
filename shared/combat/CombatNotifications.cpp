#include "combat/CombatNotifications.h"

#include <ostream>
#include <sstream>

#include "combat/CombatCombatant.h"
#include "combat/CombatStatusEffect.h"
#include "common/DLog.h"

namespace Vrn::Combat {

Effectiveness effectivenessOf(float multiplier)
{
    if (multiplier < 1.0f) return Effectiveness::Ineffective;
    if (multiplier > 1.0f) return Effectiveness::Effective;
    return Effectiveness::Normal;
}

void printCombatant(std::ostream& out, const Ant& combatant)
{
    out << "[id='" << combatant.getId() << "'" << ",uid=" << combatant.getUid() << "]";
}

namespace UI {

MeterChanged::MeterChanged(const Ant* combatant, MeterChangeType type, int64_t oldValue, int64_t newValue,
                           int64_t maxValue, int64_t excess, bool critical, Effectiveness effectiveness)
    : combatant(combatant),
      type(type),
      oldValue(oldValue),
      newValue(newValue),
      maxValue(maxValue),
      excess(excess < 0 ? -excess : excess),
      critical(critical),
      effectiveness(effectiveness)
{
}

MeterChanged::MeterChanged(const Ant* combatant, MeterChangeType type, int64_t oldValue, int64_t newValue,
                           int64_t maxValue, Effectiveness effectiveness)
    : MeterChanged(combatant, type, oldValue, newValue, maxValue, 0, false, effectiveness)
{
}

StatusEffectTicked::StatusEffectTicked(const Ant& combatant, const StatusEffect& effect)
    : combatant(&combatant),
      remainingBefore(effect.isTimed() ? effect.remaining() + 1 : effect.remaining()),
      remainingAfter(effect.remaining()),
      effect(effect.info()),
      effectUid(effect.uid())
{
}

ProcFailed::ProcFailed(const Ant* combatant, const ProcInfo* proc, HitDependency failure)
    : combatant(combatant), proc(proc), failure(failure)
{
    if (failure != HitDependency::Resist && failure != HitDependency::Miss) {
        std::ostringstream name;
        name << failure;
        VRN_FAIL("Failure type cannot be %s", name.str().c_str());
    }
}

namespace {

const std::string& effectId(const StatusEffectInfo* effect)
{
    static const std::string none;
    return effect ? effect->m_id : none;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const StatusEffectChanged& note)
{
    out << "{";
    printCombatant(out, *note.combatant);
    return out << ",[effect='" << effectId(note.effect) << "'" << ",uid=" << note.effectUid << "]"
               << ",state=" << (note.added ? "added" : "removed") << "}";
}

std::ostream& operator<<(std::ostream& out, const StatusEffectTicked& note)
{
    out << "{";
    printCombatant(out, *note.combatant);
    return out << ",effect='" << effectId(note.effect) << "'" << ",uid=" << note.effectUid
               << ",remaining=" << note.remainingBefore << ".." << note.remainingAfter << "}";
}

}  // namespace UI

}  // namespace Vrn::Combat
