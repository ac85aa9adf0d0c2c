#include "model/GoalProgressManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GoalProgress.pb.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "model/AchievementProgressManager.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/Objective.h"
#include "model/Player.h"
#include "model/TimedPromo/TimedPromoManager.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

double& timedAccumulator()
{
    static double seconds = 0.0;
    return seconds;
}

double& checkAccumulator()
{
    static double seconds = 0.0;
    return seconds;
}

bool contains(const GoalProgressManager::GoalList& list, Goal* goal)
{
    return std::find(list.begin(), list.end(), goal) != list.end();
}

// Walks the running goals, taking the next goal before handling the current one, so ending the
// current goal does not disturb the walk.
template <class Handler>
void walkRunning(std::map<Goal*, std::shared_ptr<GoalProgress>>& progress, Handler&& handle)
{
    auto it = progress.begin();
    while (it != progress.end()) {
        auto next = std::next(it);
        Goal* const nextGoal = next == progress.end() ? nullptr : next->first;
        std::shared_ptr<GoalProgress> record = it->second;
        handle(it->first, record);
        it = nextGoal ? progress.lower_bound(nextGoal) : progress.end();
    }
}

}  // namespace

GoalProgressManager::GoalProgressManager(Player* player)
    : _maxGoals(JsonMap::empty().getIntOr("maxGoals", 3)), _player(player)
{
    auto& center = nc();
    center.subscribe<TimedPromo::Notification::Activated>(
        LifetimeCallback<void(const TimedPromo::Notification::Activated&)>(
            [](GoalProgressManager& self, const TimedPromo::Notification::Activated& note) {
                // Only this player's promotions concern its goals.
                if (self._player && note.manager == self._player->getTimedPromoManager()) self.onTimedPromoActivated();
            },
            *this));
    center.subscribe<TimedPromo::Notification::Deactivated>(
        LifetimeCallback<void(const TimedPromo::Notification::Deactivated&)>(
            [](GoalProgressManager& self, const TimedPromo::Notification::Deactivated& note) {
                if (self._player && note.manager == self._player->getTimedPromoManager())
                    self.onTimedPromoDeactivated(note);
            },
            *this));
}

GoalProgressManager::~GoalProgressManager()
{
    _lifetime.release();
    nc().unsubscribe(this);
}

bool GoalProgressManager::isRemote() const
{
    return _player && _player->isRemote();
}

void GoalProgressManager::resetTimeAccumulators()
{
    timedAccumulator() = 0.0;
    checkAccumulator() = 0.0;
}

// --- Starting goals ---------------------------------------------------------------------------

void GoalProgressManager::checkGoals()
{
    if (_suspended || isRemote()) return;
    const int64_t freePlaces = int64_t(_maxGoals) - int64_t(_progress.size());
    const GoalList eligible = getEligibleGoals();
    int64_t looked = 0;
    for (Goal* goal : eligible) {
        if (looked >= freePlaces) break;
        ++looked;
        if (goal->isAutostart()) startGoal(goal);
    }
    nc().post(GoalsInitialized{});
}

GoalProgressManager::GoalList GoalProgressManager::getEligibleGoals()
{
    VRN_ASSERT(!isRemote(), "Asked for eligible goals on remote player");
    GoalList result;
    // A goal acknowledged here may make dependants eligible: scan again until nothing changes.
    bool acknowledgedSome = true;
    while (acknowledgedSome) {
        acknowledgedSome = false;
        result.clear();
        const std::vector<Goal*> goals = GoalManager::getInstance().getGoals();
        for (Goal* goal : goals) {
            if (contains(_completedGoals, goal) || contains(_fullyCompletedGoals, goal) || isRunning(goal) ||
                contains(_failedGoals, goal) || contains(_acknowledgedGoals, goal))
                continue;
            if (!areDependenciesComplete(goal) || !goal->checkPredicate() || goal->isDisabled()) continue;
            if (isGoalAlreadyComplete(goal) && !goal->isRewardIfPrecomplete()) {
                _acknowledgedGoals.push_back(goal);
                acknowledgedSome = true;
                continue;
            }
            result.push_back(goal);
        }
    }
    return result;
}

