#include "model/GoalManager.h"

#include <algorithm>

#include "common/StringUtils.h"
#include "core/ConfigurationSet.h"
#include "model/Goal.h"

namespace Vrn {

GoalManager& GoalManager::getInstance()
{
    static GoalManager instance;
    return instance;
}

GoalManager::~GoalManager() = default;

Goal* GoalManager::findGoal(const std::string& goalId) const
{
    if (goalId.empty() || !_goalFactory) return nullptr;
    return _goalFactory->getGoal(goalId);
}

Goal* GoalManager::getLoadedGoal(const std::string& goalId) const
{
    if (goalId.empty()) return nullptr;
    auto found = _goalMap.find(goalId);
    return found == _goalMap.end() ? nullptr : found->second;
}

JsonMap GoalManager::getObjectiveConfig(const std::string& objectiveId) const
{
    auto found = _objectiveConfigs.find(objectiveId);
    return found == _objectiveConfigs.end() ? JsonMap() : found->second;
}

JsonArray GoalManager::getObjectiveConfigsForGoal(const std::string& goalId) const
{
    JsonArray configs;
    auto found = _goalConfigs.find(goalId);
    if (found == _goalConfigs.end()) return configs;
    for (const char* key : {"required-steps", "optional-steps"})
        for (const std::string& id : found->second.getStringList(key)) configs.pushBack(getObjectiveConfig(id));
    return configs;
}

bool GoalManager::compareGoals(const Goal* a, const Goal* b)
{
    if (a->getPriority() != b->getPriority()) return a->getPriority() < b->getPriority();
    return StringUtils::lessIgnoreCase(a->getName(), b->getName());
}

void GoalManager::configReady()
{
    _goalFactory->reload();
    _goals.clear();
    _goalMap.clear();

    ConfigurationSet& config = ConfigurationSet::getInstance();
    const JsonMap objectives = config.getMap("Objectives", true);
    if (!objectives.isEmpty()) {
        for (const std::string& id : objectives.getKeys())
            if (objectives.getType(id) == JsonValueType::Object) _objectiveConfigs[id] = objectives.getMap(id);
    } else {
        const JsonArray list = config.getArray("Objectives", true);
        for (std::size_t i = 0; i < list.getSize(); ++i)
            if (list.getType(i) == JsonValueType::Object) {
                const JsonMap entry = list.getMap(i);
                _objectiveConfigs[entry.getString("objective-id")] = entry;
            }
    }

    // The goal configurations, for the objective lists of the file and validation steps.
    _goalConfigs.clear();
    const JsonArray goalConfigs = config.getArray("Goals", true);
    for (std::size_t i = 0; i < goalConfigs.getSize(); ++i)
        if (goalConfigs.getType(i) == JsonValueType::Object) {
            const JsonMap entry = goalConfigs.getMap(i);
            _goalConfigs.emplace(entry.getString("goal-id"), entry);
        }

    for (Goal* goal : _goalFactory->createGoals()) {
        _goals.push_back(goal);
        _goalMap[goal->getId()] = goal;
    }
    std::stable_sort(_goals.begin(), _goals.end(), compareGoals);
}

void GoalManager::finalizeGoals()
{
    for (Goal* goal : _goals) _goalFactory->finalizeGoal(goal);
}

void GoalManager::addNeededFiles(std::set<std::string>& files)
{
    for (Goal* goal : _goals) {
        files.insert(goal->getStartSlideShow());
        files.insert(goal->getSlideShow());
        const JsonArray configs = getObjectiveConfigsForGoal(goal->getId());
        for (std::size_t i = 0; i < configs.getSize(); ++i)
            if (configs.getType(i) == JsonValueType::Object) files.insert(configs.getMap(i).getString("slide-show"));
    }
}

void GoalManager::addWantedFiles(std::set<std::string>& files)
{
    for (Goal* goal : _goals) {
        files.insert(goal->getIcon());
        files.insert(goal->getRewardImageObjectives());
        files.insert(goal->getFailImage());
        files.insert(goal->getStartImage());
        files.insert(goal->getCompleteImage());
        const JsonArray configs = getObjectiveConfigsForGoal(goal->getId());
        for (std::size_t i = 0; i < configs.getSize(); ++i)
            if (configs.getType(i) == JsonValueType::Object) files.insert(configs.getMap(i).getString("icon"));
    }
}

void GoalManager::validate(std::vector<ConfigIssue>& issues)
{
    const JsonArray goalsSection = ConfigurationSet::getInstance().getArray("Goals", true);
    for (Goal* goal : _goals) {
        if (!goal->isPredicateValid()) issues.push_back({"Goals", goal->getId(), "could not eval predicate", ""});
        const JsonMap entry = goalsSection.findMap("goal-id", goal->getId());
        const std::size_t steps = entry.getStringList("required-steps").size();
        if (steps != getObjectiveConfigsForGoal(goal->getId()).getSize())
            issues.push_back({"Goals", goal->getId(), "goal/objective mismatch", ""});
    }
}

}  // namespace Vrn
