#pragma once
// Simulated battles: whole battles played at once on fresh simulated runners, to predict an
// arena battle's outcome. The parameters are built once for any number of runs; at most one
// simulated runner exists at a time.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "combat/CombatRunner.h"
#include "combat/CombatStatBoostGroup.h"

namespace Vrn {
class CombatLaunchParams;
}

namespace Vrn::Combat {

class Runner::Simulation {
public:
    // The player's hero of an id; the game registers it.
    using RosterLookup = std::function<const RosterHero*(const std::string& id)>;
    static void setRosterLookup(RosterLookup lookup);

    struct Params {
        // The party choice maps a hero id to the formation position it stands on.
        Params(const ArenaInfo* arena, int64_t runs, const std::map<std::string, std::string>& partyChoice,
               uint64_t seed, std::map<std::string, int64_t> startingHealthDeficits, StatBoostGroup statBoosts);

        const ArenaInfo* arena = nullptr;
        int64_t runs = 1;
        uint64_t seed = 0;
        StatBoostGroup statBoosts;
        std::map<CombatantKey, Stats> precomputedStats;
        std::map<std::string, int64_t> startingHealthDeficits;
        Party party;
    };

    static Params makeParams(const std::string& arenaId, int64_t runs,
                             const std::map<std::string, std::string>& partyChoice, uint64_t seed,
                             std::map<std::string, int64_t> startingHealthDeficits, StatBoostGroup statBoosts);
    // One run of a launched fight: its arena, placements, seed and deficits.
    static Params makeParams(const CombatLaunchParams& launch, StatBoostGroup statBoosts);

    // One battle on a fresh simulated runner, with the params' seed.
    static Outcome getOutcome(const Params& params);
    // The simulated runner of the run in progress, or null.
    static Runner* current();
    // Plays a set-up-less runner through to its end.
    static Outcome run(Runner& runner, const Params& params);
};

}  // namespace Vrn::Combat