bool GoalProgressManager::isGoalAlreadyComplete(Goal* goal)
{
    GoalFactory* factory = GoalManager::getInstance().getGoalFactory();
    if (!factory) return false;
    std::shared_ptr<GoalProgress> record = factory->createGoalProgress(goal);
    for (const auto& entry : goal->getRequiredObjectives())
        if (!record->checkObjectiveCompletion(*entry.second, 0).complete) return false;
    return true;
}

void GoalProgressManager::startGoal(Goal* goal)
{
    if (isRemote() || !goal || isRunning(goal)) return;
    std::shared_ptr<GoalProgress> record = GoalManager::getInstance().getGoalFactory()->createGoalProgress(goal);
    _progress[goal] = record;
    record->start();
}

// --- Events -----------------------------------------------------------------------------------

bool GoalProgressManager::onObjectiveEvent(const std::string& name, int64_t amount, int64_t amount2)
{
    return onObjectiveEvent(name, std::string(), amount, amount2);
}

bool GoalProgressManager::onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount,
                                           int64_t amount2)
{
    TimedPromo::Manager* promos = _player ? _player->getTimedPromoManager() : nullptr;
    if (promos) promos->onObjectiveEvent(name, parameter, int32_t(amount));
    // The event is this player's: it reaches this player's achievements (which a visited
    // friend's player ignores), never the local player's.
    if (_player)
        if (AchievementProgressManager* achievements = _player->getAchievementProgressManager())
            achievements->onObjectiveEvent(name, parameter, double(amount), double(amount2));
    if (isRemote()) return false;

    std::vector<std::shared_ptr<GoalProgress>> changed;
    walkRunning(_progress, [&](Goal* goal, const std::shared_ptr<GoalProgress>& record) {
        if (goal->isDisabled()) return;
        if (!goal->getTimedId().empty() && (!promos || promos->getTimeRemaining(goal->getTimedId()) < 1)) return;
        if (record->incrementObjective(name, parameter, amount, amount2)) changed.push_back(record);
    });
    for (const auto& record : changed) onGoalProgressChanged(record);
    return true;
}

void GoalProgressManager::onGoalProgressChanged(const std::shared_ptr<GoalProgress>& progress)
{
    Goal* goal = progress->getGoal();
    checkGoalComplete(goal, true);
    if (!isRunning(goal)) return;
    if (progress->isReadyToFinish()) return;
    if (progress->isComplete())
        nc().post(GoalUpdateCompleteNote{progress});
    else
        nc().post(GoalUpdate{progress});
}

void GoalProgressManager::checkGoalComplete(Goal* goal, bool startNext)
{
    auto found = _progress.find(goal);
    if (found == _progress.end() || !found->second->isComplete()) return;
    if (isGoalViewed(goal) || !goal->showsCompletion() || _completeUnviewedGoals) completeGoal(goal, startNext);
}

// --- Ending goals ----------------------------------------------------------------------------

void GoalProgressManager::completeGoal(Goal* goal, bool startNext)
{
    VRN_ASSERT(!isRemote(), "Goal marked on remote player");
    VRN_ASSERT(goal, "null goal");
    _progress.erase(goal);
    _completedGoals.push_back(goal);
    if (_player) _player->grantGoalReward(*goal);
    nc().post(GoalComplete{_player, goal});
    nc().post(GoalProgressUpdatedNote{_player});
    if (startNext) checkGoals();
    if (_autoAcknowledge) acknowledgeGoal(goal);
}

