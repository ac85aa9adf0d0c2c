#include "combat/CombatCombatant.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <utility>

#include "combat/CombatNpc.h"
#include "combat/CombatRosterHero.h"
#include "combat/CombatSkin.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"

namespace Vrn::Combat {

namespace {

template <class T>
std::string printed(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

const SkinInfo& skinFor(const std::string& id) { return *SkinInfoFactory::instance().getConfig(id); }

float clampRatio(float value) { return std::clamp(value, 0.0f, 1.0f); }

bool isZeroMultiplier(float value)
{
    // Zero, or a positive float within 6 units in the last place of it.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return value == 0.0f || (value > 0.0f && bits <= 6u);
}

Ant::ActorMaker g_actorMaker = nullptr;

std::shared_ptr<AntActor> makeActor(const std::string& id, const std::string& modelId, int64_t uid)
{
    if (g_actorMaker) return g_actorMaker(id, modelId, uid);
    static bool reported = false;
    if (!reported) {
        reported = true;
        VRN_LOG_ERROR("Combatants get no actors: no actor maker is registered.");
    }
    return nullptr;
}

}  // namespace

void Ant::setActorMaker(ActorMaker maker)
{
    g_actorMaker = maker;
}

Ant::Ant(int64_t uid, Team team, const std::string& id, const std::string& modelId, std::string portrait,
         const std::string& preferredUltimate, Stats&& stats)
    : m_uid(uid), m_team(team), m_portrait(std::move(portrait)), m_actor(makeActor(id, modelId, uid)), m_modelId(modelId),
      m_skin(SkinInfoFactory::instance().getConfig(id)), m_stats(std::move(stats))
{
    setUpActions(preferredUltimate);
}

Ant::Ant(int64_t uid, Team team, const NpcInfo& npc, std::optional<int64_t> level, std::optional<int64_t> rank,
         std::optional<int64_t> rarity)
    : Ant(uid, team, npc.m_id, skinFor(npc.m_id).m_model, skinFor(npc.m_id).m_portrait, std::string(),
          Stats::forNpc(npc, level, rank, rarity))
{
}

Ant::Ant(int64_t uid, Team team, const std::string& id, Stats&& stats)
    : Ant(uid, team, id, skinFor(id).m_model, skinFor(id).m_portrait, std::string(), std::move(stats))
{
}

Ant::Ant(int64_t uid, Team team, const RosterHero& hero, Stats&& stats)
    : Ant(uid, team, hero.getId(), hero.getModelId(), hero.getPortrait(), hero.getSelectedUltimate(), std::move(stats))
{
}

void Ant::setUpActions(const std::string& preferredUltimate)
{
    m_currentHealth = m_stats.m_health;
    m_actions.reserve(m_stats.m_abilities.size());
    std::vector<ActionState> ultimates;
    for (const AbilityParam& ability : m_stats.m_abilities) {
        ActionState state(ability.m_actionId, ability.m_levelIndex);
        const AbilityType received = state.info()->m_type;
        AbilityType expected = ability.m_abilityType;
        bool matches = false;
        switch (ability.m_abilityType) {
        case AbilityType::Action: matches = received != AbilityType::Passive && received != AbilityType::Ultimate; break;
        case AbilityType::Passive: matches = received == AbilityType::Passive; break;
        case AbilityType::Ultimate: matches = received == AbilityType::Ultimate; break;
        default: VRN_FAIL("Unhandled type = %s", printed(ability.m_abilityType).c_str());
        }
        VRN_ASSERT(matches, "Combatant '%s' expected action '%s' to be type = %s. Received = %s", getId().c_str(),
                   ability.m_actionId.c_str(), printed(expected).c_str(), printed(received).c_str());
        if (expected == AbilityType::Action) m_actions.push_back(std::move(state));
        else if (expected == AbilityType::Passive) m_passives.push_back(std::move(state));
        else ultimates.push_back(std::move(state));
    }
    if (!ultimates.empty()) {
        std::stable_sort(ultimates.begin(), ultimates.end());
        auto kept = std::find_if(ultimates.begin(), ultimates.end(), [&](const ActionState& candidate) {
            return candidate.info()->m_id == preferredUltimate;
        });
        if (kept == ultimates.end()) kept = ultimates.begin();
        m_actions.push_back(std::move(*kept));
    }
    std::stable_sort(m_actions.begin(), m_actions.end());
    m_currentEnergy = 0;
    for (size_t i = m_actions.size(); i-- > 0;) {
        const ActionInfo& info = *m_actions[i].info();
        if (!m_actions[i].isUltimate() && info.m_cooldown == 0 && info.m_initialCooldown == 0) {
            m_defaultActionIndex = i;
            break;
        }
    }
    VRN_ASSERT(m_defaultActionIndex.has_value(),
               "Combatant '%s' does not have a non-ultimate action without an initial or usage cooldown.",
               getId().c_str());
    m_hasUltimate = std::any_of(m_actions.begin(), m_actions.end(), [](const ActionState& a) { return a.isUltimate(); });
}

const std::string& Ant::getId() const { return m_stats.m_info->m_id; }

const std::string& Ant::getDamageType() const { return m_stats.m_info->m_damageType; }

// Effective stats

float Ant::multiplier(StatusEffectType type) const
{
    const auto found = m_statusEffects.find(type);
    if (found == m_statusEffects.end() || found->second.empty()) return 1.0f;
    float sum = 0.0f;
    for (const StatusEffect& effect : found->second) sum += effect.multiplier();
    const float result = sum - static_cast<float>(found->second.size() - 1);
    return result < 0.0f ? 0.0f : result;
}

int64_t Ant::effectiveMaximum(int64_t base, StatusEffectType type) const
{
    return static_cast<int64_t>(static_cast<float>(base) * multiplier(type));
}

int64_t Ant::getAttack() const { return effectiveMaximum(m_stats.m_attack, StatusEffectType::ModAttack); }
float Ant::getAccuracy() const { return clampRatio(m_stats.m_accuracy * multiplier(StatusEffectType::ModAccuracy)); }
float Ant::getEvasion() const { return clampRatio(m_stats.m_evasion * multiplier(StatusEffectType::ModEvasion)); }

float Ant::getCritAccuracy() const
{
    return clampRatio(m_stats.m_critAccuracy * multiplier(StatusEffectType::ModCritAccuracy));
}

float Ant::getCritMultiplier() const
{
    return std::max(m_stats.m_critMultiplier * multiplier(StatusEffectType::ModCritMultiplier), 0.0f);
}

bool Ant::isCharmed() const
{
    const auto found = m_statusEffects.find(StatusEffectType::Charm);
    return found != m_statusEffects.end() && !found->second.empty();
}

// Health and energy

int64_t Ant::getMaxHealth() const { return effectiveMaximum(m_stats.m_health, StatusEffectType::ModHealth); }

float Ant::getHealthFraction() const
{
    // Effects can bring the maximum to 0; the fraction is then 0, not a division by zero.
    const int64_t maximum = getMaxHealth();
    return maximum > 0 ? static_cast<float>(m_currentHealth) / static_cast<float>(maximum) : 0.0f;
}

int64_t Ant::receiveDamage(int64_t amount)
{
    const int64_t applied = std::min(m_currentHealth, amount);
    m_damageTaken += applied;
    m_currentHealth -= applied;
    return applied;
}

int64_t Ant::reduceHealth(int64_t amount)
{
    if (amount < 1) return 0;
    const int64_t applied = std::min(m_currentHealth, amount);
    m_currentHealth -= applied;
    return applied;
}

int64_t Ant::heal(int64_t amount)
{
    const int64_t applied = std::min(getMaxHealth() - m_currentHealth, amount);
    m_currentHealth += applied;
    return applied;
}

int64_t Ant::getMaxEnergy() const { return effectiveMaximum(m_stats.m_energy, StatusEffectType::ModEnergy); }

bool Ant::isAtMaxEnergy() const { return m_currentEnergy == getMaxEnergy(); }

int64_t Ant::gainEnergy(int64_t amount)
{
    const int64_t applied = std::min(getMaxEnergy() - m_currentEnergy, amount);
    m_currentEnergy += applied;
    return applied;
}

int64_t Ant::spendEnergy(int64_t amount)
{
    const int64_t applied = std::min(m_currentEnergy, amount);
    m_currentEnergy -= applied;
    return applied;
}

void Ant::endTurn(bool ultimateTurn)
{
    VRN_ASSERT(m_targets.empty(), "'%s' should no longer have any targets. Received = [%s]", getId().c_str(),
               targetLayersText().c_str());
    ++m_turnsTaken;
    if (ultimateTurn) ++m_ultimateTurnsTaken;
}

// Actions

const ActionState& Ant::getDefaultAction() const
{
    return checkedAt(m_actions, m_defaultActionIndex.value_or(m_actions.size()), "m_actions", "*m_defaultActionIndex",
                     __FILE__, __LINE__);
}

const ActionState& Ant::chooseAction(bool allowUltimate)
{
    if (isCharmed()) return getDefaultAction();
    for (const ActionState& action : m_actions) {
        if (!action.canUse(m_uid)) continue;
        if (!action.isUltimate()) return action;
        if (allowUltimate && m_currentEnergy == getMaxEnergy()) return action;
    }
    VRN_FAIL("'%s' has no actions available.", getId().c_str());
}

int64_t Ant::useAction(const ActionState& action)
{
    const auto found = std::find_if(m_actions.begin(), m_actions.end(),
                                    [&](const ActionState& own) { return &own == &action; });
    VRN_ASSERT(found != m_actions.end(), "Action '%s' doesn't belong to combatant = '%s', uid = %lld",
               action.info()->m_id.c_str(), getId().c_str(), static_cast<long long>(m_uid));
    found->startCooldown();
    if (!found->isUltimate()) return 0;
    VRN_ASSERT(m_currentEnergy == getMaxEnergy(), "Shouldn't be able to use this if not at max energy.");
    const int64_t spent = m_currentEnergy;
    m_currentEnergy = 0;
    return spent;
}

void Ant::tickCooldowns(std::string_view usedActionId)
{
    for (ActionState& action : m_actions) {
        if (action.cooldownRemaining() >= 1 && action.info()->m_id != usedActionId) action.tickCooldown();
    }
}

// Target layers

std::string Ant::targetLayersText() const
{
    std::string text;
    for (const std::vector<int64_t>& layer : m_targets) {
        text += "[";
        for (size_t i = 0; i < layer.size(); ++i) {
            if (i > 0) text += ",";
            text += std::to_string(layer[i]);
        }
        text += "],";
    }
    return text;
}

void Ant::assertNoTargets() const
{
    VRN_ASSERT(m_targets.empty(), "'%s' should not have any targets yet. Received = [%s]", getId().c_str(),
               targetLayersText().c_str());
}

void Ant::pushTargets(const std::vector<int64_t>& uids)
{
    VRN_ASSERT(!uids.empty(), "Pushing empty targets for '%s' is going to cause problems.", getId().c_str());
    m_targets.push_back(uids);
}

void Ant::popTargets()
{
    VRN_ASSERT(!m_targets.empty(), "Trying to pop targets from '%s' when non exist.", getId().c_str());
    m_targets.pop_back();
}

const std::vector<int64_t>& Ant::currentTargets() const
{
    VRN_ASSERT(!m_targets.empty(), "'%s' has no targets'.", getId().c_str());
    VRN_ASSERT(!m_targets.back().empty(), "Current layer of targets for '%s' is empty.", getId().c_str());
    return m_targets.back();
}

// Status effects

void Ant::rescale(StatusEffectType type, float effectMultiplier, bool adding)
{
    const float factor = adding ? effectMultiplier : 1.0f / effectMultiplier;
    const auto scaled = [factor](int64_t value, int64_t maximum) {
        const int64_t raised = static_cast<int64_t>(std::ceil(factor * static_cast<float>(value)));
        return std::min(maximum, std::max<int64_t>(0, raised));
    };
    if (type == StatusEffectType::ModHealth) m_currentHealth = scaled(m_currentHealth, getMaxHealth());
    else if (type == StatusEffectType::ModEnergy) m_currentEnergy = scaled(m_currentEnergy, getMaxEnergy());
}

void Ant::addStatusEffect(const StatusEffect& effect)
{
    const float effectMultiplier = effect.multiplier();
    // Checked before the effect joins, so a refused effect leaves the combatant as it was.
    VRN_ASSERT(!isZeroMultiplier(effectMultiplier), "Cannot have multiplier=0 for type=%s",
               printed(effect.type()).c_str());
    std::vector<StatusEffect>& list = m_statusEffects[effect.type()];
    list.push_back(effect);
    std::stable_sort(list.begin(), list.end(),
                     [](const StatusEffect& a, const StatusEffect& b) { return a.remaining() < b.remaining(); });
    rescale(effect.type(), effectMultiplier, true);
}

template <class Predicate>
std::vector<StatusEffect> Ant::removeWhere(Predicate&& remove)
{
    std::vector<StatusEffect> removed;
    for (auto kind = m_statusEffects.begin(); kind != m_statusEffects.end();) {
        std::vector<StatusEffect>& list = kind->second;
        std::vector<StatusEffect> kept;
        for (StatusEffect& effect : list) {
            if (remove(effect)) removed.push_back(std::move(effect));
            else kept.push_back(std::move(effect));
        }
        list = std::move(kept);
        kind = list.empty() ? m_statusEffects.erase(kind) : std::next(kind);
    }
    // Effects with a zero multiplier never joined, so undoing each one's scaling is defined.
    for (const StatusEffect& effect : removed) rescale(effect.type(), effect.multiplier(), false);
    return removed;
}

std::vector<StatusEffect> Ant::removeStatusEffects(RemovalSource source)
{
    return removeWhere([source](const StatusEffect& effect) { return effect.shouldRemove(source); });
}

std::vector<StatusEffect> Ant::dispel(Team dispeller)
{
    const bool debuffs = dispeller == m_team;
    return removeWhere([debuffs](const StatusEffect& effect) {
        return effect.shouldRemove(RemovalSource::Dispel) && effect.isOfKind(debuffs);
    });
}

bool Ant::hasDispellable(bool debuff) const
{
    for (const auto& [type, list] : m_statusEffects)
        for (const StatusEffect& effect : list)
            if (effect.shouldRemove(RemovalSource::Dispel) && effect.isOfKind(debuff)) return true;
    return false;
}

std::vector<StatusEffect*> Ant::tickStatusEffects(TurnPhase phase, StatusEffectType type)
{
    std::vector<StatusEffect*> ticked;
    for (auto& [kind, list] : m_statusEffects) {
        if (type != StatusEffectType::Any && kind != type) continue;
        for (StatusEffect& effect : list) {
            if (effect.info()->m_tick != phase) continue;
            effect.tick();
            ticked.push_back(&effect);
        }
    }
    return ticked;
}

std::vector<const StatusEffect*> Ant::triggeredStatusEffects(TurnPhase phase, StatusEffectType type) const
{
    std::vector<const StatusEffect*> triggered;
    for (const auto& [kind, list] : m_statusEffects) {
        if (type != StatusEffectType::Any && kind != type) continue;
        for (const StatusEffect& effect : list) {
            const bool overTime = effect.type() == StatusEffectType::HoT || effect.type() == StatusEffectType::DoT;
            if (effect.info()->m_trigger == phase && overTime && !effect.isExpired()) triggered.push_back(&effect);
        }
    }
    return triggered;
}

}  // namespace Vrn::Combat
