#include "model/Objective.h"

#include <boost/format.hpp>

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"

namespace Vrn {

namespace {

// An action list in either of its two forms.
ActionPerformer::ActionList readActionList(const JsonMap& config, const char* key)
{
    ActionPerformer::ActionList actions = ActionPerformer::parseActionList(config.getArray(key));
    if (actions.empty()) actions = ActionPerformer::parseActionStrings(config.getStringList(key));
    return actions;
}

}  // namespace

Objective::Objective(const JsonMap& config)
    : _objectiveId(config.getString("objective-id")),
      _message(config.getString("message")),
      _requiredCount(config.getInt64Or("required-count", 0)),
      _keys(config.getStringList("keys")),
      _nameToken(config.getString("local:objective-name")),
      _descriptionToken(config.getString("local:objective_description")),
      _icon(config.getString("icon")),
      _slideShow(config.getString("slide-show")),
      _totalFunction(config.getString("total-function")),
      _hideProgress(config.getBoolOr("hide-progress", false)),
      _skipCost(config.getIntOr("skipCost", 0)),
      _skipResource(config.getIntOr("skipResource", -1)),
      _cumulative(config.getBoolOr("cumulative", true)),
      _action(config.getString("action")),
      _actionParameter(config.getString("actionParameter")),
      _jsonParameters(config.getString("jsonParameters")),
      _actions(readActionList(config, "actions")),
      _endActions(readActionList(config, "endActions"))
{
    StringUtils::unescapeNewlines(_descriptionToken);
    const JsonArray dependencies = config.getArray("dependencies");
    for (std::size_t i = 0; i < dependencies.getSize(); ++i)
        _dependencies.push_back(dependencies.getType(i) == JsonValueType::String ? dependencies.getString(i)
                                                                                 : std::string());
}

const std::string& Objective::getKey() const
{
    VRN_ASSERT(!_keys.empty(), "No keys available for objective %s", _objectiveId.c_str());
    return _keys.front();
}

std::string Objective::getName() const
{
    return LocalDataManager::getInstance().localize(_nameToken);
}

std::string Objective::getDescription() const
{
    const std::string text = LocalDataManager::getInstance().localize(_descriptionToken);
    try {
        boost::format message(text);
        message.exceptions(boost::io::no_error_bits);
        return (message % _requiredCount).str();
    } catch (const std::exception&) {
        return text;
    }
}

bool Objective::isComputed() const
{
    return !_totalFunction.empty() && _message.empty();
}

}  // namespace Vrn