void GoalProgressManager::failGoal(Goal* goal, bool startNext)
{
    VRN_ASSERT(!isRemote(), "Goal marked on remote player");
    _progress.erase(goal);
    _failedGoals.push_back(goal);
    nc().post(GoalFailedNote{_player, goal});
    if (startNext) checkGoals();
}

void GoalProgressManager::acknowledgeGoal(Goal* goal)
{
    if (isGoalAcknowledged(goal)) return;
    _acknowledgedGoals.push_back(goal);
    if (_player && goal) _player->onGoalAcknowledged(*goal);
    nc().post(GoalAcknowledgedNote{goal});
    nc().post(GoalProgressUpdatedNote{_player});
}

void GoalProgressManager::markGoalViewed(Goal* goal)
{
    auto found = _progress.find(goal);
    if (found == _progress.end()) return;
    std::shared_ptr<GoalProgress> record = found->second;
    const bool wasViewed = record->isViewed();
    record->markViewed();
    record->updateState();
    checkGoalComplete(goal, true);
    if (!wasViewed) nc().post(GoalViewedNote{goal});
}

bool GoalProgressManager::isGoalViewed(Goal* goal)
{
    auto found = _progress.find(goal);
    if (found != _progress.end()) return found->second->isViewed();
    const int32_t state = getGoalState(goal);
    return state >= 2 && state <= 6;
}

// --- Time ------------------------------------------------------------------------------------

void GoalProgressManager::passTime(double seconds)
{
    timedAccumulator() += seconds;
    checkAccumulator() += seconds;
    if (checkAccumulator() > 4.0) {
        reevaluateGoals(false);
        failExpiredGoals();
        // A promotion that may not fail ends without a note: its goals are checked here too.
        failGoalsOfEndedPromos();
        checkAccumulator() = 0.0;
    }
    if (timedAccumulator() > 1.0) {
        updateTimedGoals(timedAccumulator());
        timedAccumulator() = 0.0;
    }
}

void GoalProgressManager::reevaluateGoals(bool force)
{
    if (isRemote()) return;
    std::vector<std::weak_ptr<GoalProgress>> changed;
    for (const auto& [goal, record] : _progress)
        if (!goal->isDisabled() && record->reevaluate(force)) changed.push_back(record);
    for (const auto& weak : changed) {
        std::shared_ptr<GoalProgress> record = weak.lock();
        if (record && isRunning(record->getGoal())) onGoalProgressChanged(record);
    }
}

void GoalProgressManager::failExpiredGoals()
{
    if (isRemote()) return;
    std::vector<Goal*> failed;
    for (const auto& [goal, record] : _progress)
        if (goal->hasFailed()) failed.push_back(goal);
    for (Goal* goal : failed) failGoal(goal, true);
}

void GoalProgressManager::updateTimedGoals(double seconds)
{
    if (isRemote()) return;
    const int64_t whole = int64_t(seconds);
    walkRunning(_progress, [&](Goal* goal, const std::shared_ptr<GoalProgress>& record) {
        if (goal->isDisabled() || !goal->isTimed()) return;
        if (record->addElapsedTime(whole) && (isGoalViewed(goal) || !goal->showsCompletion())) failGoal(goal, true);
    });
}

// --- Timed promotions ------------------------------------------------------------------------

void GoalProgressManager::onTimedPromoActivated()
{
    checkGoals();
}

void GoalProgressManager::onTimedPromoDeactivated(const TimedPromo::Notification::Deactivated& note)
{
    if (isRemote()) return;
    const std::string promoId = note.promoId;
    walkRunning(_progress, [&](Goal* goal, const std::shared_ptr<GoalProgress>&) {
        if (goal->getTimedId() == promoId && !goal->checkPredicate() &&
            (isGoalViewed(goal) || !goal->showsCompletion()))
            failGoal(goal, true);
    });
    failGoalsOfEndedPromos();
}

