#include "combat/CombatRunner.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "combat/CombatFormation.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatNpc.h"
#include "combat/CombatRosterHero.h"
#include "combat/CombatStatBoostGroup.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"

namespace Vrn::Combat {

namespace {

constexpr size_t kQueuedRounds = 5;

template <class T>
std::string printed(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

Notif::NC<Notif::Generic>& centre() { return Notif::NC<Notif::Generic>::instance(); }

Runner::ObjectiveReporter& objectiveReporter()
{
    static Runner::ObjectiveReporter reporter;
    return reporter;
}

// The director's clock, for a runner whose game registered none.
class DirectorClock : public PlaybackClock {
public:
    void setTimeScale(float scale) override { sg::Director::getInstance()->getScheduler()->setTimeScale(scale); }
    void pause() override { sg::Director::getInstance()->pauseDirector(); }
    void resume() override { sg::Director::getInstance()->resumeDirector(); }
};

PlaybackClock*& registeredClock()
{
    static PlaybackClock* clock = nullptr;
    return clock;
}

PlaybackClock& playbackClock()
{
    static DirectorClock director;
    return registeredClock() ? *registeredClock() : director;
}

// Valid sources of each target state, by state number.
const std::map<State, std::set<State>>& transitionTable()
{
    using S = State;
    static const std::map<State, std::set<State>> table{
        {S::Intro, {S::Loading}},
        {S::PlayerIntro, {S::Intro}},
        {S::EnemyIntro, {S::PlayerIntro}},
        {S::EnemyIntroDialog, {S::EnemyIntro}},
        {S::Passives, {S::EnemyIntroDialog}},
        {S::AttackPhaseBegan, {S::Passives, S::TurnBeginningFeedback, S::AttackSelect, S::AttackPhaseEnded}},
        {S::TurnBeginningFeedback, {S::AttackPhaseBegan}},
        {S::AttackSelect, {S::TurnBeginningFeedback}},
        {S::AttackSkip, {S::TurnBeginningFeedback}},
        {S::AttackBegan, {S::AttackSelect}},
        {S::AttackEnded, {S::AttackSelect, S::AttackBegan}},
        {S::TurnEndingFeedback, {S::AttackEnded}},
        {S::AttackPhaseEnded, {S::TurnEndingFeedback}},
        {S::VictoryOutcome, {S::AttackPhaseEnded}},
        {S::VictoryDialog, {S::VictoryOutcome}},
        {S::VictoryOutro, {S::VictoryDialog}},
        {S::DefeatedOutcome, {S::AttackPhaseEnded}},
        {S::DefeatedDialog, {S::DefeatedOutcome}},
        {S::DefeatedOutro, {S::DefeatedDialog}},
        {S::FailedTurnsOutcome, {S::AttackPhaseEnded}},
        {S::FailedTurnsDialog, {S::FailedTurnsOutcome}},
        {S::FailedTurnsOutro, {S::FailedTurnsDialog}},
        {S::Victory, {S::VictoryOutro}},
        {S::Defeated, {S::DefeatedOutro}},
        {S::FailedTurns, {S::FailedTurnsOutro}},
    };
    return table;
}

bool isTerminal(State state) { return state == State::Victory || state == State::Defeated || state == State::FailedTurns; }

bool isAlive(const Ant* combatant) { return combatant && !combatant->isDefeated(); }

}  // namespace

// Turns

Team Turn::team() const { return combatant->getTeam(); }

bool TurnOfCombatant::operator()(const Turn& turn) const { return turn.combatant && turn.combatant->getUid() == uid; }

bool CombatantKey::operator<(const CombatantKey& other) const
{
    return std::tie(id, level, rank, rarity) < std::tie(other.id, other.level, other.rank, other.rarity);
}

std::string toString(State state) { return printed(state); }

std::string toString(Team team) { return printed(team); }

// Construction and life

Runner::Runner(const ArenaInfo* arena, uint64_t seed)
    : m_lifetime(std::make_shared<Lifetime::tag>()), m_arena(arena), m_random(seed)
{
    m_queuedRounds.reserve(kQueuedRounds);
}

Runner::~Runner()
{
    // Queued notes are discarded undispatched; the list marked them held when they came.
    m_deferredNotifications.clear();
}

void Runner::setObjectiveReporter(ObjectiveReporter reporter) { objectiveReporter() = std::move(reporter); }

void Runner::setPlaybackClock(PlaybackClock* clock) { registeredClock() = clock; }

void Runner::reportObjective(const std::string& event, const std::string& parameter, int64_t amount) const
{
    if (m_simulated) return;
    if (!objectiveReporter()) {
        VRN_LOG_ERROR("No objective reporter registered; '%s' is not counted", event.c_str());
        return;
    }
    objectiveReporter()(event, parameter, amount);
}

void Runner::reset()
{
    m_statusEffectUid = 0;
    m_nextTurnUid = 0;
    m_turnCount = 0;
    // The interval entries point into the slots that go now.
    m_turnOrderIntervals.clear();
    m_slots.clear();
    m_queuedRounds.clear();
    m_relaxedTurnOrder = false;
}

// State

bool Runner::isValidTransition(State from, State to)
{
    if (isTerminal(from) || to == State::Loading) return false;
    const auto& table = transitionTable();
    const auto sources = table.find(to);
    return sources != table.end() && sources->second.count(from) > 0;
}

void Runner::setState(State to)
{
    if (!isValidTransition(m_state, to))
        VRN_FAIL("Invalid state transition from = %s, to = %s", toString(m_state).c_str(), toString(to).c_str());
    m_state = to;
}

// Queries

Ant* Runner::findCombatant(int64_t uid)
{
    const auto slot = m_slots.find(uid);
    return slot != m_slots.end() && slot->second.combatant ? &*slot->second.combatant : nullptr;
}

Slot& Runner::findSlot(int64_t uid)
{
    auto slot = m_slots.find(uid);
    if (slot == m_slots.end()) VRN_FAIL("Combatant with uid = %lld not found.", static_cast<long long>(uid));
    return slot->second;
}

Ant& Runner::combatantAt(int64_t uid)
{
    Slot& slot = findSlot(uid);
    if (!slot.combatant) VRN_FAIL("No combatant is occupying uid = %lld", static_cast<long long>(uid));
    return *slot.combatant;
}

std::vector<Ant*> Runner::combatantsAt(const std::vector<int64_t>& uids)
{
    std::vector<Ant*> combatants;
    combatants.reserve(uids.size());
    for (int64_t uid : uids) combatants.push_back(&combatantAt(uid));
    return combatants;
}

const std::string& Runner::introLocationOf(int64_t uid)
{
    const Slot& slot = findSlot(uid);
    if (!slot.combatant) VRN_FAIL("Combatant is not occupying uid = %lld", static_cast<long long>(uid));
    return slot.position->m_introLoc;
}

const std::string& Runner::activeLocationOf(int64_t uid)
{
    const Slot& slot = findSlot(uid);
    if (!slot.combatant) VRN_FAIL("Combatant is not occupying uid = %lld", static_cast<long long>(uid));
    return slot.position->m_activeLoc;
}

const Turn& Runner::activeTurn() const
{
    if (!m_activeTurn) VRN_FAIL("Active turn is missing.");
    return *m_activeTurn;
}

const std::vector<std::vector<Slot*>>& Runner::formationBlockOrdering(Team team) const
{
    const auto found = m_formationBlockOrdering.find(team);
    if (found == m_formationBlockOrdering.end()) VRN_INVALID_KEY("m_formationBlockOrdering", "team", toString(team));
    return found->second;
}

std::optional<Team> Runner::winningTeam() const
{
    int64_t health[2] = {0, 0};
    for (const auto& [uid, slot] : m_slots)
        if (slot.combatant) health[static_cast<int>(slot.combatant->getTeam())] += slot.combatant->getHealth();
    if (health[0] == 0) return Team::Team1;
    if (health[1] == 0) return Team::Team0;
    return std::nullopt;
}

float Runner::uniformFloat()
{
    return static_cast<float>(m_random()) * 0x1p-64f;
}

size_t Runner::randomIndex(size_t count)
{
    if (count <= 1) return 0;
    int bits = 0;
    while ((uint64_t{1} << bits) < count && bits < 63) ++bits;
    const uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    for (;;) {
        const uint64_t value = m_random() & mask;
        if (value < count) return static_cast<size_t>(value);
    }
}

// Settings

void Runner::setPlaybackSpeed(int32_t speed)
{
    if (speed == m_playbackSpeed) return;
    m_playbackSpeed = speed;
    // A simulation leaves the player's choice and the scene alone.
    if (m_simulated) return;
    Globals::instance().setPlaybackSpeed(speed);
    PlaybackClock& clock = playbackClock();
    clock.setTimeScale(static_cast<float>(speed) * 0.01f);
    if (speed == 0) clock.pause();
    else clock.resume();
    centre().post(Event::PlaybackSpeedChanged{static_cast<PlaybackSpeed>(speed)});
}

void Runner::setAutoUltimates(bool on)
{
    if (on == m_autoUltimates) return;
    m_autoUltimates = on;
    if (m_simulated) return;
    Globals::instance().setAutoUltimates(on);
    if (on) activateReadyUltimates(Team::Team0);
}

// Deferred notes

void Runner::queueNotification(std::unique_ptr<IDeferredNotification> note)
{
    note->markHeld();
    m_deferredNotifications.push_back(std::move(note));
}

void Runner::dispatchDeferredNotifications()
{
    // Taken out first: the subscribers may act on the runner while the notes go out.
    std::list<std::unique_ptr<IDeferredNotification>> taken;
    for (auto it = m_deferredNotifications.begin(); it != m_deferredNotifications.end();) {
        auto next = std::next(it);
        if ((*it)->type() != DeferredType::Defeated) taken.splice(taken.end(), m_deferredNotifications, it);
        it = next;
    }
    if (m_simulated) return;
    for (const auto& note : taken) (*note)();
}

std::vector<Ant*> Runner::takeDefeatedCombatants()
{
    std::vector<Ant*> defeated;
    if (m_deferredNotifications.empty()) return defeated;
    std::list<std::unique_ptr<IDeferredNotification>> taken;
    for (auto it = m_deferredNotifications.begin(); it != m_deferredNotifications.end();) {
        auto next = std::next(it);
        if ((*it)->type() == DeferredType::Defeated) taken.splice(taken.end(), m_deferredNotifications, it);
        it = next;
    }
    m_deferredNotifications.clear();
    for (const auto& note : taken) {
        const auto* defeat = dynamic_cast<const DeferredDefeatedNotification*>(note.get());
        if (!defeat) VRN_FAIL("Expected DeferredDefeatedNotification type.");
        defeated.push_back(const_cast<Ant*>(defeat->note().combatant));
    }
    return defeated;
}

bool Runner::hasCriticalDamagePending() const
{
    using DamageNote = DeferredNotification<UI::MeterChanged, DeferredType::Damage>;
    for (const auto& note : m_deferredNotifications) {
        if (note->type() != DeferredType::Damage) continue;
        const auto* damage = dynamic_cast<const DamageNote*>(note.get());
        if (damage && damage->note().critical) return true;
    }
    return false;
}

// Turn order

void Runner::buildTurnOrderIntervals()
{
    if (m_slots.empty()) VRN_FAIL("No combatants found.");
    std::vector<Ant*> living;
    for (auto& [uid, slot] : m_slots)
        if (slot.combatant && isAlive(&*slot.combatant)) living.push_back(&*slot.combatant);
    std::stable_sort(living.begin(), living.end(),
                     [](const Ant* a, const Ant* b) { return a->getStats().m_speed < b->getStats().m_speed; });
    int64_t g = living.empty() ? 0 : living.front()->getStats().m_speed;
    for (size_t i = 1; i < living.size(); ++i) g = std::gcd(g < 0 ? -g : g, std::abs(living[i]->getStats().m_speed));
    m_turnOrderIntervals.clear();
    // Speeds that are all 0 give no gcd to divide by, and so no entries.
    if (g == 0) return;
    for (const Ant* combatant : living) {
        const int64_t speed = combatant->getStats().m_speed;
        if (speed != speed / g * g)
            VRN_FAIL("Stat = %lld, gcd = %lld do not divide cleanly.", static_cast<long long>(speed),
                     static_cast<long long>(g));
    }
    for (auto& [uid, slot] : m_slots) {
        if (!slot.combatant || !isAlive(&*slot.combatant)) continue;
        const int64_t speed = slot.combatant->getStats().m_speed;
        const int64_t k = speed / g;
        if (speed != k * g)
            VRN_FAIL("Invalid GCD: stat = %lld, gcd = %lld", static_cast<long long>(speed), static_cast<long long>(g));
        for (int64_t i = 0; i < k; ++i) m_turnOrderIntervals.push_back(&*slot.combatant);
    }
}

bool Runner::populateTurnOrder(bool rebuild)
{
    if (m_turnOrderIntervals.empty() || rebuild) buildTurnOrderIntervals();
    std::erase_if(m_turnOrderIntervals, [](const Ant* combatant) { return !isAlive(combatant); });
    if (m_turnOrderIntervals.empty()) VRN_FAIL("Attack interval combatants has nothing left.");
    if (rebuild) m_queuedRounds.clear();
    if (m_queuedRounds.size() >= kQueuedRounds) return false;
    const size_t budget = std::max<size_t>(m_turnOrderIntervals.size(), 50);
    size_t retries = 0;
    bool first = true;
    while (m_queuedRounds.size() < kQueuedRounds) {
        if (!buildRound(rebuild && first, budget, retries)) continue;
        first = false;
    }
    return true;
}

bool Runner::buildRound(bool frontFriendly, size_t budget, size_t& retries)
{
    const size_t count = m_turnOrderIntervals.size();
    // A filter rejects one Team1 combatant; Team0 always passes.
    const Ant* filter = nullptr;
    auto passes = [&filter](const Ant* combatant) { return !filter || combatant->getUid() != filter->getUid(); };
    auto sameAs = [](const Ant* a, const Ant* b) { return a && b && a->getUid() == b->getUid(); };

    const Round* lastRound = nullptr;
    for (auto it = m_queuedRounds.rbegin(); it != m_queuedRounds.rend(); ++it)
        if (!it->empty()) {
            lastRound = &*it;
            break;
        }
    const Ant* roundPrevious = nullptr;
    if (lastRound) {
        const Round& r = *lastRound;
        const size_t n = r.size();
        if (n >= 2 && sameAs(r[n - 1].combatant, r[n - 2].combatant) &&
            (n == 2 || !sameAs(r[n - 3].combatant, r[n - 1].combatant)) && r[n - 1].team() == Team::Team1)
            filter = r[n - 1].combatant;
        if (r.back().team() == Team::Team1) roundPrevious = r.back().combatant;
    }

    std::vector<Ant*> pool(m_turnOrderIntervals);
    std::vector<Ant*> order;
    std::vector<Ant*> candidates;
    std::vector<Ant*> rest;
    order.reserve(count);
    candidates.reserve(count);
    rest.reserve(count);
    int streak = 0;
    while (!pool.empty()) {
        candidates.clear();
        rest.clear();
        for (Ant* entry : pool) (passes(entry) ? candidates : rest).push_back(entry);
        if (candidates.empty()) std::swap(candidates, rest);
        pool.swap(rest);
        const size_t index = randomIndex(candidates.size());
        Ant* chosen = candidates[index];
        if (chosen->getTeam() == Team::Team1) {
            const Ant* previous = order.empty() ? roundPrevious : order.back();
            if (sameAs(previous, chosen)) {
                if (streak == 0) {
                    filter = nullptr;
                    streak = 1;
                } else {
                    filter = chosen;
                    streak = 0;
                }
            } else {
                filter = nullptr;
                streak = 0;
            }
        } else {
            filter = nullptr;
            streak = 0;
        }
        order.push_back(chosen);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        pool.insert(pool.end(), candidates.begin(), candidates.end());
    }

    if (frontFriendly) {
        const auto friendly =
            std::find_if(order.begin(), order.end(), [](const Ant* a) { return a->getTeam() == Team::Team0; });
        if (friendly == order.end()) VRN_FAIL("No friendly combatant found.");
        std::rotate(order.begin(), friendly, friendly + 1);
    }

    if (retries < budget && !m_relaxedTurnOrder) {
        auto nextEnemy = [&order](size_t from) {
            while (from < order.size() && order[from]->getTeam() != Team::Team1) ++from;
            return from;
        };
        for (size_t i = nextEnemy(0); i < order.size();) {
            size_t j = i;
            while (j < order.size() && sameAs(order[j], order[i])) ++j;
            if (j == order.size()) break;
            if (j - i > 2) {
                ++retries;
                return false;
            }
            i = nextEnemy(j);
        }
    }

    if (!m_relaxedTurnOrder && static_cast<float>(retries) > static_cast<float>(budget) * 0.5f)
        m_relaxedTurnOrder = true;
    Round round;
    round.reserve(order.size());
    for (Ant* combatant : order) round.emplace_back(m_nextTurnUid++, combatant);
    m_queuedRounds.push_back(std::move(round));
    retries = 0;
    return true;
}

void Runner::removeTurnsOf(int64_t uid)
{
    const TurnOfCombatant ofCombatant{uid};
    std::erase_if(m_priorityTurns, ofCombatant);
    for (Round& round : m_queuedRounds) std::erase_if(round, ofCombatant);
}

void Runner::beginNextTurn()
{
    if (m_state != State::AttackPhaseBegan)
        VRN_FAIL("Expected state = %s. Received = %s", toString(State::AttackPhaseBegan).c_str(),
                 toString(m_state).c_str());
    if (m_activeTurn && m_activeTurn->ultimate) VRN_FAIL("Ultimate active flag should not be enabled here.");
    if (!m_simulated) {
        if (m_nextAttackState == NextAttackState::HoldTurnEnded) {
            reportObjective("combatTurnEndedHolding", "");
            return;
        }
        if (m_nextAttackState == NextAttackState::QueueTurnEnded && m_turnCount > 0) {
            setNextAttackState(NextAttackState::HoldTurnEnded);
            return;
        }
    }
    if (m_activeTurn)
        VRN_FAIL("Active turn already exists: id='%s', uid=%lld", m_activeTurn->combatant->getId().c_str(),
                 static_cast<long long>(m_activeTurn->combatant->getUid()));
    const auto firstRound =
        std::find_if(m_queuedRounds.begin(), m_queuedRounds.end(), [](const Round& r) { return !r.empty(); });
    if (firstRound == m_queuedRounds.end()) VRN_FAIL(">> Invalid turn order interval.");
    if (!m_priorityTurns.empty()) {
        m_activeTurn = m_priorityTurns.front();
        m_priorityTurns.erase(m_priorityTurns.begin());
    } else {
        m_activeTurn = firstRound->front();
        firstRound->erase(firstRound->begin());
        const auto end = firstRound->empty() ? std::next(firstRound) : firstRound;
        m_queuedRounds.erase(m_queuedRounds.begin(), end);
    }
    if (!m_simulated) centre().post(Event::TurnOrderUpdated{});
    Ant& combatant = *m_activeTurn->combatant;
    if (combatant.isDefeated())
        VRN_FAIL(">> attacker '%s' is dead, remove all turns associated with that combatant.",
                 combatant.getId().c_str());
    combatant.assertNoTargets();
    if (!m_simulated) takeEnergySnapshot();
    if (!m_activeTurn->resumed && !m_activeTurn->ultimate)
        runStatusEffects(combatant, TurnPhase::Began, RemovalSource::Countdown);
    setState(State::TurnBeginningFeedback);
    processFeedback();
}

void Runner::setNextAttackState(NextAttackState requested)
{
    const auto number = static_cast<int32_t>(requested);
    if (m_simulated || requested == m_nextAttackState || number < 0 || number > 4) return;
    const NextAttackState current = m_nextAttackState;
    auto invalid = [&] {
        VRN_FAIL("Invalid next attack state transition: %s .. %s", printed(current).c_str(),
                 printed(requested).c_str());
    };
    switch (requested) {
    case NextAttackState::QueueTurnBegan:
        if (current != NextAttackState::HoldTurnBegan) m_nextAttackState = requested;
        break;
    case NextAttackState::QueueTurnEnded:
        if (current != NextAttackState::HoldTurnEnded) m_nextAttackState = requested;
        break;
    case NextAttackState::HoldTurnBegan:
        if (current != NextAttackState::QueueTurnBegan) invalid();
        m_nextAttackState = requested;
        if (m_state == State::AttackBegan) performAttack();
        break;
    case NextAttackState::HoldTurnEnded:
        if (current != NextAttackState::QueueTurnEnded) invalid();
        m_nextAttackState = requested;
        if (m_state == State::AttackPhaseBegan) beginNextTurn();
        break;
    case NextAttackState::Auto:
        m_nextAttackState = requested;
        if (current == NextAttackState::HoldTurnEnded && m_state == State::AttackPhaseBegan) beginNextTurn();
        if (current == NextAttackState::HoldTurnBegan && m_state == State::AttackBegan) performAttack();
        break;
    }
}

std::map<int64_t, int64_t> generateEnergyLevels(const Runner& runner)
{
    std::map<int64_t, int64_t> levels;
    for (const auto& [uid, slot] : runner.slots())
        if (slot.combatant && !slot.combatant->isDefeated() && slot.combatant->hasUltimate())
            levels[uid] = slot.combatant->getEnergy();
    return levels;
}

void Runner::takeEnergySnapshot() { m_energyLevels = generateEnergyLevels(*this); }

}  // namespace Vrn::Combat
