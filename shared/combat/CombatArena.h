#pragma once
// Combat arenas ("CombatArena"): one configured battle: its kind and scenery, the enemies and
// where each stands, each team's grid and cameras, an optional scripted player team with its
// seed, the party and turn limits, music, the intro and outro locators and cameras, the dialogs,
// the indicator models and whether damage outlasts the fight. Checked while it is read.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "combat/CombatFormation.h"
#include "combat/CombatTypes.h"
#include "core/ConfigAction.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonArray;
class JsonMap;
}  // namespace Vrn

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

// One team's cameras and grid.
struct TeamConfiguration {
    TeamConfiguration() = default;
    // Checks the grid first (every required formation id must be in it), then reads the cameras.
    TeamConfiguration(const JsonMap& team, const JsonArray& formation, std::string_view arenaId,
                      const std::set<std::string_view>& requiredIds);

    std::string m_cameraLoc;
    std::string m_introCamera;
    std::string m_winCamera;
    std::string m_loseCamera;
    std::string m_failedTurnsCamera;
    FormationLayout m_formation;
};

class ArenaInfo {
public:
    // Reads and checks a record; every violation is fatal.
    void initFromJson(const JsonMap& json);

    // Lookups
    const TeamConfiguration& getTeamConfiguration(Team team) const;
    bool hasScriptedPlayers() const { return m_scriptedPlayers.has_value(); }
    // The highest level override of the enemies, else the highest level of their NPC records.
    int64_t getEnemyLevel() const;

    ArenaType m_type = ArenaType::Standard;
    std::string m_id;
    std::string m_env;
    std::string m_envType;
    bool m_ultimatesEnabled = true;
    // The least and most combatants of the player's party ("limits").
    int32_t m_minLimitation = 0;
    int32_t m_maxLimitation = 0;
    std::vector<NpcAttribute> m_npcs;
    std::optional<ScriptedPlayers> m_scriptedPlayers;
    std::map<Team, TeamConfiguration> m_teamConfigurations;
    // 0: no turn limit.
    int64_t m_maxTurns = 0;
    int64_t m_turnWarningThreshold = 5;
    std::string m_bgm;
    std::string m_arenaIntroLoc;
    std::string m_arenaIntroCamera;
    std::string m_arenaOutroLoc;
    std::string m_arenaOutroCamera;
    std::vector<std::string> m_requiresOneOf;
    std::vector<std::string> m_whitelist;
    ConfigAction m_startAction;
    std::string m_introDialog;
    std::string m_winDialog;
    std::string m_failedTurnsDialog;
    std::string m_loseDialog;
    std::string m_turnIndicatorModel = "p_combatToken_attack_skin";
    std::string m_targetIndicatorModel = "p_combatToken_target_skin";
    bool m_persistPlayerDamage = false;
    bool m_persistEnemyDamage = false;
    int64_t m_npcPower = 0;
};

// The "CombatArena" table.
class ArenaInfoFactory : public ConfigObjectFactory<ArenaInfo, ArenaInfoFactory> {
public:
    static ArenaInfoFactory& instance();

private:
    ArenaInfoFactory() : ConfigObjectFactory("CombatArena", "id") {}
};

}  // namespace Vrn::Combat