void GoalProgressManager::failGoalsOfEndedPromos()
{
    if (isRemote()) return;
    TimedPromo::Manager* promos = _player ? _player->getTimedPromoManager() : nullptr;
    if (!promos) return;
    std::vector<std::shared_ptr<GoalProgress>> snapshot;
    for (const auto& entry : _progress) snapshot.push_back(entry.second);
    for (const auto& record : snapshot) {
        Goal* goal = record->getGoal();
        const std::string& timedId = goal->getTimedId();
        if (timedId.empty() || record->isComplete() || !isRunning(goal)) continue;
        const int64_t remaining = promos->getTimeRemaining(timedId);
        // A promotion that may not fail runs on with its time at or below zero: it has ended for
        // its goals all the same. -1 of a promotion the manager does not hold keeps the goal.
        const bool ended = remaining == 0 || (remaining < 0 && promos->isPromoActive(timedId));
        if (ended) failGoal(goal, true);
    }
}

// --- Queries ---------------------------------------------------------------------------------

void GoalProgressManager::setCompleteUnviewedGoals(bool complete)
{
    _completeUnviewedGoals = complete;
}

int32_t GoalProgressManager::getGoalState(Goal* goal)
{
    auto found = _progress.find(goal);
    if (found != _progress.end()) return found->second->getState();
    if (contains(_acknowledgedGoals, goal)) return 5;
    if (contains(_failedGoals, goal)) return 6;
    if (contains(_fullyCompletedGoals, goal)) return 4;
    if (contains(_completedGoals, goal)) return 2;
    return 0;
}

Goal* GoalProgressManager::findDependentGoal(Goal* goal, const GoalList& goals)
{
    for (Goal* candidate : goals) {
        const auto& dependencies = candidate->getDependencies();
        if (std::find(dependencies.begin(), dependencies.end(), goal) != dependencies.end()) return candidate;
    }
    return nullptr;
}

int64_t GoalProgressManager::getObjectiveProgress(Goal* goal, const std::string& objectiveId)
{
    auto found = _progress.find(goal);
    return found == _progress.end() ? 0 : found->second->getObjectiveProgress(objectiveId);
}

GoalProgressManager::GoalList GoalProgressManager::getActiveGoals()
{
    GoalList goals;
    if (isRemote()) return goals;
    for (const auto& entry : _progress) goals.push_back(entry.first);
    return goals;
}

GoalProgressManager::GoalList GoalProgressManager::getCompletedGoals()
{
    return isRemote() ? GoalList() : _completedGoals;
}

GoalProgressManager::GoalList GoalProgressManager::getAcknowledgedGoals()
{
    return isRemote() ? GoalList() : _acknowledgedGoals;
}

GoalProgressManager::GoalList GoalProgressManager::getActiveGoalsByPriority()
{
    if (isRemote()) return {};
    std::vector<Goal*> goals;
    for (const auto& entry : _progress) goals.push_back(entry.first);
    std::sort(goals.begin(), goals.end(), [](Goal* a, Goal* b) { return a->getPriority() < b->getPriority(); });
    return GoalList(goals.begin(), goals.end());
}

Objective* GoalProgressManager::getCurrentObjective()
{
    if (isRemote() || _progress.empty()) return nullptr;
    return getCurrentObjectiveOfGoal(_progress.begin()->first);
}

Objective* GoalProgressManager::getCurrentObjectiveOfGoal(Goal* goal)
{
    auto found = _progress.find(goal);
    if (found == _progress.end()) return nullptr;
    const std::string id = found->second->firstIncompleteObjective();
    return id.empty() ? nullptr : goal->findObjective(id).get();
}

std::shared_ptr<GoalProgress> GoalProgressManager::getGoalProgress(Goal* goal)
{
    auto found = _progress.find(goal);
    return found == _progress.end() ? nullptr : found->second;
}

bool GoalProgressManager::areDependenciesComplete(Goal* goal)
{
    for (Goal* dependency : goal->getDependencies())
        if (!contains(_completedGoals, dependency)) return false;
    return true;
}

