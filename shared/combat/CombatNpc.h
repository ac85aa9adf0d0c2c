#pragma once
// Combat NPCs ("CombatNpc"): an enemy combatant's level, rank, rarity tier and abilities. Its id
// also names its "CombatStats" and "CombatSkin" records.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "combat/CombatAbilityParam.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

// One ability as configured, before its type is known: the action id and an optional 1-based level.
struct PackedAbility {
    std::string m_name;
    std::optional<int32_t> m_level;
};

class NpcInfo {
public:
    // Reads a record; an NPC needs at least one ability.
    void initFromJson(const JsonMap& json);

    std::string m_id;
    int64_t m_level = 0;
    int64_t m_rank = 0;
    int64_t m_rarity = 0;
    std::set<AbilityParam> m_abilities;
};

// The "CombatNpc" table.
class NpcInfoFactory : public ConfigObjectFactory<NpcInfo, NpcInfoFactory> {
public:
    static NpcInfoFactory& instance();

private:
    NpcInfoFactory() : ConfigObjectFactory("CombatNpc", "id") {}
};

}  // namespace Vrn::Combat
