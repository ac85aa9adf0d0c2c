#include "combat/CombatLaunchParams.h"

#include <random>

#include "Torvik.pb.h"
#include "combat/CombatFormation.h"

namespace Vrn {

CombatLaunchParams::CombatLaunchParams(const Placements& placements, const std::string& arenaId, uint64_t seed,
                                       bool showDialogs, const Deficits& startingHealthDeficits)
    : m_placements(placements),
      m_startingHealthDeficits(startingHealthDeficits),
      m_arenaId(arenaId),
      m_seed(seed),
      m_showDialogs(showDialogs)
{
}

CombatLaunchParams::CombatLaunchParams(const std::string& arenaId) : CombatLaunchParams({}, arenaId, 0, true, {}) {}

CombatLaunchParams::CombatLaunchParams(const Placements& placements, const std::string& arenaId, uint64_t seed,
                                       bool showDialogs)
    : CombatLaunchParams(placements, arenaId, seed, showDialogs, {})
{
}

CombatLaunchParams CombatLaunchParams::fromMessage(const KestrinMessages::CachedCombatLaunchParams& message)
{
    Placements placements;
    for (const KestrinMessages::Str_Str& entry : message.party_slots()) placements.emplace(entry.key(), entry.value());
    Deficits deficits;
    for (const KestrinMessages::CombatStartingHealthDeficits& entry : message.starting_health_deficits())
        deficits.emplace(entry.combatant_id(), entry.health_deficit());
    return CombatLaunchParams(placements, message.arena_id(), static_cast<uint64_t>(message.random_seed()), true,
                              deficits);
}

void CombatLaunchParams::writeTo(KestrinMessages::CachedCombatLaunchParams* message) const
{
    message->clear_party_slots();
    for (const auto& [combatant, formation] : m_placements) {
        KestrinMessages::Str_Str* entry = message->add_party_slots();
        entry->set_key(combatant);
        entry->set_value(formation);
    }
    message->set_arena_id(m_arenaId);
    message->set_random_seed(static_cast<int64_t>(m_seed));
    message->clear_starting_health_deficits();
    for (const auto& [id, deficit] : m_startingHealthDeficits) {
        KestrinMessages::CombatStartingHealthDeficits* entry = message->add_starting_health_deficits();
        entry->set_combatant_id(id);
        entry->set_health_deficit(deficit);
    }
}

CombatLaunchParams::Placements CombatLaunchParams::placementsFor(const Combat::FormationLayout& layout,
                                                                 const std::vector<std::string>& slotCombatants)
{
    Placements placements;
    std::size_t slot = 0;
    for (const auto& row : layout.rows())
        for (const Combat::FormationInfo* formation : row) {
            if (formation->isEmpty()) continue;
            if (slot < slotCombatants.size() && !slotCombatants[slot].empty())
                placements.emplace(slotCombatants[slot], formation->m_id);
            ++slot;
        }
    return placements;
}

uint64_t CombatLaunchParams::drawSeed()
{
    std::random_device device("/dev/urandom");
    return static_cast<uint32_t>(device());
}

}  // namespace Vrn
