#pragma once
// Status effects: the record of a lasting effect ("CombatStatusEffect": kind, the turn phases at
// which it counts down and strikes, the events that remove it) and one application of such a
// record to a combatant by a proc.

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

#include "combat/CombatTypes.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

class ProcInfo;

// The phase stored for a missing "tick" or "trigger": no phase of a battle matches it.
inline constexpr TurnPhase kNoTurnPhase = static_cast<TurnPhase>(4);

class StatusEffectInfo {
public:
    void initFromJson(const JsonMap& json);

    std::string m_id;
    std::string m_icon;
    StatusEffectType m_type = StatusEffectType::ModHealth;
    TurnPhase m_tick = TurnPhase::Began;
    TurnPhase m_trigger = TurnPhase::Began;
    std::set<RemovalSource> m_removal;
    bool m_hidden = false;
};

// The "CombatStatusEffect" table.
class StatusEffectInfoFactory : public ConfigObjectFactory<StatusEffectInfo, StatusEffectInfoFactory> {
public:
    static StatusEffectInfoFactory& instance();

private:
    StatusEffectInfoFactory() : ConfigObjectFactory("CombatStatusEffect", "id") {}
};

// One status effect on a combatant; the proc's duration below zero makes it permanent.
class StatusEffect {
public:
    StatusEffect(int64_t sourceUid, const ProcInfo* proc, int64_t uid, float strength);

    // Accessors
    const StatusEffectInfo* info() const { return m_info; }
    const ProcInfo* proc() const { return m_proc; }
    int64_t sourceUid() const { return m_sourceUid; }
    int64_t uid() const { return m_uid; }
    int32_t remaining() const { return m_remaining; }
    const std::string& id() const { return m_info->m_id; }
    StatusEffectType type() const { return m_info->m_type; }

    // Queries
    bool isTimed() const;
    float multiplier() const;
    bool shouldRemove(RemovalSource source) const;
    bool isExpired() const { return isTimed() && m_remaining < 1; }
    // A debuff (true) or a buff (false) by its kind and multiplier.
    bool isOfKind(bool debuff) const;

    // One turn less for a timed effect, never below 0.
    void tick();

private:
    const ProcInfo* m_proc = nullptr;
    const StatusEffectInfo* m_info = nullptr;
    int64_t m_sourceUid = 0;
    float m_strength = 0.0f;
    int64_t m_uid = 0;
    int32_t m_remaining = 0;
};

// {id='burn', uid=12, type=StatusEffectType::DoT, mult=1.5, left=2}
std::ostream& operator<<(std::ostream& out, const StatusEffect& effect);

}  // namespace Vrn::Combat