void GoalProgressManager::setMaxGoals(int32_t maxGoals)
{
    _maxGoals = maxGoals;
}

bool GoalProgressManager::isGoalAcknowledged(Goal* goal)
{
    return contains(_acknowledgedGoals, goal);
}

std::size_t GoalProgressManager::getAcknowledgedGoalCount() { return _acknowledgedGoals.size(); }
std::size_t GoalProgressManager::getActiveGoalCount() { return _progress.size(); }
std::size_t GoalProgressManager::getCompletedGoalCount() { return _completedGoals.size(); }
std::size_t GoalProgressManager::getFullyCompletedGoalCount() { return _fullyCompletedGoals.size(); }
std::size_t GoalProgressManager::getFailedGoalCount() { return _failedGoals.size(); }

uint32_t GoalProgressManager::getUnviewedGoalCount()
{
    uint32_t count = 0;
    for (const auto& entry : _progress)
        if (!entry.second->isViewed()) ++count;
    return count;
}

void GoalProgressManager::reset()
{
    _completedGoals.clear();
    _fullyCompletedGoals.clear();
    _failedGoals.clear();
    _progress.clear();
    nc().post(GoalProgressUpdatedNote{_player});
}

void GoalProgressManager::resetProgress()
{
    _progress.clear();
    _completedGoals.clear();
    _fullyCompletedGoals.clear();
    nc().post(GoalProgressUpdatedNote{_player});
}

void GoalProgressManager::setPlayer(Player* player)
{
    _player = player;
}

void GoalProgressManager::readJson(const JsonMap&)
{
    VRN_FAIL("Psssshhhh, json...");
}

JsonMap GoalProgressManager::toJson()
{
    VRN_FAIL("Psssshhhh, json...");
}

// --- Save document -----------------------------------------------------------------------

void GoalProgressManager::save(KestrinMessages::GoalProgressManager* msg)
{
    for (Goal* goal : _completedGoals) msg->add_completed_goals(goal->getId());
    for (Goal* goal : _fullyCompletedGoals) msg->add_fully_completed_goals(goal->getId());
    for (Goal* goal : _failedGoals) msg->add_failed_goals(goal->getId());
    for (Goal* goal : _acknowledgedGoals) msg->add_acknowledged_goals(goal->getId());
    for (const auto& entry : _progress) entry.second->save(*msg->add_goal_progress());
}

void GoalProgressManager::load(const KestrinMessages::GoalProgressManager& msg)
{
    GoalManager& goals = GoalManager::getInstance();
    auto restore = [&goals](const auto& ids, GoalList& list) {
        for (const std::string& id : ids)
            if (Goal* goal = goals.findGoal(id)) list.push_back(goal);
    };
    restore(msg.completed_goals(), _completedGoals);
    restore(msg.fully_completed_goals(), _fullyCompletedGoals);
    restore(msg.failed_goals(), _failedGoals);
    restore(msg.acknowledged_goals(), _acknowledgedGoals);
    for (const auto& element : msg.goal_progress()) {
        if (!isSavedProgressValid(element)) continue;
        Goal* goal = goals.findGoal(element.goal_id());
        if (!goal) continue;
        std::shared_ptr<GoalProgress> record = goals.getGoalFactory()->createGoalProgress(goal);
        record->load(element);
        _progress[record->getGoal()] = record;
    }
}

bool GoalProgressManager::isSavedProgressValid(const KestrinMessages::GoalProgress& element)
{
    Goal* goal = GoalManager::getInstance().getLoadedGoal(element.goal_id());
    if (!goal) return false;
    const std::vector<std::string> ids = goal->getObjectiveIds();
    for (const auto& pair : element.objective_counts())
        if (std::find(ids.begin(), ids.end(), pair.key()) == ids.end()) return false;
    return true;
}

}  // namespace Vrn
