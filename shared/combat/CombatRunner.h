#pragma once
// The battle runner: decides one battle between two teams. It owns the battle's slots and the
// combatants standing in them, the turn order, the turn being played, the deferred notes
// waiting for the HUD, its one random engine and its playback settings, and walks the battle
// through a fixed machine of 26 states. A live runner posts notes for the arena and the HUD and
// goes on when their answers arrive; a simulated one calls the answers' handlers itself.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "combat/CombatCombatant.h"
#include "combat/CombatDeferredNotification.h"
#include "combat/CombatEvents.h"
#include "combat/CombatRunnerTurn.h"
#include "combat/CombatTypes.h"
#include "common/Lifetime.h"

namespace Vrn::Combat {

class ArenaInfo;
class ProcInfo;
class FormationInfo;
class RosterHero;
class StatBoostGroup;

// One position of a team; the uid names the slot and the combatant standing in it.
struct Slot {
    int64_t uid = 0;
    std::optional<Ant> combatant;
    const FormationInfo* position = nullptr;
};

// The identity of a combatant's stats: id, then level, rank and rarity tier.
struct CombatantKey {
    std::string id;
    int64_t level = 0;
    int64_t rank = 0;
    int64_t rarity = 0;

    bool operator<(const CombatantKey& other) const;
};

// What follows the turn-beginning feedback.
enum class PostFeedbackState : int32_t { Asleep = 0, Attack = 1, Rerouted = 2, None = 3 };

// The scene clock a live runner's playback speed drives.
class PlaybackClock {
public:
    virtual ~PlaybackClock() = default;
    virtual void setTimeScale(float scale) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

class Runner {
public:
    class Simulation;
    using Round = std::vector<Turn>;
    // The player's combatants on the formation positions they were placed on.
    using Party = std::vector<std::pair<const RosterHero*, const FormationInfo*>>;
    // Reports an objective event of the local player (event, parameter, amount).
    using ObjectiveReporter = std::function<void(const std::string&, const std::string&, int64_t)>;

    Runner(const ArenaInfo* arena, uint64_t seed);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Lifetime token of the runner's subscriptions.
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

    // Services the game registers: objective events and the scene clock (the director's when unset).
    static void setObjectiveReporter(ObjectiveReporter reporter);
    static void setPlaybackClock(PlaybackClock* clock);

    // Set-up, once between construction and start
    void reset();
    void setUpTeams(const Party& party, const StatBoostGroup& boosts);
    void setUpScriptedTeams();
    void setSimulated(bool simulated) { m_simulated = simulated; }
    std::map<std::string, int64_t>& startingHealthDeficits() { return m_startingHealthDeficits; }
    std::map<CombatantKey, Stats>& precomputedStats() { return m_precomputedStats; }

    // Course of the battle
    void start();
    void setState(State to);
    static bool isValidTransition(State from, State to);
    void onArenaIntroEnded();
    void onPlayerIntroEnded();
    void beginEnemyIntro();
    void onEnemyIntroEnded();
    void enterOutcome();
    void onDialogEnded();
    void onArenaOutroEnded();
    void applyPassives();
    void endAttack();

    // Attack phase
    void processFeedback();
    void onFlinchEnded();
    void onCombatantsDefeatedEnded();
    void continueAfterFeedback();
    void performAttack();
    void onSleepEnded();
    void onAttackEnded();
    void attackPhaseEnded();

    // Impacts: each proc that found targets adds one layer of reactions.
    using Layers = std::vector<std::vector<TargetReaction>>;
    Layers resolveProc(const ActionState& action, const ProcInfo& proc, Ant& attacker,
                       const std::set<HitDependency>& parentOutcomes, Layers layers);
    void dispel(const Ant& attacker, Ant& target);
    std::vector<int64_t> targetsOf(const ProcInfo& proc, const Ant& attacker);

