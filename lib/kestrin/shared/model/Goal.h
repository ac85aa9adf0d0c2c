#pragma once
// A goal (quest) read from its configuration object: its settings, start actions, dependencies
// and its required and optional objectives.

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ActionPerformer.h"

namespace Vrn {

class JsonMap;
class Objective;

class Goal {
public:
    using ObjectiveList = std::vector<std::pair<std::string, std::shared_ptr<Objective>>>;

    Goal();
    virtual ~Goal();
    virtual void readConfig(const JsonMap& config);

    void parseStartActions(const JsonMap& config);

    bool hasFixedDuration() const { return _duration != 0; }
    bool hasEndTime() const { return _endTime != 0; }
    bool isTimed() const { return hasFixedDuration() || hasEndTime(); }
    bool isPastEndTime() const;

    std::shared_ptr<Objective> findObjective(const std::string& objectiveId) const;
    std::vector<std::string> getObjectiveIds() const;
    const ObjectiveList& getRequiredObjectives() const { return _requiredObjectives; }
    const ObjectiveList& getOptionalObjectives() const { return _optionalObjectives; }

    bool checkPredicate() const;
    bool isPredicateValid() const;
    bool isDisabled() const;
    bool hasFailed() const;
    int32_t getDisplayOrder();

    std::string getName() const;
    std::string getRewardTitle() const;
    std::string getFailureText() const;

    const std::string& getId() const { return _goalId; }
    const std::string& getBonusId() const { return _bonusId; }
    const std::string& getRewardId() const { return _rewardId; }
    const std::string& getDescription() const { return _description; }
    int32_t getPriority() const { return _priority; }
    bool isAutostart() const { return _autostart; }
    bool isRewardIfPrecomplete() const { return _rewardIfPrecomplete; }
    int64_t getRewardXp() const { return _rewardXp; }
    const std::string& getRewardText() const { return _rewardText; }
    const std::string& getStartSlideShow() const { return _startSlideShow; }
    const std::string& getSlideShow() const { return _slideShow; }
    const std::vector<Goal*>& getDependencies() const { return _dependencies; }
    const std::string& getIcon() const { return _icon; }
    const std::string& getHudIcon() const { return _hudIcon; }
    const std::string& getIconBackground() const { return _iconBackground; }
    bool isPromptUser() const { return _promptUser; }
    bool showsCompletionModal() const { return _showCompletionModal; }
    bool showsCompletion() const { return _showCompletion; }
    bool skipsGoalView() const { return _skipGoalView; }
    const std::string& getPredicate() const { return _predicate; }
    const std::string& getDisabledPredicate() const { return _disabledPredicate; }
    const std::string& getViewDescription() const { return _viewDescription; }
    const std::string& getViewImage() const { return _viewImage; }
    const std::string& getTimedId() const { return _timedId; }
    const std::string& getStartImage() const { return _startImage; }
    const std::string& getCompleteImage() const { return _completeImage; }
    const std::string& getRewardTextObjectives() const { return _rewardTextObjectives; }
    const std::string& getRewardImageObjectives() const { return _rewardImageObjectives; }
    const std::string& getFailImage() const { return _failImage; }
    const std::string& getRewardPreviewText() const { return _rewardPreviewText; }
    const std::string& getVisibility() const { return _visibility; }
    const std::string& getFailurePredicate() const { return _failurePredicate; }
    int64_t getDuration() const { return _duration; }
    int64_t getEndTime() const { return _endTime; }
    const std::string& getBgCellImage() const { return _bgCellImage; }
    const std::string& getNextGoalId() const { return _nextGoalId; }
    const std::string& getFbEventTrackingName() const { return _fbEventTrackingName; }
    const std::string& getIntroTitle() const { return _introTitle; }
    const std::string& getIntroIcon() const { return _introIcon; }
    const std::string& getIntroText() const { return _introText; }
    const std::string& getGoalType() const { return _goalType; }
    bool isIapGoal() const { return _iapGoal; }
    const ActionPerformer::ActionList& getStartActions() const { return _startActions; }
    const std::string& getParameterOnStart() const { return _parameterOnStart; }
    const std::string& getFailPredicate() const { return _failPredicate; }

protected:
    // For a subclass whose configuration reads these keys its own way.
    void setDisplayOrder(int32_t order) { _displayOrder = order; }
    void setShowsCompletion(bool show) { _showCompletion = show; }

private:
    std::string _goalId;
    std::string _bonusId;
    std::string _rewardId;
    std::string _nameToken;
    std::string _description;
    int32_t _priority = 0;
    int32_t _displayOrder = 0;
    bool _autostart = false;
    bool _rewardIfPrecomplete = false;
    int64_t _rewardXp = 0;
    std::string _rewardText;
    std::string _rewardTitleToken;
    std::string _startSlideShow;
    std::string _slideShow;
    std::vector<Goal*> _dependencies;
    std::string _icon;
    std::string _hudIcon;
    std::string _iconBackground;
    bool _promptUser = false;
    bool _showCompletionModal = false;
    bool _showCompletion = false;
    bool _skipGoalView = false;
    std::string _predicate;
    std::string _disabledPredicate;
    std::string _viewDescription;
    std::string _viewImage;
    std::string _timedId;
    std::string _startImage;
    std::string _completeImage;
    std::string _rewardTextObjectives;
    std::string _rewardImageObjectives;
    std::string _failImage;
    std::string _failureTextToken;
    std::string _rewardPreviewText;
    std::string _visibility;
    std::string _disabled;
    std::string _failurePredicate;
    int64_t _duration = 0;
    int64_t _endTime = 0;
    std::string _bgCellImage;
    std::string _nextGoalId;
    std::string _fbEventTrackingName;
    std::string _introTitle;
    std::string _introIcon;
    std::string _introText;
    std::string _goalType;
    bool _iapGoal = false;
    std::string _actionOnStart;
    std::string _parameterOnStart;
    ActionPerformer::ActionList _startActions;
    std::string _failPredicate;
    int32_t _predicatedDisplayOrder = 0;
    std::string _displayOrderPredicate;
    ObjectiveList _requiredObjectives;
    ObjectiveList _optionalObjectives;
    bool _displayOrderLatched = false;
    bool _noDisplayOrderPredicate = false;
};

}  // namespace Vrn
