#pragma once
// One ability of a combatant: which combat action, of which ability type, at which level (kept
// zero-based). Sets of abilities are ordered by action id alone.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

// The type of an ability; Unknown for an action record not yet read.
enum class AbilityType : int32_t { Action = 0, Passive = 1, Ultimate = 2, Unknown = 3 };

std::ostream& operator<<(std::ostream& out, AbilityType type);

class AbilityParam {
public:
    // A supplied level counts from 1; 0 or less fails.
    AbilityParam(AbilityType type, std::string actionId, std::optional<int32_t> level = std::nullopt);
    // The ability of a hero's power: the action its power set record ("CombatantPowerSet") names
    // under "action", "passive" or "ultimate" (which gives the type) at the power's tier.
    static AbilityParam fromPower(const JsonMap& powerSet, int32_t tier);

    // Orders by action id alone, byte-wise.
    bool operator<(const AbilityParam& other) const { return m_actionId < other.m_actionId; }

    AbilityType m_abilityType = AbilityType::Unknown;
    std::string m_actionId;
    std::optional<int32_t> m_levelIndex;
};

// {type=AbilityType::Passive,id=regen,level=2}; the level part only when a level is present.
std::ostream& operator<<(std::ostream& out, const AbilityParam& ability);

}  // namespace Vrn::Combat
