#include "model/GoalProgress.h"

#include <algorithm>
#include <cmath>

#include "GoalProgress.pb.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "common/Tracking.h"
#include "core/ServerClock.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgressManager.h"
#include "model/ModelHooks.h"
#include "model/Objective.h"
#include "model/Player.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Walks the map in key order, taking the next key before handling the current entry, so the
// handler may erase the current entry (or any other) without disturbing the walk.
template <class Map, class Handler>
void walkTakingNextFirst(Map& map, Handler&& handle)
{
    auto it = map.begin();
    while (it != map.end()) {
        auto next = std::next(it);
        const bool hasNext = next != map.end();
        const std::string nextKey = hasNext ? next->first : std::string();
        const std::string key = it->first;
        handle(key);
        it = hasNext ? map.lower_bound(nextKey) : map.end();
    }
}

KestrinMessages::GoalProgress_GoalState toSaved(int32_t state)
{
    switch (state) {
    case GoalProgress::NotStarted: return KestrinMessages::GoalProgress::GOAL_NOT_STARTED;
    case GoalProgress::Started: return KestrinMessages::GoalProgress::GOAL_IN_PROGRESS;
    case GoalProgress::RequiredComplete: return KestrinMessages::GoalProgress::GOAL_REQUIRED_COMPLETE;
    case GoalProgress::OptionalComplete: return KestrinMessages::GoalProgress::GOAL_OPTIONAL_COMPLETE;
    case GoalProgress::FullyComplete: return KestrinMessages::GoalProgress::GOAL_FULLY_COMPLETE;
    case GoalProgress::Failed: return KestrinMessages::GoalProgress::GOAL_FAILED;
    default: VRN_FAIL("Incompatabile goal state detected");
    }
}

int32_t fromSaved(int saved)
{
    switch (saved) {
    case KestrinMessages::GoalProgress::GOAL_NOT_STARTED: return GoalProgress::NotStarted;
    case KestrinMessages::GoalProgress::GOAL_IN_PROGRESS: return GoalProgress::Started;
    case KestrinMessages::GoalProgress::GOAL_REQUIRED_COMPLETE: return GoalProgress::RequiredComplete;
    case KestrinMessages::GoalProgress::GOAL_OPTIONAL_COMPLETE: return GoalProgress::OptionalComplete;
    case KestrinMessages::GoalProgress::GOAL_FULLY_COMPLETE: return GoalProgress::FullyComplete;
    case KestrinMessages::GoalProgress::GOAL_FAILED: return GoalProgress::Failed;
    default: VRN_FAIL("Incompatabile goal state detected");
    }
}

}  // namespace

GoalProgress::GoalProgress(Goal* goal) : _goalId(goal ? goal->getId() : std::string()), _goal(goal) {}

bool GoalProgress::isObjectiveComplete(const std::string& objectiveId) const
{
    return std::find(_completedObjectives.begin(), _completedObjectives.end(), objectiveId) !=
           _completedObjectives.end();
}

bool GoalProgress::dependenciesComplete(const Objective& objective) const
{
    for (const std::string& dependency : objective.getDependencies())
        if (!isObjectiveComplete(dependency)) return false;
    return true;
}

void GoalProgress::start()
{
    if (_started) return;
    nc().post(GoalStartedNote{this});
    _started = true;
    _state = Started;
    ActionPerformer::performActions(_goal->getStartActions());
    startObjectives();
    _startTime = ServerClock::now();
}

void GoalProgress::startObjectives()
{
    for (const auto& [id, objective] : _goal->getRequiredObjectives()) {
        if (isObjectiveComplete(id) || _inProgressObjectives.count(id) || !dependenciesComplete(*objective)) continue;
        _inProgressObjectives[id] = 0;
        const std::string key = objective->getKeys().empty() ? std::string() : objective->getKeys().front();
        if (incrementObjective(objective->getMessage(), key, 0, 0)) {
            if (auto player = Player::getCurrentPlayer())
                if (GoalProgressManager* manager = player->getGoalProgressManager())
                    manager->checkGoalComplete(_goal, false);
        }
        trackQuestEvent("objectiveStarted", id);
    }
    for (const auto& [id, objective] : _goal->getOptionalObjectives()) {
        if (isObjectiveComplete(id) || _inProgressObjectives.count(id) || !dependenciesComplete(*objective)) continue;
        _inProgressObjectives[id] = 0;
        const std::string key = objective->getKeys().empty() ? std::string() : objective->getKeys().front();
        incrementObjective(objective->getMessage(), key, 0, 0);
    }
}

