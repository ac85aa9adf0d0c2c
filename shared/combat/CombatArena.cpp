#include "combat/CombatArena.h"

#include <algorithm>

#include "combat/CombatJson.h"
#include "combat/CombatNpc.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn::Combat {

namespace {

using namespace Json;

// A JSON number truncated to an integer; absent for any other JSON type.
std::optional<int64_t> numberAt(const JsonMap& json, const char* key)
{
    const JsonValueType type = json.getType(key);
    if (type == JsonValueType::Integer) return json.getInt64Or(key, 0);
    if (type == JsonValueType::Float) return static_cast<int64_t>(json.getDoubleOr(key, 0.0));
    return std::nullopt;
}

// A JSON number truncated to a signed 32-bit value, else the fallback.
int32_t int32At(const JsonMap& json, const char* key, int32_t fallback)
{
    const std::optional<int64_t> number = numberAt(json, key);
    return number ? static_cast<int32_t>(*number) : fallback;
}

bool boolAt(const JsonMap& json, const char* key, bool fallback)
{
    return json.getType(key) == JsonValueType::Bool ? json.getBoolOr(key, fallback) : fallback;
}

std::vector<NpcAttribute> npcsAt(const JsonMap& json, const char* key)
{
    std::vector<NpcAttribute> npcs;
    if (json.getType(key) != JsonValueType::Array) return npcs;
    const JsonArray list = json.getArray(key);
    for (std::size_t i = 0; i < list.getSize(); ++i) {
        if (list.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = list.getMap(i);
        const std::size_t members = entry.getKeys().size();
        VRN_ASSERT(members >= 2, "NpcAttribute expects at least 2 elements in node, received = %lld for %s",
                   static_cast<long long>(members), entry.toJsonString().c_str());
        NpcAttribute& npc = npcs.emplace_back();
        npc.m_id = stringAt(entry, "id");
        VRN_ASSERT(!npc.m_id.empty(), "'id' missing from npc with json = '%s'", entry.toJsonString().c_str());
        npc.m_formation = stringAt(entry, "formation");
        VRN_ASSERT(!npc.m_formation.empty(), "Formation id is empty for Npc '%s'", npc.m_id.c_str());
        npc.m_level = numberAt(entry, "level");
        npc.m_rank = numberAt(entry, "rank");
        npc.m_rarity = numberAt(entry, "rarity");
    }
    return npcs;
}

// The formation ids of the list; the views point into the list.
std::set<std::string_view> formationsOf(const std::vector<NpcAttribute>& npcs)
{
    std::set<std::string_view> formations;
    for (const NpcAttribute& npc : npcs) formations.insert(npc.m_formation);
    return formations;
}

// "limits" as a point: absent or not an array is (0, 0); fewer than two elements fail.
std::pair<float, float> limitsAt(const JsonMap& json)
{
    JSONNode** slot = json.node().findChild("limits");
    if (slot == json.node().end() || (*slot)->type() != kJSONArray) return {0.0f, 0.0f};
    float point[2] = {0.0f, 0.0f};
    JsonDetail::readFloats(**slot, point, 2);
    return {point[0], point[1]};
}

}  // namespace

TeamConfiguration::TeamConfiguration(const JsonMap& team, const JsonArray& formation, std::string_view arenaId,
                                     const std::set<std::string_view>& requiredIds)
    : m_formation(formation, arenaId, requiredIds)
{
    m_cameraLoc = stringAt(team, "cameraLoc");
    m_introCamera = stringAt(team, "introCamera");
    m_winCamera = stringAt(team, "winCamera");
    m_loseCamera = stringAt(team, "loseCamera");
    m_failedTurnsCamera = stringAt(team, "failedTurnsCamera");
}

void ArenaInfo::initFromJson(const JsonMap& json)
{
    const std::string type = stringAt(json, "type");
    m_type = type.empty() ? ArenaType::Standard : keyToArenaType(type);
    m_id = stringAt(json, "id");
    m_env = stringAt(json, "env");
    m_envType = stringAt(json, "envType");
    m_ultimatesEnabled = boolAt(json, "ultimatesEnabled", true);

    m_npcs = npcsAt(json, "npcs");
    VRN_ASSERT(!m_npcs.empty(), "Arena '%s' is missing npcs.", m_id.c_str());
    const std::set<std::string_view> npcFormations = formationsOf(m_npcs);
    VRN_ASSERT(npcFormations.size() == m_npcs.size(),
               "Duplicate formation ids are being used for npcs in Arena = '%s'", m_id.c_str());
    m_npcPower = int32At(json, "npcPower", 0);
    m_teamConfigurations.clear();

    std::vector<NpcAttribute> scripted = npcsAt(json, "scriptedPlayers");
    const std::optional<int64_t> seed = numberAt(json, "scriptedSeed");
    m_scriptedPlayers.reset();
    if (m_type == ArenaType::Nux && (!scripted.empty() || seed)) {
        VRN_ASSERT(!scripted.empty() && seed, "Arena '%s' cannot be using only 'scriptedPlayers' or only 'scriptedSeed'",
                   m_id.c_str());
        VRN_ASSERT(formationsOf(scripted).size() == scripted.size(),
                   "Duplicate formation ids are being used for scripted players in Arena = '%s'", m_id.c_str());
        m_scriptedPlayers = ScriptedPlayers{std::move(scripted), *seed};
    }

    const std::set<std::string_view> scriptedFormations =
        m_scriptedPlayers ? formationsOf(m_scriptedPlayers->m_players) : std::set<std::string_view>();
    m_teamConfigurations.emplace(
        Team::Team0, TeamConfiguration(json.getMap("team0"), json.getArray("team0Formation"), m_id, scriptedFormations));
    m_teamConfigurations.emplace(
        Team::Team1, TeamConfiguration(json.getMap("team1"), json.getArray("team1Formation"), m_id, npcFormations));

    const std::size_t slots = getTeamConfiguration(Team::Team0).m_formation.formations().size();
    const auto [minimum, maximum] = limitsAt(json);
    m_minLimitation = static_cast<int32_t>(minimum);
    m_maxLimitation = static_cast<int32_t>(maximum);
    VRN_ASSERT(m_minLimitation >= 1 && static_cast<std::size_t>(m_minLimitation) <= slots,
               "Arena '%s' expected min limitation to be [0,%zu]. Received = %d", m_id.c_str(), slots, m_minLimitation);
    VRN_ASSERT(m_maxLimitation >= 1, "Arena '%s' expected max limitation to be [0,%zu]. Received = %d", m_id.c_str(),
               slots, m_maxLimitation);
    VRN_ASSERT(m_maxLimitation >= m_minLimitation, "Arena '%s' expected max>=min. Received = [%d,%d]", m_id.c_str(),
               m_minLimitation, m_maxLimitation);

    m_maxTurns = int32At(json, "maxTurns", 0);
    m_turnWarningThreshold = int32At(json, "turnWarningThreshold", 5);
    m_bgm = stringAt(json, "bgm");
    m_arenaIntroLoc = stringAt(json, "arenaIntroLoc");
    m_arenaIntroCamera = stringAt(json, "arenaIntroCamera");
    m_arenaOutroLoc = stringAt(json, "arenaOutroLoc");
    m_arenaOutroCamera = stringAt(json, "arenaOutroCamera");
    VRN_ASSERT(m_maxTurns >= 0, "Expected '%s' to have at least 0 max turns. Received = %lld", m_id.c_str(),
               static_cast<long long>(m_maxTurns));

    m_requiresOneOf = stringsAt(json, "requiresOneOf");
    m_whitelist = stringsAt(json, "whitelist");
    m_startAction = ConfigAction::read(json, "startAction", ConfigAction());
    m_introDialog = stringAt(json, "introDialog");
    m_winDialog = stringAt(json, "winDialog");
    m_failedTurnsDialog = stringAt(json, "failedTurnsDialog");
    m_loseDialog = stringAt(json, "loseDialog");
    m_turnIndicatorModel = stringAt(json, "turnIndicatorModel", "p_combatToken_attack_skin");
    m_targetIndicatorModel = stringAt(json, "targetIndicatorModel", "p_combatToken_target_skin");
    m_persistPlayerDamage = boolAt(json, "persistPlayerDamage", false);
    m_persistEnemyDamage = boolAt(json, "persistEnemyDamage", false);
}

const TeamConfiguration& ArenaInfo::getTeamConfiguration(Team team) const
{
    const auto found = m_teamConfigurations.find(team);
    if (found == m_teamConfigurations.end())
        VRN_INVALID_KEY("m_teamConfigurations", "team", std::to_string(static_cast<int32_t>(team)));
    return found->second;
}

int64_t ArenaInfo::getEnemyLevel() const
{
    std::optional<int64_t> highestOverride;
    int64_t highestConfigured = 0;
    for (const NpcAttribute& npc : m_npcs) {
        if (npc.m_level) highestOverride = std::max(highestOverride.value_or(*npc.m_level), *npc.m_level);
        highestConfigured = std::max(highestConfigured, NpcInfoFactory::instance().getConfig(npc.m_id)->m_level);
    }
    return highestOverride.value_or(highestConfigured);
}

ArenaInfoFactory& ArenaInfoFactory::instance()
{
    static ArenaInfoFactory factory;
    return factory;
}

}  // namespace Vrn::Combat
