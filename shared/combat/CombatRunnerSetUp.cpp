// The battle runner's set-up (slots, combatants, formation blocks, settings, subscriptions) and
// the course of a battle from its intro through the passives and from its outcome to its end.

#include <algorithm>

#include "combat/CombatArena.h"
#include "combat/CombatFormation.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatNpc.h"
#include "combat/CombatRosterHero.h"
#include "combat/CombatRunner.h"
#include "combat/CombatStatBoostGroup.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"

namespace Vrn::Combat {

namespace {

Notif::NC<Notif::Generic>& centre() { return Notif::NC<Notif::Generic>::instance(); }

}  // namespace

// Set-up

void Runner::setUpTeams(const Party& party, const StatBoostGroup& boosts) { setUp(false, &party, &boosts); }

void Runner::setUpScriptedTeams() { setUp(true, nullptr, nullptr); }

void Runner::setUp(bool scripted, const Party* party, const StatBoostGroup* boosts)
{
    reset();
    int64_t uid = 0;
    for (Team team : {Team::Team0, Team::Team1}) {
        std::vector<std::vector<Slot*>> blocks;
        for (const auto& block : m_arena->getTeamConfiguration(team).m_formation.rows()) {
            std::vector<Slot*> slots;
            for (const FormationInfo* position : block) {
                // An empty slot is a gap: no slot, no uid.
                if (position->isEmpty()) continue;
                std::optional<Ant> combatant = makeCombatant(team, scripted, *position, uid, party, boosts);
                const auto [slot, added] = m_slots.try_emplace(uid);
                if (!added) VRN_FAIL("Failed to add formation = '%s'", position->m_id.c_str());
                slot->second.uid = uid;
                slot->second.combatant = std::move(combatant);
                slot->second.position = position;
                slots.push_back(&slot->second);
                ++uid;
            }
            if (!slots.empty()) blocks.push_back(std::move(slots));
        }
        if (blocks.empty()) VRN_FAIL("Missing formation block ordering for team = %s", toString(team).c_str());
        if (!m_formationBlockOrdering.emplace(team, std::move(blocks)).second)
            VRN_FAIL("Failed to create formation block ordering for team = %s", toString(team).c_str());
    }
    prepare();
}

std::optional<Ant> Runner::makeCombatant(Team team, bool scripted, const FormationInfo& position, int64_t uid,
                                         const Party* party, const StatBoostGroup* boosts)
{
    std::optional<Ant> made;
    std::string id;
    if (team == Team::Team0 && !scripted) {
        const auto member = std::find_if(party->begin(), party->end(),
                                         [&position](const auto& pair) { return pair.second == &position; });
        if (member == party->end() || !member->first) return std::nullopt;
        const RosterHero& hero = *member->first;
        id = hero.getId();
        const CombatantKey key{id, hero.getLevel(), hero.getRank(), hero.getRarityTier()};
        const auto precomputed = m_simulated ? m_precomputedStats.find(key) : m_precomputedStats.end();
        if (precomputed != m_precomputedStats.end()) {
            made.emplace(uid, team, hero, Stats(precomputed->second));
        } else {
            Stats stats(StatsFactory::instance().getConfig(id), key.level, key.rank, key.rarity, hero.getAbilities());
            stats.applyBoosts(*boosts);
            made.emplace(uid, team, hero, std::move(stats));
        }
    } else {
        static const std::vector<NpcAttribute> none;
        const std::vector<NpcAttribute>& entries =
            team == Team::Team1 ? m_arena->m_npcs
                                : (m_arena->m_scriptedPlayers ? m_arena->m_scriptedPlayers->m_players : none);
        const NpcAttribute* entry = nullptr;
        for (const NpcAttribute& candidate : entries)
            if (candidate.m_formation == position.m_id) {
                entry = &candidate;
                break;
            }
        if (!entry) return std::nullopt;
        id = entry->m_id;
        const NpcInfo& npc = *NpcInfoFactory::instance().getConfig(entry->m_id);
        const CombatantKey key{npc.m_id, npc.m_level, npc.m_rank, npc.m_rarity};
        const auto precomputed = m_simulated ? m_precomputedStats.find(key) : m_precomputedStats.end();
        if (precomputed != m_precomputedStats.end())
            made.emplace(uid, team, npc.m_id, Stats(precomputed->second));
        else
            made.emplace(uid, team, npc, entry->m_level, entry->m_rank, entry->m_rarity);
    }
    const auto deficit = m_startingHealthDeficits.find(id);
    if (deficit != m_startingHealthDeficits.end() && deficit->second >= 1)
        made->reduceHealth(std::min(made->getHealth(), deficit->second));
    return made;
}

void Runner::prepare()
{
    m_priorityTurns.clear();
    m_priorityTurns.reserve(m_slots.size());
    if (!m_simulated) {
        setAutoUltimates(Globals::instance().autoUltimates());
        setPlaybackSpeed(Globals::instance().playbackSpeed());
    }
    populateTurnOrder(true);
    if (m_simulated) return;
    subscribe();
}

void Runner::subscribe()
{
    auto& nc = centre();
    nc.unsubscribe(this);
    using Handler = LifetimeCallback<void()>;
    nc.subscribe<CombatUI::DialogEnded>(Handler(&Runner::onDialogEnded, *this));
    nc.subscribe<CombatAnimation::ArenaIntroEnded>(Handler(&Runner::onArenaIntroEnded, *this));
    nc.subscribe<CombatAnimation::PlayerIntroEnded>(Handler(&Runner::onPlayerIntroEnded, *this));
    nc.subscribe<CombatAnimation::EnemyIntroEnded>(Handler(&Runner::onEnemyIntroEnded, *this));
    nc.subscribe<CombatAnimation::ArenaOutroEnded>(Handler(&Runner::onArenaOutroEnded, *this));
    nc.subscribe<CombatUI::SleepEnded>(Handler(&Runner::onSleepEnded, *this));
    nc.subscribe<CombatUI::UltimateActivated>(
        LifetimeCallback<void(const CombatUI::UltimateActivated&)>(&Runner::onUltimateActivated, *this));
    nc.subscribe<CombatAnimation::FlinchEnded>(Handler(&Runner::onFlinchEnded, *this));
    nc.subscribe<CombatAnimation::CombatantsDefeatedEnded>(Handler(&Runner::onCombatantsDefeatedEnded, *this));
    nc.subscribe<CombatAnimation::AttackEnded>(Handler(&Runner::onAttackEnded, *this));
}

// Course of the battle

// What the battle reads of its arena record

const std::string& Runner::arenaId() const { return m_arena->m_id; }

int64_t Runner::maxTurns() const { return m_arena->m_maxTurns; }

bool Runner::ultimatesEnabled() const { return m_arena->m_ultimatesEnabled; }

ArenaType Runner::arenaType() const { return m_arena->m_type; }

const std::string& Runner::turnIndicatorModel() const { return m_arena->m_turnIndicatorModel; }

void Runner::start()
{
    reportObjective("combatBegin", m_arena->m_id);
    setState(State::Intro);
    if (m_simulated) {
        onArenaIntroEnded();
        return;
    }
    const int64_t maxTurns = m_arena->m_maxTurns;
    if (maxTurns >= 1 && m_turnCount >= maxTurns)
        centre().post(UI::SyncTurns{std::max<int64_t>(0, maxTurns - m_turnCount)});
    centre().post(Event::ArenaIntro{});
}

void Runner::onArenaIntroEnded()
{
    setState(State::PlayerIntro);
    if (m_simulated) {
        onPlayerIntroEnded();
        return;
    }
    // A second answer to the intro is not heard.
    Notif::Dispatcher<CombatAnimation::ArenaIntroEnded>::instance().removeLifetime(this);
    centre().post(Event::PlayerIntro{});
}

void Runner::onPlayerIntroEnded()
{
    if (m_state > State::AttackPhaseEnded) return;
    beginEnemyIntro();
}

void Runner::beginEnemyIntro()
{
    if (m_state > State::AttackPhaseEnded) VRN_FAIL("Cannot begin combat if the runner is not active.");
    if (!m_simulated && m_state == State::PlayerIntro) {
        centre().post(Event::ShowTurnOrder{});
        centre().post(Event::TurnOrderUpdated{});
    }
    setState(State::EnemyIntro);
    if (m_simulated) {
        onEnemyIntroEnded();
        return;
    }
    centre().post(Event::EnemyIntro{});
}

void Runner::onEnemyIntroEnded()
{
    setState(State::EnemyIntroDialog);
    if (m_simulated) {
        onDialogEnded();
        return;
    }
    centre().post(Event::ShowDialog{m_arena->m_introDialog});
}

void Runner::enterOutcome()
{
    std::string dialog;
    switch (m_state) {
    case State::VictoryOutcome:
        dialog = m_arena->m_winDialog;
        setState(State::VictoryDialog);
        break;
    case State::DefeatedOutcome:
        dialog = m_arena->m_loseDialog;
        setState(State::DefeatedDialog);
        break;
    case State::FailedTurnsOutcome:
        dialog = m_arena->m_failedTurnsDialog;
        setState(State::FailedTurnsDialog);
        break;
    default: VRN_FAIL("Unhandled state = %s", toString(m_state).c_str());
    }
    if (m_simulated) {
        onDialogEnded();
        return;
    }
    centre().post(Event::ShowDialog{dialog});
}

void Runner::onDialogEnded()
{
    Outcome outcome = Outcome::None;
    switch (m_state) {
    case State::EnemyIntroDialog:
        setState(State::Passives);
        applyPassives();
        return;
    case State::VictoryDialog:
        setState(State::VictoryOutro);
        outcome = Outcome::Victory;
        break;
    case State::DefeatedDialog:
        setState(State::DefeatedOutro);
        outcome = Outcome::Defeated;
        break;
    case State::FailedTurnsDialog:
        setState(State::FailedTurnsOutro);
        outcome = Outcome::FailedTurns;
        break;
    default: VRN_FAIL("Unhandled state = %s", toString(m_state).c_str());
    }
    if (m_simulated) {
        onArenaOutroEnded();
        return;
    }
    centre().post(Event::ArenaOutro{outcome});
}

void Runner::onArenaOutroEnded()
{
    Outcome outcome = Outcome::None;
    switch (m_state) {
    case State::VictoryOutro:
        setState(State::Victory);
        outcome = Outcome::Victory;
        break;
    case State::DefeatedOutro:
        setState(State::Defeated);
        outcome = Outcome::Defeated;
        break;
    case State::FailedTurnsOutro:
        setState(State::FailedTurns);
        outcome = Outcome::FailedTurns;
        break;
    default: VRN_FAIL("Unhandled state = %s", toString(m_state).c_str());
    }
    if (m_simulated) return;
    reportObjective(outcome == Outcome::Victory ? "combatWon" : "combatLost", m_arena->m_id);
    reportObjective("combatEnd", m_arena->m_id);
    centre().post(Event::Exit{outcome});
}

}  // namespace Vrn::Combat
