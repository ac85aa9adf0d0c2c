// The hero's unlock state, its bribe goal and its purchases.

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "BribeProgress.h"
#include "Character.h"
#include "CharacterInfo.h"
#include "CharacterLevelProgress.h"
#include "CharacterNotes.h"
#include "CharacterSequenceRunner.h"
#include "CharacterSkinFactory.h"
#include "DialogNotes.h"
#include "GameLogicParameters.h"
#include "ObjectiveEventNames.h"
#include "PlaceableInfoFactory.h"
#include "Price.h"
#include "UpdateProgressHelper.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/Space.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/Objective.h"

namespace Vrn {

namespace {

// What the game's goal state reads of the player's goal manager. The game's "activated" goals are
// the manager's acknowledged ones (state 5).
constexpr int32_t kGoalActivated = 5;
constexpr int32_t kGoalFailed = 6;
// Bribe types of requirements.
constexpr int32_t kBribeAction = 0;
constexpr int32_t kBribeCurrency = 1;
constexpr int32_t kBribeMaterial = 2;
constexpr int32_t kBribeBuilding = 3;

auto& notes() { return Notif::NC<Notif::Generic>::instance(); }

bool isGoalComplete(GoalProgressManager& goals, Goal* goal)
{
    const int32_t state = goals.getGoalState(goal);
    if (state != GoalProgress::RequiredComplete && state != GoalProgress::FullyComplete && state != kGoalActivated)
        return false;
    const std::shared_ptr<GoalProgress> progress = goals.getGoalProgress(goal);
    return !progress || progress->isComplete();
}

// Completes a goal that still runs or was never completed; a goal already completed is left as it
// is, so its reward is not granted twice.
void completeGoal(GoalProgressManager& goals, Goal* goal)
{
    if (goals.getGoalProgress(goal) || !isGoalComplete(goals, goal)) goals.completeGoal(goal, false);
}

// The requirement's bribe type from its objective's configuration ("currency" is 1).
int32_t bribeType(const Objective& objective)
{
    static const char* const kTypes[] = {"action", "currency", "material", "building", "quest", "combat"};
    const std::string type = GoalManager::getInstance().getObjectiveConfig(objective.getId()).getString("bribeType");
    for (int32_t i = 0; i < 6; ++i)
        if (type == kTypes[i]) return i;
    return 6;
}

// The first key of a requirement: what it asks for (a currency, material or building id).
std::string firstKey(const Objective& objective)
{
    return objective.getKeys().empty() ? std::string() : objective.getKeys().front();
}

// One item of the building's placeable class.
void addBuildingItem(ZOPlayer& player, const std::string& buildingId)
{
    const std::string placeableClass = PlaceableInfoFactory::instance().rawConfigs().getMap(buildingId).getString("class");
    player.addInventory(placeableClass, buildingId, 1, false, 0.0f);
}

// The goal's "goalSkipCostOverride" bounds; open without one.
std::pair<int64_t, int64_t> skipCostBounds(const Goal& goal)
{
    const JsonArray goals = ConfigurationSet::getInstance().getArray("Goals", true);
    for (std::size_t i = 0; i < goals.getSize(); ++i) {
        if (goals.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = goals.getMap(i);
        if (entry.getString("goal-id") != goal.getId()) continue;
        const JsonMap bounds = entry.getMap("goalSkipCostOverride");
        return {bounds.getInt64Or("min", INT_MIN), bounds.getInt64Or("max", INT_MAX)};
    }
    return {INT_MIN, INT_MAX};
}

// The cost of skipping one requirement: 0 once done; prorated, the part already done is
// discounted at "bribeProrateRate" (0 when not above 0). Never below 0.
int64_t skipCost(const GoalProgress& progress, const Objective& objective, bool prorated)
{
    if (progress.getObjectiveStatus(objective.getId()) == 2) return 0;
    const int64_t cost = objective.getSkipCost();
    if (!prorated) return std::max<int64_t>(cost, 0);
    const int64_t required = objective.getRequiredCount();
    const int64_t done = std::clamp<int64_t>(progress.getObjectiveProgress(objective.getId()), 0, required);
    const int64_t remaining =
        required > 0 ? static_cast<int64_t>(std::ceil(double(cost) * double(required - done) / double(required))) : cost;
    const double rate = std::max(GameLogicParameters::instance().bribeProrateRate, 0.0);
    return std::max<int64_t>(cost - static_cast<int64_t>(double(cost - remaining) * rate), 0);
}

// The goal manager of the player that owns the hero's space, else of the local player.
GoalProgressManager* goalsOf(Character& character)
{
    Space* space = character.getSpace();
    Player* owner = space ? space->getOwner() : nullptr;
    if (!owner) owner = ZOPlayer::tryGetLocal().get();
    return owner ? owner->getGoalProgressManager() : nullptr;
}

bool hasActiveEvent(Character& character, const std::string& eventId)
{
    Space* space = character.getSpace();
    auto* owner = dynamic_cast<ZOPlayer*>(space ? space->getOwner() : nullptr);
    if (!owner) owner = ZOPlayer::tryGetLocal().get();
    return owner && owner->eventManager().isCurrentEvent(eventId);
}

}  // namespace

// --- Unlock state ------------------------------------------------------------------------------

int32_t Character::unlockState()
{
    if (m_cachedUnlockState == Unlocked) return Unlocked;
    Goal* const bribe = bribeGoal();
    const auto unlocked = [this] {
        m_cachedUnlockState = Unlocked;
        return Unlocked;
    };
    if (!bribe || m_premium || m_characterInfo->unlockedPredicate().evaluate()) return unlocked();

    GoalProgressManager* goals = goalsOf(*this);
    if (goals && !isGoalComplete(*goals, bribe)) {
        for (const std::string& id : m_characterInfo->pastBriberyIds()) {
            Goal* past = GoalManager::getInstance().findGoal(id);
            if (past && goals->isGoalAcknowledged(past)) return unlocked();
        }
    }
    const std::string& eventId = m_characterInfo->eventId();
    const bool eventBlocked = !eventId.empty() && !hasActiveEvent(*this, eventId);
    switch (goals ? goals->getGoalState(bribe) : GoalProgress::NotStarted) {
    case GoalProgress::NotStarted: return eventBlocked ? BribeBlocked : BribeNotStarted;
    case GoalProgress::Started:
    case GoalProgress::OptionalComplete: return eventBlocked ? BribeBlocked : BribeInProgress;
    case kGoalFailed: return BribeBlocked;
    case GoalProgress::RequiredComplete:
    case GoalProgress::FullyComplete:
    case kGoalActivated:
        if (!goals->isGoalAcknowledged(bribe)) return BribeDone;
        break;
    default: break;
    }
    return unlocked();
}

// --- Bribe -------------------------------------------------------------------------------------

std::shared_ptr<GoalProgress> Character::bribeGoalProgress()
{
    Goal* const bribe = bribeGoal();
    GoalProgressManager* goals = bribe ? goalsOf(*this) : nullptr;
    return goals ? goals->getGoalProgress(bribe) : nullptr;
}

std::vector<std::shared_ptr<Objective>> Character::bribeRewards()
{
    Goal* const bribe = bribeGoal();
    std::vector<std::shared_ptr<Objective>> rewards;
    const int32_t state = unlockState();
    if (!bribe || state == BribeDone || state == Unlocked) return rewards;
    for (const auto& entry : bribe->getRequiredObjectives()) rewards.push_back(entry.second);
    for (const auto& entry : bribe->getOptionalObjectives()) rewards.push_back(entry.second);
    return rewards;
}

int64_t Character::bribeCoinsWorth()
{
    Goal* const bribe = bribeGoal();
    if (!bribe) return 0;
    const std::shared_ptr<GoalProgress> progress = bribeGoalProgress();
    int64_t worth = 0;
    for (const auto& entry : bribe->getRequiredObjectives()) {
        const Objective& objective = *entry.second;
        if (bribeType(objective) != kBribeCurrency || firstKey(objective) != "regular") continue;
        if (!progress || progress->getObjectiveStatus(objective.getId()) == 2) worth += objective.getRequiredCount();
    }
    return worth;
}

bool Character::isBribeTimedLocked()
{
    const std::shared_ptr<GoalProgress> progress = bribeGoalProgress();
    return progress && progress->isTimed() && progress->getTimeRemaining() > 0;
}

int32_t Character::bribeCost(bool prorated)
{
    Goal* const bribe = bribeGoal();
    const std::shared_ptr<GoalProgress> progress = bribeGoalProgress();
    if (!progress)
        VRN_FAIL("Trying to get the bribe cost of character %s with no bribe progress.", getId().c_str());
    int64_t sum = 0;
    for (const std::shared_ptr<Objective>& objective : bribeRewards()) {
        if (!objective) continue;
        const int64_t cost = skipCost(*progress, *objective, prorated && bribeType(*objective) != kBribeCurrency);
        if (cost > 0) sum += cost;
    }
    const auto [least, most] = skipCostBounds(*bribe);
    return static_cast<int32_t>(std::clamp<int64_t>(std::min(std::max(sum, least), most), INT_MIN, INT_MAX));
}

void Character::fastBribe()
{
    Price price;
    price.getWalletPrice().setAmount("premium", std::max(bribeCost(true), 0));
    ZOTrackingInfo tracking = bribeTracking("payToSkipAllBribeSteps", "");
    tracking.m_names[0] = std::to_string(bribeCost(false));
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    ZOPlayer::local()->attemptBuy(
        &price, "", tracking,
        [this, alive](bool paid) {
            if (alive.expired() || !paid) return;
            ZOTrackingInfo done = bribeTracking("payToSkipAllBribeSteps", "");
            done.m_names[0] = bribeGoal() ? bribeGoal()->getId() : std::string();
            ZOTracking::instance().trackEvent(done);
            settleBoughtBribe();
            refreshTooltipIfSelectedAndLocked();
        },
        nullptr);
}

void Character::fastBribeRequirement(const std::shared_ptr<Objective>& objective)
{
    const std::shared_ptr<GoalProgress> progress = bribeGoalProgress();
    if (!progress || !objective)
        VRN_FAIL("Trying to get the bribe cost of character %s with no bribe progress.", getId().c_str());
    Price price;
    price.getWalletPrice().setAmount("premium", skipCost(*progress, *objective, true));
    ZOTrackingInfo tracking = bribeTracking("payToSkipBribeStep", objective->getId());
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    ZOPlayer::local()->attemptBuy(
        &price, "", tracking,
        [this, alive, objective](bool paid) {
            if (!alive.expired() && paid) grantBribeRequirement(*objective);
        },
        nullptr);
}

ZOTrackingInfo Character::bribeTracking(const std::string& name, const std::string& objectiveId) const
{
    ZOTrackingInfo tracking;
    tracking.m_name = name;
    tracking.m_object = getId();
    tracking.m_taxonomy = {"characters", getId(), bribeGoal() ? bribeGoal()->getId() : std::string(), objectiveId, "",
                           ""};
    return tracking;
}

void Character::grantBribeRequirement(const Objective& objective)
{
    const std::shared_ptr<GoalProgress> progress = bribeGoalProgress();
    const int64_t missing =
        std::max<int64_t>(objective.getRequiredCount() - (progress ? progress->getObjectiveProgress(objective.getId()) : 0), 0);
    const std::string key = firstKey(objective);
    ZOTrackingInfo tracking = bribeTracking("payToSkipBribeStep", key);
    tracking.m_names[0] = objective.getId();
    tracking.m_quantity = static_cast<int32_t>(std::min<int64_t>(missing, INT_MAX));
    ZOTracking::instance().trackEvent(tracking);

    ZOPlayer* player = ZOPlayer::local();
    switch (bribeType(objective)) {
    case kBribeAction:
        if (GoalProgressManager* goals = player->getGoalProgressManager())
            goals->onObjectiveEvent(objective.getMessage(), key, missing, 0);
        break;
    case kBribeCurrency: {
        WalletPrice amount;
        amount.setAmount(key, missing);
        player->earnCurrency(amount);
        if (key == "regular") player->bankXp(missing);
        break;
    }
    case kBribeMaterial: player->addLootDefault(key, missing); break;
    case kBribeBuilding: addBuildingItem(*player, key); break;
    default: break;
    }
    refreshTooltipIfSelectedAndLocked();
    notes().post(UpdateBriberyTooltip{this});
}

void Character::settleBoughtBribe()
{
    const std::shared_ptr<GoalProgress> progress = bribeGoalProgress();
    ZOPlayer* player = ZOPlayer::local();
    for (const std::shared_ptr<Objective>& objective : bribeRewards()) {
        if (!objective || (progress && progress->getObjectiveStatus(objective->getId()) == 2)) continue;
        const std::string key = firstKey(*objective);
        const int64_t collected = progress ? progress->getObjectiveProgress(objective->getId()) : 0;
        switch (bribeType(*objective)) {
        case kBribeBuilding: addBuildingItem(*player, key); break;
        case kBribeCurrency:
            if (key == "regular") player->bankXp(objective->getRequiredCount());
            break;
        case kBribeMaterial:
            // What was gathered towards the requirement goes into the bribe.
            if (collected > 0 && !player->removeInventory(kInventoryTypeLoot, key, collected).ok)
                VRN_FAIL("bribe partial progress remove loot failed %s, %lld", key.c_str(),
                         static_cast<long long>(collected));
            break;
        default: break;
        }
    }
    bribeBuyout();
}

bool Character::completeBribeStep(const std::shared_ptr<Objective>& objective, std::function<void()> callback)
{
    if (!objective) return false;
    updateObjectiveProgress(ObjectiveEvent::bribeStepCompleted, objective->getId(), 1, 0);
    if (const std::shared_ptr<GoalProgress> progress = bribeGoalProgress()) {
        if (progress->getObjectiveStatus(objective->getId()) != 2) {
            // A bribe record completes and pays its steps only when they are taken.
            if (auto* bribe = dynamic_cast<BribeProgress*>(progress.get()))
                bribe->completeStep(*objective);
            else
                progress->completeObjective(objective->getId());
        }
        progress->updateState();
    }
    if (bribeRewards().empty()) notes().post(CharacterBribesCompletedNote{this});
    const std::string message = GoalManager::getInstance().getObjectiveConfig(objective->getId()).getString("message");
    if (message.empty()) return false;
    notes().post(PopupCharacterDialogNote{this, message, std::move(callback)});
    return true;
}

void Character::bribeBuyout()
{
    Goal* const bribe = bribeGoal();
    if (GoalProgressManager* goals = bribe ? goalsOf(*this) : nullptr) completeGoal(*goals, bribe);
    notes().post(BribeBuyoutNote{this});
    updateObjectiveProgress(ObjectiveEvent::bribeBuyout, getId(), 1, 0);
    notifyTooltipChanged();
}

void Character::showBribeIntro()
{
    Goal* const bribe = bribeGoal();
    if (!bribe || !bribe->getStartSlideShow().empty()) return;
    if (GoalProgressManager* goals = goalsOf(*this)) goals->markGoalViewed(bribe);
}

void Character::finishBribe()
{
    Goal* const bribe = bribeGoal();
    if (bribe) {
        if (const std::shared_ptr<ZOPlayer> local = ZOPlayer::tryGetLocal())
            if (GoalProgressManager* goals = local->getGoalProgressManager()) goals->acknowledgeGoal(bribe);
    }
    unlock(bribe != nullptr);
    notifyTooltipChanged();
}

void Character::unlock(bool viaBribeGoal)
{
    Goal* const bribe = bribeGoal();
    if (viaBribeGoal && bribe) {
        if (GoalProgressManager* goals = goalsOf(*this)) {
            completeGoal(*goals, bribe);
            goals->acknowledgeGoal(bribe);
        }
        updateObjectiveProgress(ObjectiveEvent::characterBribed, getId(), 1, 0);
        notifyTooltipChanged();
    }

    ZOTrackingInfo tracking;
    tracking.m_name = "unlockCharacterFinish";
    tracking.m_object = getId();
    tracking.m_taxonomy = {"characters", getId(), "", "", "", ""};
    if (!viaBribeGoal) tracking.m_names[0] = "premiumCharacter";
    ZOTracking::instance().trackEvent(tracking);

    const CharacterSkinInfo* skin = getBaseSkin();
    ZOSoundManager::instance().playCharacterSound(getId(), "CharacterUnlocked", skin ? skin->skinId() : std::string());

    deselect();
    if (!sequenceStack().empty()) popToIdleSequence();
    m_justUnlocked = true;
    setTappedFlag();

    notes().post(CharacterUnlockedNote{this, viaBribeGoal});
    notes().post(AppointableCharactersChangedNote{});
    updateObjectiveProgress("characterUnlocked", "", 1, 0);
}

void Character::offerPendingGoal()
{
    Goal* const pending = pendingGoal();
    if (!pending) return;
    if (GoalProgressManager* goals = goalsOf(*this)) goals->markGoalViewed(pending);
}

// --- Battle refresh ----------------------------------------------------------------------------

void Character::playBribeAnimation()
{
    if (m_bribeSequenceRunner) pushSequence(m_bribeSequenceRunner);
}

void Character::refreshBattleModifiers()
{
    Goal* const bribe = bribeGoal();
    if (!m_characterInfo) return;
    if (unlockState() != Unlocked) playBribeAnimation();
    Combatant::refreshBattleModifiers();

    Space* space = getSpace();
    if (space && !space->isRemote() && unlockState() != Unlocked && m_characterInfo->eventId().empty()) {
        if (GoalProgressManager* goals = goalsOf(*this)) {
            std::vector<Goal*> bribes{bribe};
            for (const std::string& id : m_characterInfo->pastBriberyIds())
                if (Goal* past = GoalManager::getInstance().findGoal(id)) bribes.push_back(past);
            for (Goal* goal : bribes) {
                if (!goal) continue;
                completeGoal(*goals, goal);
                goals->acknowledgeGoal(goal);
            }
        }
        setPosition(m_characterInfo->spawnPosition());
        if (!sequenceStack().empty()) popToIdleSequence();
        setTappedFlag();
    }

    if (!levelInfo()) return;
    auto& skins = CharacterSkinFactory::instance();
    const std::string& id = m_characterInfo->characterId();
    if (!skins.hasSkinsFor(id)) return;
    const int32_t level = m_levelProgress->level();
    for (const CharacterSkinInfo* skin : skins.skinsForCharacter(id)) {
        const int32_t from = skin->defaultSkinLevel();
        if (from <= 0 || m_ownedSkins->contains(skin->skinId())) continue;
        if (!m_ownedSkins->contains(m_characterInfo->defaultSkinId()) || level < from) continue;
        if (!m_ownedSkins->add(*skin)) VRN_CLOG("Failed to add owned skin = %s", skin->skinId().c_str());
    }
}

}  // namespace Vrn
