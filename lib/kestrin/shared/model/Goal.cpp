#include "model/Goal.h"

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/StringUtils.h"
#include "core/ServerClock.h"
#include "model/GoalManager.h"
#include "model/ModelHooks.h"
#include "model/Objective.h"

namespace Vrn {

namespace {

void readObjectives(const JsonMap& config, const char* key, Goal::ObjectiveList& out)
{
    const JsonArray steps = config.getArray(key);
    for (std::size_t i = 0; i < steps.getSize(); ++i) {
        if (steps.getType(i) != JsonValueType::String) continue;
        const std::string& id = steps.getString(i);
        const JsonMap objectiveConfig = GoalManager::getInstance().getObjectiveConfig(id);
        VRN_ASSERT(!objectiveConfig.isEmpty(), "bogus objective Id: %s", id.c_str());
        auto objective = std::make_shared<Objective>(objectiveConfig);
        out.emplace_back(objective->getId(), std::move(objective));
    }
}

}  // namespace

Goal::Goal() = default;
Goal::~Goal() = default;

void Goal::readConfig(const JsonMap& config)
{
    constexpr int32_t kLast = INT32_MAX;
    _goalId = config.getString("goal-id");
    _bonusId = config.getString("bonus-id");
    _rewardId = config.getString("reward-id");
    _nameToken = config.getString("goal-name");
    _description = config.getString("description");
    _priority = config.getIntOr("priority", kLast);
    _displayOrder = config.getIntOr("displayOrder", kLast);
    _autostart = config.getBoolOr("autostart", true);
    _rewardIfPrecomplete = config.getBoolOr("reward-if-precomplete", true);
    _rewardXp = config.getInt64Or("reward-xp", 0);
    _rewardText = config.getString("reward-text");
    _rewardTitleToken = config.getString("reward-title");
    _startSlideShow = config.getString("start-slide-show");
    _slideShow = config.getString("slide-show");
    _dependencies.clear();
    for (const std::string& dependency : config.getStringList("dependencies")) {
        VRN_ASSERT(dependency != _goalId, "%s depends on %s", _goalId.c_str(), dependency.c_str());
        if (Goal* goal = GoalManager::getInstance().findGoal(dependency))
            _dependencies.push_back(goal);
        else
            VRN_LOG_ERROR("Missing dependent goal %s for %s", dependency.c_str(), _goalId.c_str());
    }
    _icon = config.getString("goal-icon");
    _hudIcon = config.getString("goal-HUD-icon");
    _iconBackground = config.getString("goal-icon-background");
    _promptUser = config.getBoolOr("prompt-user", true);
    _showCompletionModal = config.getBoolOr("showCompletionModal", false);
    _showCompletion = config.getBoolOr("show-completion", true);
    _skipGoalView = config.getBoolOr("skipGoalView", false);
    _predicate = config.getString("predicate");
    _disabledPredicate = config.getString("disabled-predicate");
    _viewDescription = config.getString("viewDescription");
    if (_viewDescription.empty()) _viewDescription = _description;
    _viewImage = config.getString("viewImage");
    _timedId = config.getString("timed-Id");
    _startImage = config.getString("startImage");
    _completeImage = config.getString("completeImage");
    _rewardTextObjectives = config.getString("rewardTextObjectives");
    _rewardImageObjectives = config.getString("rewardImageObjectives");
    _failImage = config.getString("failImage");
    _failureTextToken = config.getString("failureText");
    _rewardPreviewText = config.getString("reward-preview-text");
    _visibility = config.getString("visibility");
    _disabled = config.getString("disabled");
    _failurePredicate = config.getStringOr("failurePredicate", _disabled);
    if (config.getType("failurePredicate") != JsonValueType::String) _failurePredicate = _disabled;
    _duration = Model::durationOr(config, "duration", 0);
    _endTime = config.getType("endDateTime") == JsonValueType::String
                   ? StringUtils::parseDate(config.getString("endDateTime"))
                   : 0;
    _bgCellImage = config.getString("bg-cell-image");
    _nextGoalId = config.getString("next-goal-id");
    _fbEventTrackingName = config.getString("fbeventTrackingName");
    _introTitle = config.getString("intro-title");
    _introIcon = config.getString("intro-icon");
    _introText = config.getString("intro-text");
    _goalType = config.getString("goalType");
    _iapGoal = config.getBoolOr("iapGoal", false);
    _actionOnStart = config.getString("actionOnStart");
    _parameterOnStart = config.getString("parameterOnStart");
    parseStartActions(config);
    _failPredicate = config.getString("failPredicate");
    _predicatedDisplayOrder = config.getIntOr("predicatedDisplayOrder", kLast);
    _displayOrderPredicate = config.getString("displayOrderPredicate");

    _noDisplayOrderPredicate = _displayOrderPredicate.empty();
    _displayOrderLatched = false;

    StringUtils::unescapeNewlines(_rewardText);
    StringUtils::unescapeNewlines(_description);

    _requiredObjectives.clear();
    _optionalObjectives.clear();
    readObjectives(config, "required-steps", _requiredObjectives);
    readObjectives(config, "optional-steps", _optionalObjectives);

    VRN_ASSERT(_duration == 0 || _endTime == 0,
               "Goal '%s' cannot have both a fixed duration and an absolute end time.", _goalId.c_str());
}

void Goal::parseStartActions(const JsonMap& config)
{
    _startActions.clear();
    const JsonArray actions = config.getArray("actionsOnStart");
    if (!actions.isEmpty())
        _startActions = ActionPerformer::parseActionList(actions);
    else if (!_actionOnStart.empty() && !_parameterOnStart.empty())
        _startActions.emplace_back(_actionOnStart, _parameterOnStart);
}

bool Goal::isPastEndTime() const
{
    return _endTime > 0 && ServerClock::now() >= _endTime;
}

std::shared_ptr<Objective> Goal::findObjective(const std::string& objectiveId) const
{
    for (const auto& [id, objective] : _requiredObjectives)
        if (id == objectiveId) return objective;
    for (const auto& [id, objective] : _optionalObjectives)
        if (id == objectiveId) return objective;
    return nullptr;
}

std::vector<std::string> Goal::getObjectiveIds() const
{
    std::vector<std::string> ids;
    for (const auto& entry : _requiredObjectives) ids.push_back(entry.first);
    for (const auto& entry : _optionalObjectives) ids.push_back(entry.first);
    return ids;
}

bool Goal::checkPredicate() const
{
    if (_predicate.empty()) return true;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(_predicate);
    if (result.success) return result.boolean;
    VRN_CLOG_CONTEXT(_predicate.c_str(), _goalId.c_str(), "invalid predicate %s for goal %s", _predicate.c_str(),
                     _goalId.c_str());
    return false;
}

bool Goal::isPredicateValid() const
{
    return _predicate.empty() || LuaScriptManager::getInstance().evaluateBool(_predicate).success;
}

bool Goal::isDisabled() const
{
    if (_disabledPredicate.empty()) return false;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(_disabledPredicate);
    return result.success && result.boolean;
}

bool Goal::hasFailed() const
{
    if (_failurePredicate.empty()) return false;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(_failurePredicate);
    return result.success && !result.boolean;
}

int32_t Goal::getDisplayOrder()
{
    if (_noDisplayOrderPredicate) return _displayOrder;
    if (_displayOrderLatched) return _predicatedDisplayOrder;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(_displayOrderPredicate);
    if (result.success && result.boolean) {
        _displayOrderLatched = true;
        return _predicatedDisplayOrder;
    }
    return _displayOrder;
}

std::string Goal::getName() const
{
    return LocalDataManager::getInstance().localize(_nameToken);
}

std::string Goal::getRewardTitle() const
{
    return LocalDataManager::getInstance().localize(_rewardTitleToken);
}

std::string Goal::getFailureText() const
{
    return LocalDataManager::getInstance().localize(_failureTextToken);
}

}  // namespace Vrn
