#pragma once
// One objective of a goal, read from its entry in the "Objectives" section.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ActionPerformer.h"

namespace Vrn {

class JsonMap;

class Objective {
public:
    explicit Objective(const JsonMap& config);

    // The first key; fatal when there is none.
    const std::string& getKey() const;
    std::string getName() const;
    // The description text formatted with the required count.
    std::string getDescription() const;
    // Computed by its total function rather than counted events.
    bool isComputed() const;

    const std::string& getId() const { return _objectiveId; }
    const std::string& getMessage() const { return _message; }
    int64_t getRequiredCount() const { return _requiredCount; }
    const std::vector<std::string>& getKeys() const { return _keys; }
    const std::string& getIcon() const { return _icon; }
    const std::string& getSlideShow() const { return _slideShow; }
    const std::string& getTotalFunction() const { return _totalFunction; }
    bool isProgressHidden() const { return _hideProgress; }
    int32_t getSkipCost() const { return _skipCost; }
    int32_t getSkipResource() const { return _skipResource; }
    bool isCumulative() const { return _cumulative; }
    const std::string& getAction() const { return _action; }
    const std::string& getActionParameter() const { return _actionParameter; }
    const std::string& getJsonParameters() const { return _jsonParameters; }
    const ActionPerformer::ActionList& getActions() const { return _actions; }
    const ActionPerformer::ActionList& getEndActions() const { return _endActions; }
    const std::vector<std::string>& getDependencies() const { return _dependencies; }

    // Filled from a price by the game when the configuration leaves them 0.
    void setRequiredCount(int64_t count) { _requiredCount = count; }
    void setSkipCost(int32_t cost) { _skipCost = cost; }

private:
    std::string _objectiveId;
    std::string _message;
    int64_t _requiredCount = 0;
    std::vector<std::string> _keys;
    std::string _nameToken;
    std::string _descriptionToken;
    std::string _icon;
    std::string _slideShow;
    std::string _totalFunction;
    bool _hideProgress = false;
    int32_t _skipCost = 0;
    int32_t _skipResource = -1;
    bool _cumulative = true;
    std::string _action;
    std::string _actionParameter;
    std::string _jsonParameters;
    ActionPerformer::ActionList _actions;
    ActionPerformer::ActionList _endActions;
    std::vector<std::string> _dependencies;
};

}  // namespace Vrn
