#pragma once
// The game's goal record: the engine goal plus the game's keys of its "Goals" entry (keyed by
// "goal-id"), its quest categories and type, and the price its bribe steps take counts and
// costs from. Also an order for the order board and the HUD. Read once, then shared unchanged.

#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "SlottableOrderInterface.h"
#include "core/ActionPerformer.h"
#include "model/Goal.h"

namespace Vrn {

class JsonMap;

enum class ZOGoalType : int32_t { Story = 0, Event = 1, Procedural = 2 };

class ZOGoal : public Goal, public SlottableOrder::Interface {
public:
    ~ZOGoal() override;
    void readConfig(const JsonMap& config) override;
    // The configuration table's entry point.
    void initFromJson(const JsonMap& config) { readConfig(config); }

    std::string jsonOverrideEventId() const override { return m_jsonOverrideEventId; }
    std::string eventId() const override { return m_eventId; }

    // The order interface.
    std::string orderTitle() const override;
    RewardInfo* orderReward() const override;
    std::string orderDescription() const override;
    std::string orderId() const override;
    int32_t objectiveCount() const override;
    std::string objectiveText(int32_t index) const override;
    std::string objectiveParameter(int32_t index) const override;
    std::string objectiveIcon(int32_t index) const override;
    std::shared_ptr<Objective> objectiveAt(int32_t index) const override;
    int64_t objectiveTarget(int32_t index) const override;
    bool isObjectiveComplete(int32_t index) const override;
    bool onObjectiveGo(int32_t index) override;
    bool isActionObjective(int32_t index) const override;
    bool isActionGroupObjective(int32_t) const override { return false; }
    bool isItemObjective(int32_t index) const override;

    // The reward record of "reward-id"; the id must not be empty.
    RewardInfo* rewardInfo() const;
    // Missing bribe step counts from the "priceId" price; once per goal after loading.
    void fillObjectiveCountsFromPrice();
    // Missing bribe step skip costs from the "priceId" price; does its work once.
    void fillObjectiveSkipCostsFromPrice();
    // The goal's finishing pass once every table is loaded: the steps' counts, and their skip
    // prices when a local player can value them (else on the first skip-cost request).
    void applyObjectivePrices();
    bool hasTrashableTime() const { return m_trashableTime != 0; }
    std::string expiredText() const;
    std::string expiredImage() const;
    // The index-th required objective; fatal out of range.
    std::shared_ptr<Objective> objective(int32_t index) const;

    bool persistOnHud() const { return m_persistOnHud; }
    bool hideFromHud() const { return m_hideFromHud; }
    bool isBribe() const { return m_isBribe; }
    bool autoView() const { return m_autoView; }
    bool isCombat() const { return m_isCombat; }
    bool hideDialogButton() const { return m_hideDialogButton; }
    bool hideBuyoutButton() const { return m_hideBuyoutButton; }
    bool isMain() const { return m_isMain; }
    bool isPersistent() const { return m_isPersistent; }
    bool isDaily() const { return m_isDaily; }
    bool sendSocialGiftOnCompletion() const { return m_sendSocialGiftOnCompletion; }
    bool hideTimer() const { return m_hideTimer; }
    bool hideSkipObjectives() const { return m_hideSkipObjectives; }
    const std::string& rewardViewCharacterName() const { return m_rewardViewCharacterName; }
    const std::string& characterId() const { return m_characterId; }
    const std::string& pveNodeId() const { return m_pveNodeId; }
    const std::string& bribeDialogId() const { return m_bribeDialogId; }
    const std::string& hudDialogueId() const { return m_hudDialogueId; }
    const std::string& panToPredicate() const { return m_panToPredicate; }
    const std::string& iapId() const { return m_iapId; }
    const std::string& promotionPredicate() const { return m_promotionPredicate; }
    const std::string& questChainId() const { return m_questChainId; }
    const std::string& iconBgOverride() const { return m_iconBgOverride; }
    const std::string& goalReadyIcon() const { return m_goalReadyIcon; }
    const std::string& triggerBribe() const { return m_triggerBribe; }
    const std::string& actionOnViewed() const { return m_actionOnViewed; }
    const std::string& paramOnViewed() const { return m_paramOnViewed; }
    const std::string& actionOnAcknowledged() const { return m_actionOnAcknowledged; }
    const std::string& paramOnAcknowledged() const { return m_paramOnAcknowledged; }
    const std::pair<int32_t, int32_t>& goalSkipCostOverride() const { return m_goalSkipCostOverride; }
    int32_t proceduralsUntilUnlock() const { return m_proceduralsUntilUnlock; }
    ZOGoalType gameGoalType() const { return m_goalType; }
    int32_t trashableTime() const { return m_trashableTime; }
    const std::string& expiredTextToken() const { return m_expiredTextToken; }
    const std::string& startFeaturedModal() const { return m_startFeaturedModal; }
    const std::string& customBanner() const { return m_customBanner; }
    const ActionPerformer::ActionList& actionsOnViewed() const { return m_actionsOnViewed; }
    const ActionPerformer::ActionList& actionsOnAcknowledged() const { return m_actionsOnAcknowledged; }
    const std::string& priceId() const { return m_priceId; }
    const std::set<std::string>& categories() const { return m_categories; }

private:
    bool m_persistOnHud = false;
    bool m_hideFromHud = false;
    bool m_isBribe = false;
    bool m_autoView = false;
    bool m_isCombat = false;
    bool m_hideDialogButton = false;
    bool m_hideBuyoutButton = false;
    bool m_isMain = false;
    bool m_isPersistent = true;
    bool m_isDaily = false;
    bool m_sendSocialGiftOnCompletion = false;
    bool m_hideTimer = false;
    bool m_hideSkipObjectives = false;
    std::string m_rewardViewCharacterName;
    std::string m_characterId;
    std::string m_pveNodeId;
    std::string m_bribeDialogId;
    std::string m_hudDialogueId;
    std::string m_panToPredicate;
    std::string m_iapId;
    std::string m_promotionPredicate;
    std::string m_questChainId;
    std::string m_iconBgOverride;
    std::string m_goalReadyIcon = "tvk2p0_tooltip_quest_ready.png";
    std::string m_triggerBribe;
    std::string m_actionOnViewed;
    std::string m_paramOnViewed;
    std::string m_actionOnAcknowledged;
    std::string m_paramOnAcknowledged;
    std::pair<int32_t, int32_t> m_goalSkipCostOverride{INT_MIN, INT_MAX};
    int32_t m_proceduralsUntilUnlock = 0;
    ZOGoalType m_goalType = ZOGoalType::Story;
    int32_t m_trashableTime = 0;
    std::string m_expiredTextToken;
    std::string m_expiredImage;
    std::string m_startFeaturedModal;
    std::string m_customBanner;
    ActionPerformer::ActionList m_actionsOnViewed;
    ActionPerformer::ActionList m_actionsOnAcknowledged;
    std::string m_jsonOverrideEventId;
    std::string m_eventId;
    std::string m_priceId;
    std::set<std::string> m_categories;
    bool m_skipCostsFilled = false;
};

}  // namespace Vrn
