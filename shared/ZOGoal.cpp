#include "ZOGoal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "LeaderboardTableInfo.h"
#include "ObjectiveExtension.h"
#include "Price.h"
#include "PriceFactory.h"
#include "RewardInfoFactory.h"
#include "UpdateProgressHelper.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/Objective.h"

namespace Vrn {

namespace {

// The list under the key, else the single pair when both texts are set, else nothing.
ActionPerformer::ActionList readActions(const JsonMap& config, const char* key, const std::string& action,
                                        const std::string& parameter)
{
    if (config.getType(key) == JsonValueType::Array) return ActionPerformer::parseActionList(config.getArray(key));
    if (!action.empty() && !parameter.empty()) return {{action, parameter}};
    return {};
}

ZOGoalType goalTypeFromText(const std::string& text)
{
    if (text == "Event") return ZOGoalType::Event;
    if (text == "Procedural") return ZOGoalType::Procedural;
    return ZOGoalType::Story;
}

}  // namespace

ZOGoal::~ZOGoal() = default;

void ZOGoal::readConfig(const JsonMap& config)
{
    Goal::readConfig(config);

    m_rewardViewCharacterName = config.getStringOr("rewardViewCharacterName", m_rewardViewCharacterName);
    m_persistOnHud = config.getBoolOr("persistOnHUD", m_persistOnHud);
    m_hideFromHud = config.getBoolOr("hideFromHUD", m_hideFromHud);
    m_autoView = config.getBoolOr("autoView", m_autoView);
    m_isMain = config.getBoolOr("isMain", m_isMain);
    m_sendSocialGiftOnCompletion = config.getBoolOr("sendSocialGiftOnCompletion", m_sendSocialGiftOnCompletion);
    m_iapId = config.getStringOr("iapId", m_iapId);
    m_isBribe = config.getBoolOr("isBribe", m_isBribe);
    m_isCombat = config.getBoolOr("isCombat", m_isCombat);
    m_isDaily = config.getBoolOr("isDaily", m_isDaily);
    m_hideDialogButton = config.getBoolOr("hideDialogButton", m_hideDialogButton);
    m_hideBuyoutButton = config.getBoolOr("hideBuyoutButton", m_hideBuyoutButton);
    m_characterId = config.getStringOr("characterId", m_characterId);
    m_pveNodeId = config.getStringOr("pveNodeId", m_pveNodeId);
    m_bribeDialogId = config.getStringOr("bribeDialogId", m_bribeDialogId);
    m_hudDialogueId = config.getStringOr("hudDialogueId", m_hudDialogueId);
    m_panToPredicate = config.getStringOr("panToPredicate", m_panToPredicate);
    m_promotionPredicate = config.getStringOr("promotionPredicate", m_promotionPredicate);
    m_hideTimer = config.getBoolOr("hideTimer", m_hideTimer);
    m_iconBgOverride = config.getStringOr("iconBgOverride", m_iconBgOverride);
    m_isPersistent = config.getBoolOr("isPersistent", m_isPersistent);
    m_questChainId = config.getStringOr("questChainId", m_questChainId);
    m_triggerBribe = config.getStringOr("triggerBribe", m_triggerBribe);
    m_proceduralsUntilUnlock = config.getIntOr("proceduralsUntilUnlock", m_proceduralsUntilUnlock);
    m_actionOnViewed = config.getStringOr("actionOnViewed", m_actionOnViewed);
    m_paramOnViewed = config.getStringOr("paramOnViewed", m_paramOnViewed);
    m_actionOnAcknowledged = config.getStringOr("actionOnAcknowledged", m_actionOnAcknowledged);
    m_paramOnAcknowledged = config.getStringOr("paramOnAcknowledged", m_paramOnAcknowledged);
    if (config.getType("goalSkipCostOverride") == JsonValueType::Object) {
        const JsonMap bounds = config.getMap("goalSkipCostOverride");
        m_goalSkipCostOverride.first = bounds.getIntOr("min", m_goalSkipCostOverride.first);
        m_goalSkipCostOverride.second = bounds.getIntOr("max", m_goalSkipCostOverride.second);
    }
    m_hideSkipObjectives = config.getBoolOr("hideSkipObjectives", m_hideSkipObjectives);

    const JsonArray categories = config.getArray("categories");
    for (std::size_t i = 0; i < categories.getSize(); ++i)
        if (categories.getType(i) == JsonValueType::String) m_categories.insert(categories.getString(i));

    if (config.getType("goalReadyIcon") == JsonValueType::String) m_goalReadyIcon = config.getString("goalReadyIcon");
    m_goalType = goalTypeFromText(config.getString("goalType"));
    m_trashableTime = parseDurationString(config.getString("trashableTime"));
    m_expiredTextToken = config.getStringOr("expiredTextToken", m_expiredTextToken);
    m_expiredImage = config.getStringOr("expiredImage", m_expiredImage);
    m_startFeaturedModal = config.getStringOr("startFeaturedModal", m_startFeaturedModal);
    m_customBanner = config.getStringOr("customBanner", m_customBanner);
    m_actionsOnViewed = readActions(config, "actionsOnViewed", m_actionOnViewed, m_paramOnViewed);
    m_actionsOnAcknowledged =
        readActions(config, "actionsOnAcknowledged", m_actionOnAcknowledged, m_paramOnAcknowledged);
    setDisplayOrder(config.getIntOr("displayOrder", 0));
    m_jsonOverrideEventId = config.getString("jsonOverrideEventId");
    m_eventId = config.getString("eventId");
    m_priceId = config.getString("priceId");

    if (m_isBribe) m_categories.insert("category_bribe");
    if (!m_eventId.empty()) m_categories.insert("category_event_goal");
    if (m_isDaily) {
        m_categories.insert("category_daily");
        setShowsCompletion(false);
    }
    if (m_categories.empty()) m_categories.insert("category_goal");
}

RewardInfo* ZOGoal::rewardInfo() const
{
    return RewardInfoFactory::instance().getConfig(getRewardId());
}

namespace {

// Each step with a key that still needs a value, with the price of the price id, the step's bribe
// type and its first key; nothing without a price id.
template <class Steps, class Needs, class Visit>
void forEachPricedStep(const std::string& priceId, const Steps& steps, Needs needs, Visit visit)
{
    if (priceId.empty()) return;
    const Price* price = PriceFactory::instance().getConfig(priceId);
    for (const auto& entry : steps) {
        Objective& step = *entry.second;
        if (!needs(step) || step.getKeys().empty()) continue;
        const ObjectiveBribeType type = ObjectiveExtensionManager::instance().getConfig(step.getId())->bribeType;
        visit(step, *price, type, step.getKeys().front());
    }
}

}  // namespace

void ZOGoal::fillObjectiveCountsFromPrice()
{
    forEachPricedStep(m_priceId, getRequiredObjectives(),
                      [](const Objective& step) { return step.getRequiredCount() == 0; },
                      [](Objective& step, const Price& price, ObjectiveBribeType type, const std::string& key) {
                          int64_t count = 0;
                          if (type == ObjectiveBribeType::currency)
                              count = price.getCurrencyAmount(key);
                          else if (type == ObjectiveBribeType::material)
                              count = price.amountOf(key);
                          if (count != 0) step.setRequiredCount(count);
                      });
}

void ZOGoal::applyObjectivePrices()
{
    fillObjectiveCountsFromPrice();
    // Currency skip prices follow the player's level: none to read during the first load.
    if (ZOPlayer::hasLocal()) fillObjectiveSkipCostsFromPrice();
}

void ZOGoal::fillObjectiveSkipCostsFromPrice()
{
    if (m_skipCostsFilled) return;
    forEachPricedStep(m_priceId, getRequiredObjectives(),
                      [](const Objective& step) { return step.getSkipCost() == 0; },
                      [](Objective& step, const Price& price, ObjectiveBribeType type, const std::string& key) {
                          int64_t cost = 0;
                          if (type == ObjectiveBribeType::currency && price.getCurrencyAmount(key) != 0)
                              cost = price.getCurrencyPremiumCost(key);
                          else if (type == ObjectiveBribeType::material && price.amountOf(key) != 0)
                              cost = price.getLootPremiumCost(key);
                          if (cost != 0) step.setSkipCost(static_cast<int32_t>(cost));
                      });
    m_skipCostsFilled = true;
}

std::string ZOGoal::expiredText() const
{
    return LocalDataManager::getInstance().localize(m_expiredTextToken.empty() ? std::string("GOAL_EXPIRED_TEXT")
                                                                               : m_expiredTextToken);
}

std::string ZOGoal::expiredImage() const
{
    return m_expiredImage.empty() ? std::string("tvk_OB_molk_timed.png") : m_expiredImage;
}

std::shared_ptr<Objective> ZOGoal::objective(int32_t index) const
{
    const ObjectiveList& objectives = getRequiredObjectives();
    if (index < 0) VRN_INVALID_KEY("objectives", "index", std::to_string(index));
    if (static_cast<std::size_t>(index) >= objectives.size())
        VRN_FAIL(" bad getObjective for %s", getId().c_str());
    return objectives[static_cast<std::size_t>(index)].second;
}

std::string ZOGoal::orderTitle() const { return getName(); }

RewardInfo* ZOGoal::orderReward() const { return rewardInfo(); }

std::string ZOGoal::orderDescription() const { return getDescription(); }

std::string ZOGoal::orderId() const { return getId(); }

int32_t ZOGoal::objectiveCount() const { return static_cast<int32_t>(getRequiredObjectives().size()); }

std::string ZOGoal::objectiveText(int32_t index) const { return objective(index)->getName(); }

std::string ZOGoal::objectiveParameter(int32_t index) const
{
    const std::vector<std::string>& keys = objective(index)->getKeys();
    return keys.empty() ? std::string() : keys.front();
}

std::string ZOGoal::objectiveIcon(int32_t index) const { return objective(index)->getIcon(); }

std::shared_ptr<Objective> ZOGoal::objectiveAt(int32_t index) const { return objective(index); }

int64_t ZOGoal::objectiveTarget(int32_t index) const { return objective(index)->getRequiredCount(); }

bool ZOGoal::isObjectiveComplete(int32_t index) const
{
    const std::shared_ptr<Objective> step = objective(index);
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::getLocal();
    GoalProgressManager* goals = player->getGoalProgressManager();
    const std::shared_ptr<GoalProgress> progress =
        goals ? goals->getGoalProgress(const_cast<ZOGoal*>(this)) : std::shared_ptr<GoalProgress>();
    if (!progress) VRN_FAIL("Failed to get goal progress. [goal=%s]", getId().c_str());
    const std::vector<std::string>& completed = progress->getCompletedObjectives();
    return std::find(completed.begin(), completed.end(), step->getId()) != completed.end();
}

bool ZOGoal::onObjectiveGo(int32_t index)
{
    const std::shared_ptr<Objective> step = objective(index);
    ZOSoundManager::instance().onEvent("ButtonTapped", "QuestGoButton");
    ActionPerformer::ActionList actions = step->getActions();
    if (actions.empty()) actions.emplace_back(step->getAction(), step->getActionParameter());
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::getLocal();
    for (const auto& [action, parameter] : actions) player->queueAction(action, parameter);
    updateObjectiveProgress("objectiveGoPressed", step->getId(), 1, 0);
    return true;
}

bool ZOGoal::isActionObjective(int32_t index) const { return objective(index)->getMessage() == "completeAction"; }

bool ZOGoal::isItemObjective(int32_t index) const { return objective(index)->getMessage() == "giveMaterial"; }

}  // namespace Vrn