    // Status effects at the phases of a turn
    void runStatusEffects(Ant& combatant, TurnPhase phase, RemovalSource source);
    void evaluateStatusEffects(Ant& combatant, TurnPhase phase);
    void tickStatusEffects(Ant& combatant, TurnPhase phase);
    void removeStatusEffects(Ant& combatant, RemovalSource source);

    // Energy and ultimates
    void onUltimateActivated(const CombatUI::UltimateActivated& note);
    void activateUltimate(Ant& combatant);
    void activateReadyUltimates(Team team);
    bool activeTurnIsLocked() const;
    void fillEnergyById(const std::string& id);
    void setEnergyFraction(Ant& combatant, float fraction);
    void setHealthFractionById(const std::string& id, float fraction);
    void setHealthFraction(Ant& combatant, float fraction);

    // Turn order
    bool populateTurnOrder(bool rebuild);
    void beginNextTurn();
    void setNextAttackState(NextAttackState requested);
    // Erases every queued turn of the combatant; emptied rounds stay until the next turn is taken.
    void removeTurnsOf(int64_t uid);

    // Deferred notes: queued in creation order, dispatched at each feedback, defeats collected.
    void queueNotification(std::unique_ptr<IDeferredNotification> note);
    void dispatchDeferredNotifications();
    std::vector<Ant*> takeDefeatedCombatants();
    bool hasCriticalDamagePending() const;

    // Settings
    void setPlaybackSpeed(int32_t speed);
    void setAutoUltimates(bool on);
    int32_t playbackSpeed() const { return m_playbackSpeed; }
    bool autoUltimates() const { return m_autoUltimates; }

    // Queries
    State state() const { return m_state; }
    bool isSimulated() const { return m_simulated; }
    bool isLoading() const { return m_state == State::Loading; }
    const ArenaInfo* arenaInfo() const { return m_arena; }
    const std::map<int64_t, Slot>& slots() const { return m_slots; }
    // A team's formation rows, front first; a team without rows fails.
    const std::vector<std::vector<Slot*>>& formationBlockOrdering(Team team) const;
    Slot& findSlot(int64_t uid);
    Ant& combatantAt(int64_t uid);
    std::vector<Ant*> combatantsAt(const std::vector<int64_t>& uids);
    Ant* findCombatant(int64_t uid);
    // The locators of a slot's formation position; the slot must hold a combatant.
    const std::string& introLocationOf(int64_t uid);
    const std::string& introLocationOf(const Ant& combatant) { return introLocationOf(combatant.getUid()); }
    const std::string& activeLocationOf(int64_t uid);
    const std::string& activeLocationOf(const Ant& combatant) { return activeLocationOf(combatant.getUid()); }
    const Turn& activeTurn() const;
    const std::optional<Turn>& activeTurnOrNone() const { return m_activeTurn; }
    const std::vector<Round>& queuedRounds() const { return m_queuedRounds; }
    const std::vector<Turn>& priorityTurns() const { return m_priorityTurns; }
    const std::vector<Ant*>& turnOrderIntervals() const { return m_turnOrderIntervals; }
    bool relaxedTurnOrder() const { return m_relaxedTurnOrder; }
    NextAttackState nextAttackState() const { return m_nextAttackState; }
    int64_t turnCount() const { return m_turnCount; }
    std::optional<Team> winningTeam() const;
    PostFeedbackState postFeedbackState() const { return m_postFeedbackState; }
    const std::map<std::string, int64_t>& enemyDamageTaken() const { return m_enemyDamageTaken; }
    int64_t playerTeamDamageTaken() const { return m_playerTeamDamageTaken; }
    // Every occupied slot's combatant (of one team), in slot order; a visit stops at the first false.
    void visitCombatants(const std::function<bool(Ant&)>& predicate);
    void visitCombatants(Team team, const std::function<bool(Ant&)>& predicate);
    void forEachCombatant(const std::function<void(Ant&)>& function);
    void forEachCombatant(Team team, const std::function<void(Ant&)>& function);
    std::mt19937_64& random() { return m_random; }
    // A uniform float in [0, 1]: the next output as a float times 2^-64.
    float uniformFloat();
    // A uniform index below the count (no draw for a count of 1).
    size_t randomIndex(size_t count);
    const std::list<std::unique_ptr<IDeferredNotification>>& deferredNotifications() const
    {
        return m_deferredNotifications;
    }

private:
    void setUp(bool scripted, const Party* party, const StatBoostGroup* boosts);
    std::optional<Ant> makeCombatant(Team team, bool scripted, const FormationInfo& position, int64_t uid,
                                     const Party* party, const StatBoostGroup* boosts);
    void prepare();
    void subscribe();
    void buildTurnOrderIntervals();
    bool buildRound(bool frontFriendly, size_t budget, size_t& retries);
    void takeEnergySnapshot();
    void reportEnergyChanges();
    void reportObjective(const std::string& event, const std::string& parameter, int64_t amount = 1) const;
    void applyDamage(const ActionState& action, const ProcInfo& proc, Ant& attacker, Ant& target,
                     std::set<HitDependency>& outcomes);
    void applyHeal(const ActionState& action, const ProcInfo& proc, Ant& attacker, Ant& target);
    void applyStatusEffect(const ActionState& action, const ProcInfo& proc, Ant& attacker, Ant& target,
                           std::set<HitDependency>& outcomes);
    void gainEnergy(Ant& receiver, int64_t amount);
    bool onUltimateTurn() const;
    void defeated(Ant& combatant);
    Ant* firstCombatantWithId(const std::string& id);

