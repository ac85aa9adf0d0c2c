// The battle runner's attack phase: feedback, the attack and its procs' impacts, status effects
// at the phases of a turn, energy and ultimates, and the answers that move a live battle on.

#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <cstring>
#include <sstream>

#include "combat/CombatCalculator.h"
#include "combat/CombatEffectiveness.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatProc.h"
#include "combat/CombatRunner.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"

namespace Vrn::Combat {

namespace {

using DamageNote = DeferredNotification<UI::MeterChanged, DeferredType::Damage>;
using HealNote = DeferredNotification<UI::MeterChanged, DeferredType::Generic>;
using EffectChangedNote = DeferredNotification<UI::StatusEffectChanged, DeferredType::Generic>;
using EffectTickedNote = DeferredNotification<UI::StatusEffectTicked, DeferredType::Generic>;
using SuccessNote = DeferredNotification<UI::ProcSuccess, DeferredType::Generic>;
using FailedNote = DeferredNotification<UI::ProcFailed, DeferredType::Generic>;

Notif::NC<Notif::Generic>& centre() { return Notif::NC<Notif::Generic>::instance(); }

template <class T>
std::string printed(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

bool hasEffect(const Ant& combatant, StatusEffectType type)
{
    const auto& effects = combatant.getStatusEffects();
    const auto found = effects.find(type);
    return found != effects.end() && !found->second.empty();
}

// Rounded half away from zero.
int64_t rounded(float value) { return static_cast<int64_t>(std::round(value)); }

int64_t truncated(float value) { return static_cast<int64_t>(value); }

// Whether a float lies within the given units in the last place of 1.
bool nearOne(float value, uint32_t units)
{
    const float oneValue = 1.0f;
    int32_t one = 0;
    int32_t bits = 0;
    std::memcpy(&one, &oneValue, sizeof one);
    std::memcpy(&bits, &value, sizeof bits);
    return value > 0.0f && static_cast<uint32_t>(std::abs(bits - one)) < units;
}

IdleState idleStateOf(const Ant& combatant)
{
    if (hasEffect(combatant, StatusEffectType::Sleep)) return IdleState::Sleep;
    if (hasEffect(combatant, StatusEffectType::Charm)) return IdleState::Charmed;
    if (combatant.getHealthFraction() < Globals::instance().lowHealthThreshold()) return IdleState::LowHealth;
    return IdleState::Normal;
}

}  // namespace

Team effectiveTeam(const Ant& combatant)
{
    return hasEffect(combatant, StatusEffectType::Charm) ? otherTeam(combatant.getTeam()) : combatant.getTeam();
}

ReactionType reactionTypeFor(const ProcInfo& proc, Team attackerTeam, Team targetTeam)
{
    switch (proc.m_impact) {
    case ImpactType::Damage: return ReactionType::Damage;
    case ImpactType::Heal: return ReactionType::Heal;
    case ImpactType::Dispel: return attackerTeam == targetTeam ? ReactionType::DispelAlly : ReactionType::DispelEnemy;
    case ImpactType::StatusEffect: {
        const StatusEffectInfo& info = *StatusEffectInfoFactory::instance().getConfig(proc.m_statusEffectId);
        const auto type = static_cast<int32_t>(info.m_type);
        if (type >= static_cast<int32_t>(StatusEffectType::ModHealth) &&
            type <= static_cast<int32_t>(StatusEffectType::ModCritMultiplier))
            return proc.m_multiplier >= 1.0f ? ReactionType::Buff : ReactionType::Debuff;
        switch (info.m_type) {
        case StatusEffectType::HoT:
        // Resisting is good for its bearer; an effect the rules can apply must not end the battle.
        case StatusEffectType::ModResistDoT:
        case StatusEffectType::ModResistSleep:
        case StatusEffectType::ModResistCharm: return ReactionType::Buff;
        case StatusEffectType::DoT:
        case StatusEffectType::Sleep:
        case StatusEffectType::Charm: return ReactionType::Debuff;
        default: VRN_FAIL("Unhandled status effect type = %d", type);
        }
    }
    }
    VRN_FAIL("Unhandled impact type = %d", static_cast<int32_t>(proc.m_impact));
}

std::vector<int64_t> generateDefaultTargets(const Runner& runner, const Ant& attacker)
{
    const Team team = otherTeam(effectiveTeam(attacker));
    for (const auto& [uid, slot] : runner.slots())
        if (slot.combatant && slot.combatant->getTeam() == team && !slot.combatant->isDefeated())
            return {slot.combatant->getUid()};
    return {};
}

// Iteration

void Runner::visitCombatants(const std::function<bool(Ant&)>& predicate)
{
    if (!predicate) return;
    for (auto& [uid, slot] : m_slots)
        if (slot.combatant && !predicate(*slot.combatant)) return;
}

void Runner::visitCombatants(Team team, const std::function<bool(Ant&)>& predicate)
{
    if (!predicate) return;
    visitCombatants([&](Ant& combatant) { return combatant.getTeam() != team || predicate(combatant); });
}

void Runner::forEachCombatant(const std::function<void(Ant&)>& function)
{
    if (!function) return;
    visitCombatants([&](Ant& combatant) {
        function(combatant);
        return true;
    });
}

void Runner::forEachCombatant(Team team, const std::function<void(Ant&)>& function)
{
    if (!function) return;
    visitCombatants(team, [&](Ant& combatant) {
        function(combatant);
        return true;
    });
}

Ant* Runner::firstCombatantWithId(const std::string& id)
{
    for (auto& [uid, slot] : m_slots)
        if (slot.combatant && slot.combatant->getId() == id) return &*slot.combatant;
    return nullptr;
}

// Passives and the end of an attack

void Runner::applyPassives()
{
    for (auto& [uid, slot] : m_slots) {
        if (!slot.combatant) continue;
        Ant& combatant = *slot.combatant;
        for (const ActionState& passive : combatant.getPassives())
            for (const std::string& procId : passive.effects())
                resolveProc(passive, *ProcInfoFactory::instance().getConfig(procId), combatant, {}, {});
    }
    setState(State::AttackPhaseBegan);
    if (!m_simulated) beginNextTurn();
}

void Runner::endAttack()
{
    if (m_state != State::AttackEnded)
        VRN_FAIL("Expects state to be %s. Received = %s", toString(State::AttackEnded).c_str(),
                 toString(m_state).c_str());
    const Turn& turn = activeTurn();
    Ant& combatant = *turn.combatant;
    combatant.endTurn(turn.ultimate);
    if (!combatant.isDefeated()) {
        if (!turn.ultimate) runStatusEffects(combatant, TurnPhase::Ended, RemovalSource::Countdown);
        populateTurnOrder(false);
    }
    setState(State::TurnEndingFeedback);
    processFeedback();
}

// Feedback

void Runner::processFeedback()
{
    if (!m_activeTurn) VRN_FAIL("No active turn set.");
    if (m_state != State::TurnBeginningFeedback && m_state != State::TurnEndingFeedback)
        VRN_FAIL("Expected state = %s or %s, Received = %s", toString(State::TurnBeginningFeedback).c_str(),
                 toString(State::TurnEndingFeedback).c_str(), toString(m_state).c_str());
    centre().post(Event::TacticalView{});
    if (m_state == State::TurnBeginningFeedback) {
        if (m_postFeedbackState != PostFeedbackState::None)
            VRN_FAIL("Expected no post-feedback state at the beginning of a turn.");
        m_postFeedbackState = hasEffect(*m_activeTurn->combatant, StatusEffectType::Sleep) ? PostFeedbackState::Asleep
                                                                                           : PostFeedbackState::Attack;
    }
    dispatchDeferredNotifications();
    if (!m_simulated) {
        reportEnergyChanges();
        if (m_state == State::TurnBeginningFeedback) takeEnergySnapshot();
        else m_energyLevels.clear();
    }
    std::set<TargetReaction> reactions;
    reactions.swap(m_reactions);
    if (m_simulated || reactions.empty()) {
        onFlinchEnded();
        return;
    }
    centre().post(Event::Flinch{std::move(reactions)});
}

void Runner::onFlinchEnded()
{
    if (m_state != State::TurnBeginningFeedback && m_state != State::TurnEndingFeedback)
        VRN_FAIL("State expected to be %s or %s. Received = %s", toString(State::TurnBeginningFeedback).c_str(),
                 toString(State::TurnEndingFeedback).c_str(), toString(m_state).c_str());
    const std::vector<Ant*> defeated = takeDefeatedCombatants();
    if (m_simulated || defeated.empty()) {
        onCombatantsDefeatedEnded();
        return;
    }
    for (const Ant* combatant : defeated) reportObjective("combatantDefeated", combatant->getId());
    const std::vector<const Ant*> list(defeated.begin(), defeated.end());
    centre().post(UI::CombatantsDefeated{list});
    centre().post(Event::CombatantsDefeated{list});
}

void Runner::onCombatantsDefeatedEnded()
{
    if (m_state == State::TurnEndingFeedback) {
        if (!m_activeTurn) VRN_FAIL("No active turn set.");
        setState(State::AttackPhaseEnded);
        attackPhaseEnded();
        return;
    }
    if (m_state == State::TurnBeginningFeedback) {
        if (!m_activeTurn && m_postFeedbackState != PostFeedbackState::Rerouted) VRN_FAIL("No active turn set.");
        if (m_postFeedbackState == PostFeedbackState::None)
            VRN_FAIL("Post-feedback state was expected to not be none.");
        setState(State::AttackSelect);
        continueAfterFeedback();
        return;
    }
    VRN_FAIL("State expected to be %s or %s. Received = %s", toString(State::TurnBeginningFeedback).c_str(),
             toString(State::TurnEndingFeedback).c_str(), toString(m_state).c_str());
}

void Runner::continueAfterFeedback()
{
    if (m_state != State::AttackSelect)
        VRN_FAIL("Expected state = %s, received = %s", toString(State::AttackSelect).c_str(), toString(m_state).c_str());
    const PostFeedbackState next = m_postFeedbackState;
    if (next == PostFeedbackState::None) VRN_FAIL("Post-feedback state was expected to not be none.");
    m_postFeedbackState = PostFeedbackState::None;
    if (next == PostFeedbackState::Rerouted) {
        if (m_activeTurn) VRN_FAIL("Rerouted post-reactive state should not have an active turn.");
        setState(State::AttackPhaseBegan);
        beginNextTurn();
        return;
    }
    if (!m_activeTurn) VRN_FAIL("Expected active turn on a non-rerouted post-feedback state.");
    switch (next) {
    case PostFeedbackState::Attack:
        if (!m_simulated) centre().post(UI::ActiveAttackerChanged{&*m_activeTurn, &turnIndicatorModel()});
        setState(State::AttackBegan);
        performAttack();
        return;
    case PostFeedbackState::Asleep:
        if (m_simulated) {
            onSleepEnded();
            return;
        }
        centre().post(Event::Sleep{m_activeTurn->combatant});
        return;
    default: VRN_FAIL("Unhandled feedback state = %d", static_cast<int32_t>(next));
    }
}

// The attack

void Runner::performAttack()
{
    if (m_state != State::AttackBegan)
        VRN_FAIL("Expected state = %s. Received = %s", toString(State::AttackBegan).c_str(), toString(m_state).c_str());
    if (!m_activeTurn) VRN_FAIL("No active turn set.");
    if (!m_simulated) {
        if (m_nextAttackState == NextAttackState::HoldTurnBegan) {
            reportObjective("combatTurnBeganHolding", "");
            return;
        }
        if (m_nextAttackState == NextAttackState::QueueTurnBegan) {
            setNextAttackState(NextAttackState::HoldTurnBegan);
            return;
        }
        if (m_activeTurn->team() == Team::Team1) centre().post(UI::FlashActive{});
    }
    const Turn turn = *m_activeTurn;
    Ant& attacker = *turn.combatant;
    const Globals& globals = Globals::instance();
    bool allowUltimate = turn.ultimate || (!globals.extraTurnOnEnemyUltimate() && attacker.getTeam() == Team::Team1);
    allowUltimate = allowUltimate && ultimatesEnabled();
    const ActionState& action = attacker.chooseAction(allowUltimate);
    const int64_t spent = attacker.useAction(action);
    if (!m_simulated) {
        centre().post(UI::MeterChanged(&attacker, MeterChangeType::Energy, spent + attacker.getEnergy(),
                                       attacker.getEnergy(), attacker.getMaxEnergy(), Effectiveness::Normal));
        reportObjective("combatActionPerformed", action.info()->m_id);
    }
    Layers layers;
    for (const std::string& procId : action.effects())
        layers = resolveProc(action, *ProcInfoFactory::instance().getConfig(procId), attacker, {}, {});
    const bool crit = hasCriticalDamagePending();
    if (!attacker.isDefeated()) {
        removeStatusEffects(attacker, RemovalSource::AttemptAction);
        attacker.tickCooldowns(action.info()->m_id);
    }
    if (globals.extraTurnOnEnemyUltimate()) activateReadyUltimates(Team::Team1);
    if (m_simulated) {
        onAttackEnded();
        return;
    }
    const ActionInfo* info = action.info();
    centre().post(Event::Attack{&attacker, info, crit, std::move(layers)});
    if (arenaType() == ArenaType::Nux) {
        const Turn* next = nullptr;
        for (const Turn& candidate : m_priorityTurns)
            if (!candidate.combatant->isDefeated()) {
                next = &candidate;
                break;
            }
        for (const Round& round : m_queuedRounds) {
            if (next) break;
            for (const Turn& candidate : round)
                if (!candidate.combatant->isDefeated()) {
                    next = &candidate;
                    break;
                }
        }
        if (!next) VRN_FAIL("No applicable 'next' turns found for arena = %s", arenaId().c_str());
        reportObjective("combatNextAttackingTeam", toString(next->team()));
        reportObjective("combatNextAttacker", next->combatant->getId());
    }
}

void Runner::onSleepEnded()
{
    if (m_state != State::AttackSelect)
        VRN_FAIL("Expected state = %s, Received = %s", toString(State::AttackSelect).c_str(), toString(m_state).c_str());
    onAttackEnded();
}

void Runner::onAttackEnded()
{
    if (m_state == State::FailedTurnsOutcome || m_state == State::FailedTurnsOutro || m_state == State::FailedTurns)
        return;
    setState(State::AttackEnded);
    endAttack();
}

void Runner::attackPhaseEnded()
{
    if (!m_activeTurn) VRN_FAIL("No active turn set.");
    if (!m_simulated) reportObjective("combatAttackEnded", toString(m_activeTurn->team()));
    m_activeTurn.reset();
    if (m_autoUltimates) activateReadyUltimates(Team::Team0);
    std::vector<CombatantIdleState> idle;
    for (auto& [uid, slot] : m_slots)
        if (slot.combatant && !slot.combatant->isDefeated())
            idle.push_back({&*slot.combatant, idleStateOf(*slot.combatant)});
    centre().post(Event::CombatantsIdleUpdated{std::move(idle)});
    ++m_turnCount;
    const int64_t limit = maxTurns();
    const bool limitReached = limit >= 1 && m_turnCount >= limit;
    if (limitReached) centre().post(UI::SyncTurns{std::max<int64_t>(0, limit - m_turnCount)});
    const std::optional<Team> winner = winningTeam();
    if (winner) {
        for (auto& [uid, slot] : m_slots) {
            if (!slot.combatant) continue;
            if (slot.combatant->getTeam() == Team::Team1)
                m_enemyDamageTaken[slot.combatant->getId()] += slot.combatant->getDamageTaken();
            else
                m_playerTeamDamageTaken += slot.combatant->getDamageTaken();
        }
        setState(*winner == Team::Team0 ? State::VictoryOutcome : State::DefeatedOutcome);
        enterOutcome();
        return;
    }
    if (!limitReached) {
        setState(State::AttackPhaseBegan);
        if (!m_simulated) beginNextTurn();
        return;
    }
    if (!m_simulated) centre().post(UI::OutOfTurns{});
    setState(State::FailedTurnsOutcome);
    enterOutcome();
}

// Impacts

bool Runner::onUltimateTurn() const
{
    // Passives resolve before any turn: no turn is an ultimate one then.
    return m_activeTurn && m_activeTurn->ultimate;
}

std::vector<int64_t> Runner::targetsOf(const ProcInfo& proc, const Ant& attacker)
{
    if (proc.hasDefaultTarget()) return generateDefaultTargets(*this, attacker);
    std::optional<std::vector<long long>> uids;
    try {
        boost::format format(proc.m_target.m_text);
        format.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
        uids = Lua::detail::callVectorExpression<long long>((format % attacker.getUid()).str());
    } catch (const boost::io::format_error&) {
        uids.reset();
    }
    std::vector<int64_t> targets;
    if (!uids) return targets;
    for (long long uid : *uids)
        if (const Ant* combatant = findCombatant(uid)) targets.push_back(combatant->getUid());
    return targets;
}

Runner::Layers Runner::resolveProc(const ActionState& action, const ProcInfo& proc, Ant& attacker,
                                   const std::set<HitDependency>& parentOutcomes, Layers layers)
{
    if (attacker.isDefeated() || !proc.hitDependenciesMet(parentOutcomes)) return layers;
    const std::vector<int64_t> targets = targetsOf(proc, attacker);
    if (targets.empty()) return layers;

    std::vector<TargetReaction> layer;
    for (int64_t uid : targets) {
        const Slot& slot = findSlot(uid);
        Team targetTeam = Team::Team0;
        if (slot.combatant) {
            targetTeam = slot.combatant->getTeam();
        } else {
            bool found = false;
            for (const auto& [team, blocks] : m_formationBlockOrdering)
                for (const auto& block : blocks)
                    for (const Slot* s : block)
                        if (!found && s->uid == uid) {
                            targetTeam = team;
                            found = true;
                        }
            if (!found) VRN_FAIL("Unknown position = %lld", static_cast<long long>(uid));
        }
        layer.push_back({reactionTypeFor(proc, attacker.getTeam(), targetTeam), uid});
    }
    layers.push_back(std::move(layer));

    attacker.pushTargets(targets);
    std::set<HitDependency> outcomes;
    const std::vector<int64_t> current = attacker.currentTargets();
    const float hitModifier = ProcInfo::modifierFor(action.levelIndex(), proc.m_hitChanceModifiers);
    for (int64_t uid : current) {
        if (attacker.isDefeated()) break;
        Ant& target = combatantAt(uid);
        float p = hitModifier * proc.m_chance;
        if (proc.m_impact == ImpactType::Damage) p *= Calculator::hitChance(attacker, target);
        const bool lands = p >= 1.0f || uniformFloat() <= p;
        if (!lands) {
            outcomes.insert(HitDependency::Miss);
            if (!m_simulated)
                queueNotification(
                    std::make_unique<FailedNote>(&proc, UI::ProcFailed(&target, &proc, HitDependency::Miss)));
            continue;
        }
        outcomes.insert(HitDependency::Hit);
        switch (proc.m_impact) {
        case ImpactType::Damage: applyDamage(action, proc, attacker, target, outcomes); break;
        case ImpactType::Heal: applyHeal(action, proc, attacker, target); break;
        case ImpactType::Dispel: dispel(attacker, target); break;
        case ImpactType::StatusEffect: applyStatusEffect(action, proc, attacker, target, outcomes); break;
        }
        if (!m_simulated) queueNotification(std::make_unique<SuccessNote>(&proc, UI::ProcSuccess{&target, &proc}));
    }
    for (const std::string& child : proc.m_children)
        layers = resolveProc(action, *ProcInfoFactory::instance().getConfig(child), attacker, outcomes, std::move(layers));
    attacker.popTargets();
    return layers;
}

void Runner::applyDamage(const ActionState& action, const ProcInfo& proc, Ant& attacker, Ant& target,
                         std::set<HitDependency>& outcomes)
{
    m_reactions.insert({ReactionType::Damage, target.getUid()});
    const float boost = ProcInfo::modifierFor(action.levelIndex(), proc.m_boostModifiers);
    const float critModifier = ProcInfo::modifierFor(action.levelIndex(), proc.m_critChanceModifiers);
    const float e = EffectivenessTable::instance().multiplier(attacker, target);
    const int64_t base = Calculator::baseDamage(attacker, target, proc.m_multiplier);
    // The base damage already holds the effectiveness; it enters a second time here.
    const int64_t normal = truncated(e * (boost * static_cast<float>(base)));
    const bool critical = uniformFloat() <= critModifier * Calculator::critChance(attacker, target);
    int64_t bonus = 0;
    if (critical) {
        bonus = Calculator::critBonus(normal, attacker);
        outcomes.insert(HitDependency::Crit);
    }
    const int64_t dealt = target.receiveDamage(normal + bonus);
    attacker.addDamageDealt(dealt);
    if (!m_simulated) {
        if (dealt > 0) reportObjective("combatantDamaged", target.getId(), dealt);
        queueNotification(std::make_unique<DamageNote>(
            &proc, UI::MeterChanged(&target, MeterChangeType::Damage, dealt + target.getHealth(), target.getHealth(),
                                    target.getMaxHealth(), dealt - normal - bonus, critical, effectivenessOf(e))));
    }
    if (attacker.getTeam() != target.getTeam()) {
        const Globals& globals = Globals::instance();
        gainEnergy(target, truncated(static_cast<float>(dealt) * globals.energyPerDamageReceivedMult()));
        int64_t gain = onUltimateTurn() ? 0 : truncated(static_cast<float>(dealt) * globals.energyPerDamageDealtMult());
        if (target.isDefeated()) gain += globals.energyPerKill();
        gainEnergy(attacker, gain);
    }
    if (!onUltimateTurn()) runStatusEffects(attacker, TurnPhase::DealDamage, RemovalSource::DealDamage);
    runStatusEffects(target, TurnPhase::ReceiveDamage, RemovalSource::ReceiveDamage);
    if (target.isDefeated()) defeated(target);
}

void Runner::applyHeal(const ActionState& action, const ProcInfo& proc, Ant& attacker, Ant& target)
{
    m_reactions.insert({ReactionType::Heal, target.getUid()});
    const float boost = ProcInfo::modifierFor(action.levelIndex(), proc.m_boostModifiers);
    const int64_t amount = rounded(proc.getValue(attacker, target) * boost);
    const int64_t healed = target.heal(amount);
    attacker.addHealingDone(healed);
    if (m_simulated) return;
    if (healed > 0) reportObjective("combatantHealed", target.getId(), healed);
    queueNotification(std::make_unique<HealNote>(
        &proc, UI::MeterChanged(&target, MeterChangeType::Heal, target.getHealth() - healed, target.getHealth(),
                                target.getMaxHealth(), healed - amount, false, Effectiveness::Normal)));
}

void Runner::dispel(const Ant& attacker, Ant& target)
{
    if (target.isDefeated()) return;
    const std::vector<StatusEffect> removed = target.dispel(attacker.getTeam());
    if (m_simulated) return;
    for (const StatusEffect& effect : removed)
        queueNotification(
            std::make_unique<EffectChangedNote>(UI::StatusEffectChanged{&target, effect.info(), effect.uid(), false}));
}

void Runner::applyStatusEffect(const ActionState& action, const ProcInfo& proc, Ant& attacker, Ant& target,
                               std::set<HitDependency>& outcomes)
{
    const StatusEffectInfo& info = *StatusEffectInfoFactory::instance().getConfig(proc.m_statusEffectId);
    const auto type = static_cast<int32_t>(info.m_type);
    if (type >= static_cast<int32_t>(StatusEffectType::ModHealth) &&
        type <= static_cast<int32_t>(StatusEffectType::ModCritMultiplier)) {
        if (!nearOne(proc.m_multiplier, 7))
            m_reactions.insert({proc.m_multiplier > 1.0f ? ReactionType::Buff : ReactionType::Debuff, target.getUid()});
    } else if (info.m_type == StatusEffectType::DoT || info.m_type == StatusEffectType::Sleep ||
               info.m_type == StatusEffectType::Charm) {
        const StatusEffectType resistType = info.m_type == StatusEffectType::DoT     ? StatusEffectType::ModResistDoT
                                            : info.m_type == StatusEffectType::Sleep ? StatusEffectType::ModResistSleep
                                                                                     : StatusEffectType::ModResistCharm;
        std::optional<float> resist;
        const auto& effects = target.getStatusEffects();
        if (const auto found = effects.find(resistType); found != effects.end() && !found->second.empty()) {
            float sum = 0.0f;
            for (const StatusEffect& effect : found->second)
                if (effect.remaining() >= 0) sum += effect.multiplier();
            resist = sum;
        }
        if (resist && (*resist >= 1.0f || uniformFloat() <= *resist)) {
            m_reactions.insert({ReactionType::Resist, target.getUid()});
            outcomes.erase(HitDependency::Hit);
            outcomes.insert(HitDependency::Resist);
            return;
        }
        m_reactions.insert({ReactionType::Debuff, target.getUid()});
    } else if (info.m_type == StatusEffectType::HoT) {
        m_reactions.insert({ReactionType::Buff, target.getUid()});
    }
    const float boost = ProcInfo::modifierFor(action.levelIndex(), proc.m_boostModifiers);
    const StatusEffect effect(attacker.getUid(), &proc, m_statusEffectUid++, boost);
    if (!m_simulated) {
        reportObjective("combatantAfflicted", target.getId());
        reportObjective("combatStatusEffectLanded", info.m_id);
        queueNotification(
            std::make_unique<EffectChangedNote>(&proc, UI::StatusEffectChanged{&target, &info, effect.uid(), true}));
    }
    target.addStatusEffect(effect);
}

void Runner::defeated(Ant& combatant)
{
    if (!m_simulated) queueNotification(std::make_unique<DeferredDefeatedNotification>(&combatant));
    removeTurnsOf(combatant.getUid());
}

// Status effects

void Runner::runStatusEffects(Ant& combatant, TurnPhase phase, RemovalSource source)
{
    evaluateStatusEffects(combatant, phase);
    tickStatusEffects(combatant, phase);
    if (source != RemovalSource::Countdown) removeStatusEffects(combatant, RemovalSource::Countdown);
    removeStatusEffects(combatant, source);
}

void Runner::evaluateStatusEffects(Ant& combatant, TurnPhase phase)
{
    // Copies: applying one effect may change the bearer's lists.
    std::vector<StatusEffect> due;
    for (const StatusEffect* effect : combatant.triggeredStatusEffects(phase, StatusEffectType::HoT)) due.push_back(*effect);
    for (const StatusEffect* effect : combatant.triggeredStatusEffects(phase, StatusEffectType::DoT)) due.push_back(*effect);
    for (const StatusEffect& effect : due) {
        // An effect that strikes at the phase its own strike starts would strike again and again.
        if (!m_effectsStriking.insert(effect.uid()).second) continue;
        struct Struck {
            std::set<int64_t>& striking;
            int64_t uid;
            ~Struck() { striking.erase(uid); }
        } struck{m_effectsStriking, effect.uid()};
        Ant& source = combatantAt(effect.sourceUid());
        const ProcInfo& proc = *effect.proc();
        const float strength = effect.multiplier();
        if (effect.type() == StatusEffectType::HoT) {
            m_reactions.insert({ReactionType::Heal, combatant.getUid()});
            const int64_t amount = rounded(proc.getValueForTarget(combatant) * strength);
            const int64_t healed = combatant.heal(amount);
            source.addHealingDone(healed);
            if (!m_simulated)
                queueNotification(std::make_unique<HealNote>(UI::MeterChanged(
                    &combatant, MeterChangeType::Heal, combatant.getHealth() - healed, combatant.getHealth(),
                    combatant.getMaxHealth(), healed - amount, false, Effectiveness::Normal)));
            continue;
        }
        m_reactions.insert({ReactionType::Damage, combatant.getUid()});
        const float e = EffectivenessTable::instance().multiplier(source, combatant);
        const int64_t amount = truncated((e * proc.getValueForTarget(combatant)) * strength);
        const int64_t dealt = combatant.receiveDamage(amount);
        source.addDamageDealt(dealt);
        if (!m_simulated)
            queueNotification(std::make_unique<DamageNote>(UI::MeterChanged(
                &combatant, MeterChangeType::Damage, dealt + combatant.getHealth(), combatant.getHealth(),
                combatant.getMaxHealth(), amount - dealt, false, effectivenessOf(e))));
        if (source.getTeam() != combatant.getTeam()) {
            const Globals& globals = Globals::instance();
            gainEnergy(combatant, truncated(static_cast<float>(dealt) * globals.energyPerDamageReceivedMult()));
            if (!source.isDefeated()) {
                int64_t gain = truncated(static_cast<float>(dealt) * globals.energyPerDamageDealtMult());
                if (combatant.isDefeated()) gain += globals.energyPerKill();
                gainEnergy(source, gain);
            }
        }
        runStatusEffects(source, TurnPhase::DealDamage, RemovalSource::DealDamage);
        runStatusEffects(combatant, TurnPhase::ReceiveDamage, RemovalSource::ReceiveDamage);
        if (combatant.isDefeated()) defeated(combatant);
    }
}

void Runner::tickStatusEffects(Ant& combatant, TurnPhase phase)
{
    if (combatant.isDefeated()) return;
    for (const StatusEffect* effect : combatant.tickStatusEffects(phase, StatusEffectType::Any))
        queueNotification(std::make_unique<EffectTickedNote>(UI::StatusEffectTicked(combatant, *effect)));
}

void Runner::removeStatusEffects(Ant& combatant, RemovalSource source)
{
    if (combatant.isDefeated()) return;
    const std::vector<StatusEffect> removed = combatant.removeStatusEffects(source);
    if (m_simulated) return;
    for (const StatusEffect& effect : removed)
        queueNotification(
            std::make_unique<EffectChangedNote>(UI::StatusEffectChanged{&combatant, effect.info(), effect.uid(), false}));
}

// Energy and ultimates

void Runner::gainEnergy(Ant& receiver, int64_t amount)
{
    const int64_t cap = truncated(static_cast<float>(receiver.getMaxEnergy()) * Globals::instance().maxEnergyGain());
    receiver.gainEnergy(std::min(cap, amount));
}

void Runner::reportEnergyChanges()
{
    for (const auto& [uid, energy] : m_energyLevels) {
        Ant& combatant = combatantAt(uid);
        if (combatant.isDefeated() || combatant.getEnergy() == energy) continue;
        centre().post(UI::MeterChanged(&combatant, MeterChangeType::Energy, energy, combatant.getEnergy(),
                                       combatant.getMaxEnergy(), Effectiveness::Normal));
    }
}

void Runner::onUltimateActivated(const CombatUI::UltimateActivated& note)
{
    Ant& combatant = combatantAt(note.uid);
    if (combatant.isDefeated() || combatant.getEnergy() != combatant.getMaxEnergy() ||
        hasEffect(combatant, StatusEffectType::Sleep))
        return;
    if (std::all_of(m_queuedRounds.begin(), m_queuedRounds.end(), [](const Round& r) { return r.empty(); })) {
        VRN_CLOG("No valid turn order interval? Something might be busted.");
        return;
    }
    activateUltimate(combatant);
}

bool Runner::activeTurnIsLocked() const
{
    return m_activeTurn && (m_simulated || m_activeTurn->team() == Team::Team1 || m_activeTurn->ultimate);
}

void Runner::activateUltimate(Ant& combatant)
{
    const TurnOfCombatant ofCombatant{combatant.getUid()};
    if (std::any_of(m_priorityTurns.begin(), m_priorityTurns.end(), ofCombatant)) return;
    enum class Interrupt { None, Now, AfterFeedback } interrupt = Interrupt::None;
    if (m_activeTurn && m_activeTurn->team() == Team::Team0 && !m_activeTurn->ultimate) {
        if (m_state == State::AttackSelect && !activeTurnIsLocked()) interrupt = Interrupt::Now;
        else if (m_state == State::TurnBeginningFeedback && m_postFeedbackState != PostFeedbackState::Asleep)
            interrupt = Interrupt::AfterFeedback;
    }
    if (interrupt != Interrupt::None) {
        Turn resumed = *m_activeTurn;
        resumed.resumed = true;
        if (!m_simulated) centre().post(UI::HideAttackPicker{});
        const auto round =
            std::find_if(m_queuedRounds.begin(), m_queuedRounds.end(), [](const Round& r) { return !r.empty(); });
        if (round == m_queuedRounds.end()) VRN_FAIL("No non-empty turn order intervals found.");
        round->insert(round->begin(), resumed);
    }
    m_priorityTurns.emplace_back(m_nextTurnUid++, &combatant, true);
    if (!m_simulated) {
        centre().post(Event::TurnOrderUpdated{});
        centre().post(UI::UltimateActivated{combatant.getUid()});
        reportObjective("combatUltimateActivated", combatant.getId());
    }
    if (interrupt == Interrupt::Now) {
        m_activeTurn.reset();
        m_postFeedbackState = PostFeedbackState::None;
        setState(State::AttackPhaseBegan);
        beginNextTurn();
    } else if (interrupt == Interrupt::AfterFeedback) {
        m_activeTurn.reset();
        m_postFeedbackState = PostFeedbackState::Rerouted;
    }
}

void Runner::activateReadyUltimates(Team team)
{
    if (!ultimatesEnabled()) return;
    for (auto& [uid, slot] : m_slots) {
        if (!slot.combatant) continue;
        Ant& combatant = *slot.combatant;
        if (combatant.getTeam() != team || combatant.isDefeated() || !combatant.hasUltimate() ||
            combatant.getEnergy() != combatant.getMaxEnergy() || hasEffect(combatant, StatusEffectType::Sleep))
            continue;
        activateUltimate(combatant);
    }
}

void Runner::fillEnergyById(const std::string& id)
{
    Ant* combatant = firstCombatantWithId(id);
    if (!combatant) {
        VRN_CLOG("No combatant found with id = '%s'", id.c_str());
        return;
    }
    setEnergyFraction(*combatant, 1.0f);
}

void Runner::setEnergyFraction(Ant& combatant, float fraction)
{
    const int64_t old = combatant.getEnergy();
    combatant.spendEnergy(old);
    combatant.gainEnergy(static_cast<int64_t>(
        std::ceil(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(combatant.getMaxEnergy()))));
    if (combatant.getEnergy() != old && !m_simulated)
        centre().post(UI::MeterChanged(&combatant, MeterChangeType::Energy, old, combatant.getEnergy(),
                                       combatant.getMaxEnergy(), Effectiveness::Normal));
}

void Runner::setHealthFractionById(const std::string& id, float fraction)
{
    Ant* combatant = firstCombatantWithId(id);
    if (!combatant) {
        VRN_CLOG("No combatant found with id = '%s'", id.c_str());
        return;
    }
    setHealthFraction(*combatant, fraction);
}

void Runner::setHealthFraction(Ant& combatant, float fraction)
{
    const int64_t old = combatant.getHealth();
    combatant.receiveDamage(old);
    combatant.heal(static_cast<int64_t>(
        std::ceil(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(combatant.getMaxHealth()))));
    if (m_simulated) return;
    const int64_t now = combatant.getHealth();
    centre().post(UI::MeterChanged(&combatant, now > old ? MeterChangeType::Heal : MeterChangeType::Damage, old, now,
                                   combatant.getMaxHealth(), Effectiveness::Normal));
}

}  // namespace Vrn::Combat