bool GoalProgress::incrementObjective(const std::string& name, const std::string& parameter, int64_t amount,
                                      int64_t)
{
    if (!_started) return false;
    if (_inProgressObjectives.empty()) {
        updateState();
        return false;
    }
    bool progress = false;
    walkTakingNextFirst(_inProgressObjectives, [&](const std::string& id) {
        std::shared_ptr<Objective> objective = _goal->findObjective(id);
        if (!objective || objective->getMessage() != name) return;
        const auto& keys = objective->getKeys();
        if (!keys.empty() && std::find(keys.begin(), keys.end(), parameter) == keys.end()) return;
        if (!dependenciesComplete(*objective)) return;

        const bool counted = objective->getRequiredCount() != 0 && objective->getTotalFunction().empty();
        int64_t& count = _inProgressObjectives[id];
        if (objective->isCumulative()) {
            count += amount;
            progress = progress || counted;
        } else if (count < amount) {
            count = amount;
            progress = progress || counted;
        }
        const CompletionCheck check = checkObjectiveCompletion(*objective, count);
        if (check.complete) completeObjective(id);
        if (check.complete || check.progressed) progress = true;
    });
    updateState();
    if (!progress) return false;
    nc().post(ObjectiveProgressMadeNote{_goal});
    return true;
}

GoalProgress::CompletionCheck GoalProgress::checkObjectiveCompletion(const Objective& objective, int64_t count)
{
    VRN_ASSERT(!isObjectiveComplete(objective.getId()),
               "checkObjectiveCompletion Assumes objective is not already complete.");
    CompletionCheck check;
    const std::string& function = objective.getTotalFunction();
    auto entry = _inProgressObjectives.find(objective.getId());
    if (function.empty()) {
        check.complete = count >= objective.getRequiredCount();
    } else if (objective.getRequiredCount() != 0) {
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateNumber(function);
        const double value = result.success ? result.number : 0.0;
        check.complete = result.success && value >= double(objective.getRequiredCount());
        const int64_t previous = entry == _inProgressObjectives.end() ? 0 : entry->second;
        check.progressed = double(previous) < value;
        if (entry != _inProgressObjectives.end()) entry->second = int64_t(value);
    } else {
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(function);
        const bool value = result.success && result.boolean;
        if (entry != _inProgressObjectives.end()) entry->second = value ? 1 : 0;
        check.complete = value;
    }
    return check;
}

void GoalProgress::completeObjective(const std::string& objectiveId)
{
    _inProgressObjectives.erase(objectiveId);
    _completedObjectives.push_back(objectiveId);
    nc().post(ObjectiveCompleteNote{this, objectiveId});
    if (std::shared_ptr<Objective> objective = _goal->findObjective(objectiveId))
        ActionPerformer::performActions(objective->getEndActions());
    trackQuestEvent("objectiveCompleted", objectiveId);
    startObjectives();
}

void GoalProgress::updateState()
{
    bool required = true;
    for (const auto& entry : _goal->getRequiredObjectives()) required = required && isObjectiveComplete(entry.first);
    bool optional = true;
    for (const auto& entry : _goal->getOptionalObjectives()) optional = optional && isObjectiveComplete(entry.first);
    if (required && optional)
        _state = FullyComplete;
    else if (required)
        _state = RequiredComplete;
    else if (optional)
        _state = OptionalComplete;
}

bool GoalProgress::reevaluate(bool force)
{
    bool progress = false;
    walkTakingNextFirst(_inProgressObjectives, [&](const std::string& id) {
        std::shared_ptr<Objective> objective = _goal->findObjective(id);
        if (!objective || (!force && !objective->isComputed())) return;
        const CompletionCheck check = checkObjectiveCompletion(*objective, 0);
        if (check.complete) {
            completeObjective(id);
            updateState();
            progress = true;
        } else if (check.progressed) {
            progress = true;
        }
    });
    if (!progress) return false;
    nc().post(ObjectiveProgressMadeNote{_goal});
    return true;
}

bool GoalProgress::isTimed() const
{
    return _goal->isTimed();
}

int64_t GoalProgress::getTimeRemaining() const
{
    VRN_ASSERT(isTimed(), "Timed goal expected.");
    const int64_t remaining = _goal->hasFixedDuration() ? _goal->getDuration() - _elapsedSeconds
                                                        : _goal->getEndTime() - ServerClock::now();
    return std::max<int64_t>(remaining, 0);
}

int64_t GoalProgress::getTimeElapsed() const
{
    VRN_ASSERT(isTimed(), "Timed goal expected.");
    const int64_t elapsed = _goal->hasFixedDuration() ? _elapsedSeconds : ServerClock::now() - _startTime;
    return std::max<int64_t>(elapsed, 0);
}

bool GoalProgress::addElapsedTime(int64_t seconds)
{
    VRN_ASSERT(isTimed(), "Timed goal expected.");
    _elapsedSeconds += seconds;
    return getTimeRemaining() == 0;
}

int32_t GoalProgress::getObjectiveBribeCost(const std::string& objectiveId) const
{
    std::shared_ptr<Objective> objective = _goal->findObjective(objectiveId);
    const int64_t required = objective ? objective->getRequiredCount() : 0;
    const int32_t skipCost = objective ? objective->getSkipCost() : 0;
    auto entry = _inProgressObjectives.find(objectiveId);
    if (entry == _inProgressObjectives.end()) return isObjectiveComplete(objectiveId) ? skipCost : 0;
    if (required != 0 && skipCost >= 1) {
        const double share = double(skipCost) * ((1.0 / double(required)) * double(required - entry->second));
        return int32_t(std::ceil(float(share)));
    }
    return skipCost;
}

