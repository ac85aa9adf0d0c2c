#include "combat/CombatRunnerSimulation.h"

#include <memory>

#include "combat/CombatArena.h"
#include "combat/CombatFormation.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatLaunchParams.h"
#include "combat/CombatNpc.h"
#include "combat/CombatRosterHero.h"
#include "common/DLog.h"

namespace Vrn::Combat {

namespace {

Runner::Simulation::RosterLookup& rosterLookup()
{
    static Runner::Simulation::RosterLookup lookup;
    return lookup;
}

Runner*& currentRunner()
{
    static Runner* runner = nullptr;
    return runner;
}

}  // namespace

void Runner::Simulation::setRosterLookup(RosterLookup lookup) { rosterLookup() = std::move(lookup); }

Runner::Simulation::Params::Params(const ArenaInfo* arena, int64_t runs,
                                   const std::map<std::string, std::string>& partyChoice, uint64_t seed,
                                   std::map<std::string, int64_t> startingHealthDeficits, StatBoostGroup statBoosts)
    : arena(arena),
      runs(runs < 2 ? 1 : runs),
      seed(seed),
      statBoosts(std::move(statBoosts)),
      startingHealthDeficits(std::move(startingHealthDeficits))
{
    if (!partyChoice.empty() && !rosterLookup()) VRN_FAIL("No roster is registered for simulated battles.");
    const float reduction = Globals::instance().healthReduction();
    for (const auto& [heroId, positionId] : partyChoice) {
        const RosterHero* hero = rosterLookup()(heroId);
        if (!hero) VRN_FAIL("No combatant found with id = '%s'", heroId.c_str());
        party.emplace_back(hero, FormationInfoFactory::instance().getConfig(positionId));
        const CombatantKey key{hero->getId(), hero->getLevel(), hero->getRank(), hero->getRarityTier()};
        if (precomputedStats.count(key)) continue;
        Stats stats(StatsFactory::instance().getConfig(hero->getId()), key.level, key.rank, key.rarity,
                    hero->getAbilities());
        stats.applyBoosts(this->statBoosts);
        stats.m_health = static_cast<int64_t>((1.0f - reduction) * static_cast<float>(stats.m_health));
        precomputedStats.emplace(key, std::move(stats));
    }
    for (const NpcAttribute& entry : arena->m_npcs) {
        const NpcInfo& npc = *NpcInfoFactory::instance().getConfig(entry.m_id);
        const CombatantKey key{npc.m_id, npc.m_level, npc.m_rank, npc.m_rarity};
        if (!precomputedStats.count(key))
            precomputedStats.emplace(key, Stats::forNpc(npc, entry.m_level, entry.m_rank, entry.m_rarity));
    }
}

Runner::Simulation::Params Runner::Simulation::makeParams(const std::string& arenaId, int64_t runs,
                                                          const std::map<std::string, std::string>& partyChoice,
                                                          uint64_t seed,
                                                          std::map<std::string, int64_t> startingHealthDeficits,
                                                          StatBoostGroup statBoosts)
{
    return Params(ArenaInfoFactory::instance().getConfig(arenaId), runs, partyChoice, seed,
                  std::move(startingHealthDeficits), std::move(statBoosts));
}

Runner::Simulation::Params Runner::Simulation::makeParams(const CombatLaunchParams& launch, StatBoostGroup statBoosts)
{
    return makeParams(launch.getArenaId(), 1, launch.getPlacements(), launch.getSeed(),
                      launch.getStartingHealthDeficits(), std::move(statBoosts));
}

Runner* Runner::Simulation::current() { return currentRunner(); }

Outcome Runner::Simulation::getOutcome(const Params& params)
{
    if (currentRunner()) VRN_FAIL("Should not have more than 1 simulated instance at any given time.");
    auto runner = std::make_unique<Runner>(params.arena, params.seed);
    // However the run ends, no simulated runner is left behind.
    struct Current {
        explicit Current(Runner* runner) { currentRunner() = runner; }
        ~Current() { currentRunner() = nullptr; }
    } current(runner.get());
    return run(*runner, params);
}

Outcome Runner::Simulation::run(Runner& runner, const Params& params)
{
    runner.setSimulated(true);
    runner.precomputedStats() = params.precomputedStats;
    runner.startingHealthDeficits() = params.startingHealthDeficits;
    runner.setUpTeams(params.party, params.statBoosts);
    runner.start();
    const auto terminal = [](State state) {
        return state == State::Victory || state == State::Defeated || state == State::FailedTurns;
    };
    while (!terminal(runner.state())) {
        if (runner.state() != State::AttackPhaseBegan || runner.activeTurnOrNone())
            VRN_FAIL("Invalid runner state = %s", toString(runner.state()).c_str());
        runner.beginNextTurn();
    }
    return static_cast<Outcome>(static_cast<int32_t>(runner.state()) - 22);
}

}  // namespace Vrn::Combat
