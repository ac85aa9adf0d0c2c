// The local player's arena battles: handing over the launch parameters, launching the battle on
// the next time step, and finishing it with its results.

#include <utility>

#include "combat/CombatLaunchParams.h"
#include "CombatantCollection.h"
#include "ZOPlayer.h"
#include "combat/CombatArena.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatStatBoostGroup.h"
#include "common/DLog.h"
#include "Torvik.pb.h"

namespace Vrn {

namespace {

ZOPlayer::ArenaLauncher& arenaLauncher()
{
    static ZOPlayer::ArenaLauncher launcher;
    return launcher;
}

}  // namespace

void ZOPlayer::setArenaLauncher(ArenaLauncher launcher) { arenaLauncher() = std::move(launcher); }

void ZOPlayer::setCombatLaunchParams(std::unique_ptr<CombatLaunchParams> params)
{
    m_pendingLaunch = std::move(params);
    if (m_pendingLaunch)
        m_pendingLaunch->writeTo(m_carried->mutable_cached_combat_launch_params());
    else
        m_carried->clear_cached_combat_launch_params();
}

std::unique_ptr<CombatLaunchParams> ZOPlayer::cachedCombatLaunchParams() const
{
    if (!m_carried->has_cached_combat_launch_params()) return nullptr;
    return std::make_unique<CombatLaunchParams>(CombatLaunchParams::fromMessage(m_carried->cached_combat_launch_params()));
}

Combat::ArenaSpace& ZOPlayer::arenaSpace() const
{
    if (!m_arenaSpace) VRN_FAIL("Combat ArenaSpace does not exist.");
    return *m_arenaSpace;
}

void ZOPlayer::launchArenaBattle()
{
    if (m_arenaSpace) VRN_FAIL("Combat ArenaSpace already exists.");
    const std::unique_ptr<CombatLaunchParams> params = std::move(m_pendingLaunch);
    setInBattle(true);
    m_arenaSpace = std::make_shared<Combat::ArenaSpace>(*this);
    const Combat::StatBoostGroup& boosts = Combat::StatBoostGroupFactory::instance().activeBoosts();
    if (arenaLauncher())
        arenaLauncher()(*m_arenaSpace, *params, boosts);
    else
        m_arenaSpace->initCombat(params->getArenaId(), params->getPlacements(), params->getSeed(),
                                 params->getShowDialogs(), boosts);
}

void ZOPlayer::finishArenaBattle()
{
    if (!m_arenaSpace) VRN_FAIL("Combat ArenaSpace does not exist.");
    const Combat::ArenaSpace::Results results = m_arenaSpace->getResults();
    if (!results.isValid()) VRN_FAIL("Results are invalid.");
    m_arenaSpace.reset();
    setInBattle(false);
    passTime(results.durationSeconds);

    const Combat::ArenaInfo& arena = *Combat::ArenaInfoFactory::instance().getConfig(results.arenaId);
    if (arena.m_persistEnemyDamage)
        for (const auto& [enemyId, damage] : results.damageTakenById)
            if (damage > 0) addCombatDamage(enemyId, damage);
    if (arena.m_persistPlayerDamage) m_combatantCollection->applyHealthPercents(results.healthPercentById);
}

}  // namespace Vrn