void GoalProgress::markViewed()
{
    _viewed = true;
    nc().post(GoalViewedNote{_goal});
}

bool GoalProgress::isReadyToFinish() const
{
    if (!isComplete()) return false;
    if (_viewed) return true;
    const Goal* goal = GoalManager::getInstance().getLoadedGoal(_goalId);
    if (!goal) goal = _goal;
    return !goal->showsCompletion();
}

int64_t GoalProgress::getObjectiveProgress(const std::string& objectiveId) const
{
    auto entry = _inProgressObjectives.find(objectiveId);
    if (entry != _inProgressObjectives.end()) return entry->second;
    if (isObjectiveComplete(objectiveId)) {
        std::shared_ptr<Objective> objective = _goal->findObjective(objectiveId);
        return objective ? objective->getRequiredCount() : 0;
    }
    return 0;
}

int32_t GoalProgress::getObjectiveStatus(const std::string& objectiveId) const
{
    if (_inProgressObjectives.count(objectiveId)) return 1;
    return isObjectiveComplete(objectiveId) ? 2 : 0;
}

std::size_t GoalProgress::getObjectiveCount() const
{
    return _goal->getRequiredObjectives().size() + _goal->getOptionalObjectives().size();
}

std::size_t GoalProgress::getCompletedObjectiveCount() const
{
    std::size_t count = 0;
    for (const std::string& id : _goal->getObjectiveIds())
        if (getObjectiveStatus(id) == 2) ++count;
    return count;
}

std::string GoalProgress::firstIncompleteObjective() const
{
    for (const std::string& id : _goal->getObjectiveIds())
        if (getObjectiveStatus(id) != 2) return id;
    return {};
}

std::vector<std::string> GoalProgress::getIncompleteObjectives() const
{
    std::vector<std::string> ids;
    for (const std::string& id : _goal->getObjectiveIds())
        if (!isObjectiveComplete(id)) ids.push_back(id);
    return ids;
}

void GoalProgress::trackQuestEvent(const std::string& eventName, const std::string& objectiveId) const
{
    const std::string remaining = isTimed() ? std::to_string(getTimeRemaining()) : std::string();
    Model::trackEvent(eventName, _goalId, int64_t(_completedObjectives.size()),
                      Tracking::taxonomyFields("", "Quest", objectiveId, std::to_string(getObjectiveCount()), remaining, ""),
                      {});
}

JsonMap GoalProgress::toJson() const
{
    JsonMap json;
    json.setString("goal-id", _goalId);
    json.setBool("goal-viewed", _viewed);
    if (_elapsedSeconds > 0) json.setUnsigned("duration", uint64_t(_elapsedSeconds));
    if (_startTime > 0) json.setUnsigned("startTime", uint64_t(_startTime));
    if (isTimed()) json.setUnsigned("timeRemaining", uint64_t(getTimeRemaining()));
    if (!_inProgressObjectives.empty()) {
        JsonArray inProgress;
        for (const auto& [id, count] : _inProgressObjectives) {
            JsonMap entry;
            entry.setString("objective-id", id);
            entry.setUnsigned("current-count", uint64_t(count));
            inProgress.pushBack(entry);
        }
        json.setValue("in-progress", inProgress);
    }
    if (!_completedObjectives.empty()) {
        JsonArray complete;
        for (const std::string& id : _completedObjectives) complete.pushBack(id);
        json.setValue("complete-steps", complete);
    }
    return json;
}

void GoalProgress::save(KestrinMessages::GoalProgress& msg) const
{
    const auto savedState = toSaved(_state);
    for (const std::string& id : _completedObjectives) msg.add_completed_objectives(id);
    for (const auto& [id, count] : _inProgressObjectives) {
        auto* pair = msg.add_objective_counts();
        pair->set_key(id);
        pair->set_value(count);
    }
    msg.set_goal_id(_goalId);
    msg.set_viewed(_viewed);
    if (_elapsedSeconds > 0) msg.set_duration(_elapsedSeconds);
    if (_startTime > 0) msg.set_start_time(_startTime);
    msg.set_started(_started);
    msg.set_goal_viewed(_viewed);
    msg.set_goal_state(savedState);
}

void GoalProgress::load(const KestrinMessages::GoalProgress& msg)
{
    const int32_t state = fromSaved(int(msg.goal_state()));
    _goalId = msg.goal_id();
    for (const std::string& id : msg.completed_objectives()) _completedObjectives.push_back(id);
    for (const auto& pair : msg.objective_counts()) _inProgressObjectives.emplace(pair.key(), pair.value());
    _elapsedSeconds = msg.duration();
    _startTime = msg.start_time();
    _started = msg.started();
    _viewed = msg.goal_viewed();
    _state = state;
}

}  // namespace Vrn
