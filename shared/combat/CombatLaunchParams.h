#pragma once
// The parameters of a fight to start: the arena, where each of the player's combatants stands,
// the random seed, whether the fight shows its dialogs and the health combatants lack at the
// start. Immutable once made; travels in the save as a CachedCombatLaunchParams message, where
// the dialog flag is not kept.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Lifetime.h"

namespace KestrinMessages {
class CachedCombatLaunchParams;
}

namespace Vrn::Combat {
class FormationLayout;
}

namespace Vrn {

class CombatLaunchParams {
public:
    using Placements = std::map<std::string, std::string>;
    using Deficits = std::map<std::string, int64_t>;

    CombatLaunchParams(const Placements& placements, const std::string& arenaId, uint64_t seed, bool showDialogs,
                       const Deficits& startingHealthDeficits);
    // A scripted fight of the arena: no placements or deficits, seed 0, dialogs shown.
    explicit CombatLaunchParams(const std::string& arenaId);
    // The battle set-up screen's form: no deficits.
    CombatLaunchParams(const Placements& placements, const std::string& arenaId, uint64_t seed, bool showDialogs);

    // Save form: of repeated keys the first wins; the dialogs are shown.
    static CombatLaunchParams fromMessage(const KestrinMessages::CachedCombatLaunchParams& message);
    void writeTo(KestrinMessages::CachedCombatLaunchParams* message) const;

    // What the battle set-up screen launches with: the combatant the player put on the n-th
    // non-empty slot of the player team's layout (empty for none) stands on that slot's formation.
    static Placements placementsFor(const Combat::FormationLayout& layout, const std::vector<std::string>& slotCombatants);
    // One 32-bit value of the system's random device, widened.
    static uint64_t drawSeed();

    // Contents
    // Combatant id to the formation id of its slot in the player's team.
    const Placements& getPlacements() const { return m_placements; }
    const Deficits& getStartingHealthDeficits() const { return m_startingHealthDeficits; }
    const std::string& getArenaId() const { return m_arenaId; }
    uint64_t getSeed() const { return m_seed; }
    bool getShowDialogs() const { return m_showDialogs; }

    const Lifetime& lifetime() const { return m_lifetime; }

private:
    Lifetime m_lifetime;
    Placements m_placements;
    Deficits m_startingHealthDeficits;
    std::string m_arenaId;
    uint64_t m_seed = 0;
    bool m_showDialogs = true;
};

}  // namespace Vrn
