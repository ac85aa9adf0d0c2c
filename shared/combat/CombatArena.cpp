#include "combat/CombatArena.h"

#include <set>

#include "combat/CombatJson.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn::Combat {

namespace {

using namespace Json;

// A JSON number truncated to a 32-bit integer, widened; absent for any other JSON type.
std::optional<int64_t> integerAt(const JsonMap& json, const char* key)
{
    if (!isNumber(json.getType(key))) return std::nullopt;
    return static_cast<int32_t>(json.getDoubleOr(key, 0.0));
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
        npc.m_level = integerAt(entry, "level");
        npc.m_rank = integerAt(entry, "rank");
        npc.m_rarity = integerAt(entry, "rarity");
    }
    return npcs;
}

bool distinctFormations(const std::vector<NpcAttribute>& npcs)
{
    std::set<std::string> formations;
    for (const NpcAttribute& npc : npcs) formations.insert(npc.m_formation);
    return formations.size() == npcs.size();
}

}  // namespace

void ArenaInfo::initFromJson(const JsonMap& json)
{
    const std::string type = stringAt(json, "type");
    m_type = type.empty() ? ArenaType::Standard : keyToArenaType(type);
    m_id = stringAt(json, "id");
    m_ultimatesEnabled = json.getType("ultimatesEnabled") == JsonValueType::Bool ? json.getBoolOr("ultimatesEnabled", true)
                                                                                 : true;
    m_npcs = npcsAt(json, "npcs");
    VRN_ASSERT(!m_npcs.empty(), "Arena '%s' is missing npcs.", m_id.c_str());
    VRN_ASSERT(distinctFormations(m_npcs), "Duplicate formation ids are being used for npcs in Arena = '%s'",
               m_id.c_str());

    std::vector<NpcAttribute> scripted = npcsAt(json, "scriptedPlayers");
    const std::optional<int64_t> seed = integerAt(json, "scriptedSeed");
    m_scriptedPlayers.reset();
    if (m_type == ArenaType::Nux && (!scripted.empty() || seed)) {
        VRN_ASSERT(!scripted.empty() && seed, "Arena '%s' cannot be using only 'scriptedPlayers' or only 'scriptedSeed'",
                   m_id.c_str());
        VRN_ASSERT(distinctFormations(scripted),
                   "Duplicate formation ids are being used for scripted players in Arena = '%s'", m_id.c_str());
        m_scriptedPlayers = ScriptedPlayers{std::move(scripted), *seed};
    }

    m_maxTurns = integerAt(json, "maxTurns").value_or(0);
    m_turnWarningThreshold = integerAt(json, "turnWarningThreshold").value_or(5);
    VRN_ASSERT(m_maxTurns >= 0, "Expected '%s' to have at least 0 max turns. Received = %lld", m_id.c_str(),
               static_cast<long long>(m_maxTurns));
    m_introDialog = stringAt(json, "introDialog");
    m_winDialog = stringAt(json, "winDialog");
    m_failedTurnsDialog = stringAt(json, "failedTurnsDialog");
    m_loseDialog = stringAt(json, "loseDialog");
    m_turnIndicatorModel = stringAt(json, "turnIndicatorModel", "p_combatToken_attack_skin");

    m_teamConfigurations.clear();
    for (const auto& [team, key] : {std::pair{Team::Team0, "team0Formation"}, std::pair{Team::Team1, "team1Formation"}}) {
        TeamConfiguration& configuration = m_teamConfigurations[team];
        if (json.getType(key) != JsonValueType::Array) continue;
        const JsonArray rows = json.getArray(key);
        for (std::size_t i = 0; i < rows.getSize(); ++i) {
            if (rows.getType(i) != JsonValueType::Array) continue;
            const JsonArray row = rows.getArray(i);
            std::vector<std::string>& ids = configuration.m_formation.emplace_back();
            for (std::size_t j = 0; j < row.getSize(); ++j)
                ids.push_back(row.getType(j) == JsonValueType::String ? row.getString(j) : std::string());
        }
    }
}

ArenaInfoFactory& ArenaInfoFactory::instance()
{
    static ArenaInfoFactory factory;
    return factory;
}

}  // namespace Vrn::Combat
