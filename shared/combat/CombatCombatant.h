#pragma once
// One combatant, a hero or an enemy, as one battle holds it: its stats, its actions with their
// cooldowns, its health and energy within their effective maxima, the status effects on it, the
// stack of target layers of the action it resolves, its battle counters, and the arena actor and
// skin that show it. It decides no amounts; it keeps its limits and answers questions.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/CombatAction.h"
#include "combat/CombatStats.h"
#include "combat/CombatStatusEffect.h"
#include "combat/CombatTypes.h"

namespace Vrn::Combat {

class AntActor;
class NpcInfo;
class RosterHero;
class SkinInfo;

class Ant {
public:
    // The game makes each combatant's actor (the arena's scene lives above this library): the
    // combat skin id, the skin's model and the uid. Without a maker a combatant has no actor and
    // the first such combatant logs an error.
    using ActorMaker = std::shared_ptr<AntActor> (*)(const std::string& skinId, const std::string& model, int64_t uid);
    static void setActorMaker(ActorMaker maker);

    // Construction: full health, no energy, actions in choice order at their initial cooldowns.
    Ant(int64_t uid, Team team, const std::string& id, const std::string& modelId, std::string portrait,
        const std::string& preferredUltimate, Stats&& stats);
    // An enemy at its record's level, rank and rarity, each of which may be overridden.
    Ant(int64_t uid, Team team, const NpcInfo& npc, std::optional<int64_t> level = std::nullopt,
        std::optional<int64_t> rank = std::nullopt, std::optional<int64_t> rarity = std::nullopt);
    // A combatant of the id, its looks from its "CombatSkin" record.
    Ant(int64_t uid, Team team, const std::string& id, Stats&& stats);
    // A hero of the roster, with its looks and selected ultimate.
    Ant(int64_t uid, Team team, const RosterHero& hero, Stats&& stats);

    // Identity and stats
    const int64_t& getUid() const { return m_uid; }
    Team getTeam() const { return m_team; }
    const std::string& getPortrait() const { return m_portrait; }
    const std::shared_ptr<AntActor>& getActor() const { return m_actor; }
    // The model of its combat skin, which its actor shows.
    const std::string& getModelId() const { return m_modelId; }
    const SkinInfo* getSkin() const { return m_skin; }
    const Stats& getStats() const { return m_stats; }
    const std::string& getId() const;
    int64_t getLevel() const { return m_stats.m_level; }
    const std::string& getDamageType() const;

    // Effective stats: the base stats times the multipliers of the status effects on it.
    int64_t getAttack() const;
    float getAccuracy() const;
    float getEvasion() const;
    float getCritAccuracy() const;
    float getCritMultiplier() const;
    // The multiplier of one kind of effect: sum - (count - 1), not below 0; 1 without effects.
    float multiplier(StatusEffectType type) const;
    bool isCharmed() const;

    // Health (amounts are 0 or more; each returns what it applied)
    int64_t getHealth() const { return m_currentHealth; }
    int64_t getMaxHealth() const;
    float getHealthFraction() const;
    bool isDefeated() const { return m_currentHealth < 1; }
    int64_t receiveDamage(int64_t amount);
    int64_t reduceHealth(int64_t amount);
    int64_t heal(int64_t amount);

    // Energy
    int64_t getEnergy() const { return m_currentEnergy; }
    int64_t getMaxEnergy() const;
    bool isAtMaxEnergy() const;
    int64_t gainEnergy(int64_t amount);
    int64_t spendEnergy(int64_t amount);

    // Battle counters
    void addDamageDealt(int64_t amount) { m_damageDealt += amount; }
    void addHealingDone(int64_t amount) { m_healingDone += amount; }
    int64_t getDamageDealt() const { return m_damageDealt; }
    int64_t getDamageTaken() const { return m_damageTaken; }
    int64_t getHealingDone() const { return m_healingDone; }
    int64_t getTurnsTaken() const { return m_turnsTaken; }
    int64_t getUltimateTurnsTaken() const { return m_ultimateTurnsTaken; }
    // Closes its turn; no target layer may be left.
    void endTurn(bool ultimateTurn);

    // Actions: references into the action list stay valid for the whole battle.
    const ActionState& chooseAction(bool allowUltimate);
    int64_t useAction(const ActionState& action);
    void tickCooldowns(std::string_view usedActionId);
    const std::vector<ActionState>& getActions() const { return m_actions; }
    const std::vector<ActionState>& getPassives() const { return m_passives; }
    const ActionState& getDefaultAction() const;
    bool hasUltimate() const { return m_hasUltimate; }

    // Target layers of the action being resolved; empty between turns.
    void assertNoTargets() const;
    void pushTargets(const std::vector<int64_t>& uids);
    void popTargets();
    const std::vector<int64_t>& currentTargets() const;

    // Status effects: pointers into a kind's list stay valid until that list changes.
    void addStatusEffect(const StatusEffect& effect);
    std::vector<StatusEffect> removeStatusEffects(RemovalSource source);
    std::vector<StatusEffect> dispel(Team dispeller);
    bool hasDispellableBuff() const { return hasDispellable(false); }
    bool hasDispellableDebuff() const { return hasDispellable(true); }
    // Effects of the kind (Any: every kind) whose tick phase it is, each counted down once.
    std::vector<StatusEffect*> tickStatusEffects(TurnPhase phase, StatusEffectType type);
    // Heal and damage over time effects of the kind (or Any) that strike at the phase.
    std::vector<const StatusEffect*> triggeredStatusEffects(TurnPhase phase, StatusEffectType type) const;
    const std::map<StatusEffectType, std::vector<StatusEffect>>& getStatusEffects() const { return m_statusEffects; }

private:
    void setUpActions(const std::string& preferredUltimate);
    int64_t effectiveMaximum(int64_t base, StatusEffectType type) const;
    void rescale(StatusEffectType type, float effectMultiplier, bool adding);
    template <class Predicate>
    std::vector<StatusEffect> removeWhere(Predicate&& remove);
    bool hasDispellable(bool debuff) const;
    std::string targetLayersText() const;

    int64_t m_uid = 0;
    Team m_team = Team::Team0;
    std::string m_portrait;
    std::shared_ptr<AntActor> m_actor;
    std::string m_modelId;
    const SkinInfo* m_skin = nullptr;
    Stats m_stats;
    int64_t m_currentHealth = 0;
    int64_t m_currentEnergy = 0;
    int64_t m_turnsTaken = 0;
    int64_t m_ultimateTurnsTaken = 0;
    int64_t m_damageDealt = 0;
    int64_t m_damageTaken = 0;
    int64_t m_healingDone = 0;
    std::vector<ActionState> m_actions;
    std::vector<ActionState> m_passives;
    std::optional<size_t> m_defaultActionIndex;
    bool m_hasUltimate = false;
    std::vector<std::vector<int64_t>> m_targets;
    std::map<StatusEffectType, std::vector<StatusEffect>> m_statusEffects;
};

}  // namespace Vrn::Combat
