#pragma once
// Combat arenas ("CombatArena"): one configured battle, read as far as the battle rules use it:
// its kind, whether ultimates are allowed, the turn limit, the enemies and where each stands, an
// optional scripted player team with its seed, its dialogs and its turn indicator.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

// One combatant an arena places: an NPC record, its formation slot and optional overrides.
struct NpcAttribute {
    std::string m_id;
    std::string m_formation;
    std::optional<int64_t> m_level;
    std::optional<int64_t> m_rank;
    std::optional<int64_t> m_rarity;
};

// A fixed player team and the random seed its fight runs with.
struct ScriptedPlayers {
    std::vector<NpcAttribute> m_players;
    int64_t m_seed = 0;
};

// What the battle runner reads of a team's configuration: its formation, rows of formation ids
// (an empty id is a gap).
struct TeamConfiguration {
    std::vector<std::vector<std::string>> m_formation;
};

class ArenaInfo {
public:
    // Reads and checks a record; an arena needs enemies on distinct slots and no negative turn limit.
    void initFromJson(const JsonMap& json);
    bool hasScriptedPlayers() const { return m_scriptedPlayers.has_value(); }

    ArenaType m_type = ArenaType::Standard;
    std::string m_id;
    bool m_ultimatesEnabled = true;
    std::vector<NpcAttribute> m_npcs;
    std::optional<ScriptedPlayers> m_scriptedPlayers;
    int64_t m_maxTurns = 0;
    int64_t m_turnWarningThreshold = 5;
    std::string m_introDialog;
    std::string m_winDialog;
    std::string m_failedTurnsDialog;
    std::string m_loseDialog;
    std::string m_turnIndicatorModel;

    // Each team's formation ("team0Formation", "team1Formation"), as the battle runner reads it.
    std::map<Team, TeamConfiguration> m_teamConfigurations;
};

// The "CombatArena" table.
class ArenaInfoFactory : public ConfigObjectFactory<ArenaInfo, ArenaInfoFactory> {
public:
    static ArenaInfoFactory& instance();

private:
    ArenaInfoFactory() : ConfigObjectFactory("CombatArena", "id") {}
};

}  // namespace Vrn::Combat