    // What the battle reads of its arena record
    const std::string& arenaId() const;
    int64_t maxTurns() const;
    bool ultimatesEnabled() const;
    ArenaType arenaType() const;
    const std::string& turnIndicatorModel() const;

    std::shared_ptr<Lifetime::tag> m_lifetime;
    const ArenaInfo* m_arena = nullptr;
    int64_t m_statusEffectUid = 0;
    std::map<int64_t, Slot> m_slots;
    std::map<Team, std::vector<std::vector<Slot*>>> m_formationBlockOrdering;
    std::vector<Round> m_queuedRounds;
    bool m_relaxedTurnOrder = false;
    std::vector<Turn> m_priorityTurns;
    std::vector<Ant*> m_turnOrderIntervals;
    int64_t m_nextTurnUid = 0;
    int64_t m_turnCount = 0;
    State m_state = State::Loading;
    std::optional<Turn> m_activeTurn;
    std::list<std::unique_ptr<IDeferredNotification>> m_deferredNotifications;
    std::mt19937_64 m_random;
    int32_t m_playbackSpeed = static_cast<int32_t>(PlaybackSpeed::Normal);
    bool m_autoUltimates = false;
    bool m_simulated = false;
    std::map<CombatantKey, Stats> m_precomputedStats;
    std::map<std::string, int64_t> m_startingHealthDeficits;
    std::map<std::string, int64_t> m_enemyDamageTaken;
    int64_t m_playerTeamDamageTaken = 0;
    std::map<int64_t, int64_t> m_energyLevels;
    NextAttackState m_nextAttackState = NextAttackState::Auto;
    std::set<TargetReaction> m_reactions;
    PostFeedbackState m_postFeedbackState = PostFeedbackState::None;
    // Status effects whose strike is being applied.
    std::set<int64_t> m_effectsStriking;
};

// The energy of every living combatant that has an ultimate, by uid.
std::map<int64_t, int64_t> generateEnergyLevels(const Runner& runner);
// The other team while the combatant is charmed, else its own.
Team effectiveTeam(const Ant& combatant);
// How a target shows a proc's impact.
ReactionType reactionTypeFor(const ProcInfo& proc, Team attackerTeam, Team targetTeam);
// The living combatant of lowest uid on the team opposing the attacker's effective team.
std::vector<int64_t> generateDefaultTargets(const Runner& runner, const Ant& attacker);

// "State::Intro", "Team::Team0"
std::string toString(State state);
std::string toString(Team team);

}  // namespace Vrn::Combat
