#include "ZOGoalProgress.h"

#include <algorithm>
#include <vector>

#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterSkinInfo.h"
#include "CombatantCollection.h"
#include "ObjectiveExtension.h"
#include "Price.h"
#include "ProgressionCombatant.h"
#include "ZOGoal.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "ZOTrackingNames.h"
#include "Torvik.pb.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "core/UserDefaults.h"
#include "model/Objective.h"

namespace Vrn {

namespace {

const char* const kWatchVideo = "WatchVideo";
const char* const kSkipVideo = "skipVideo";

ObjectiveBribeType bribeTypeOf(const Objective& objective)
{
    ObjectiveExtensionManager& extensions = ObjectiveExtensionManager::instance();
    if (!extensions.hasConfig(objective.getId())) return ObjectiveBribeType::none;
    return extensions.getConfig(objective.getId())->bribeType;
}

bool contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The first incomplete objective, in goal order, that waits for a video.
std::shared_ptr<Objective> pendingVideoObjective(const GoalProgress& progress)
{
    for (const std::string& id : progress.getIncompleteObjectives()) {
        std::shared_ptr<Objective> objective = progress.getGoal()->findObjective(id);
        if (objective && objective->getMessage() == "videoViewed") return objective;
    }
    return nullptr;
}

// The action of the campus character that performs an action named by the text (its id or one of
// its groups) with the least time left; null when no character does.
const CharacterAction* soonestActionNamed(Campus& campus, const std::string& name)
{
    const CharacterAction* soonest = nullptr;
    for (const std::shared_ptr<Character>& character : campus.characters()) {
        const CharacterAction* action = character ? character->currentAction() : nullptr;
        if (!action) continue;
        const CharacterActionInfo& info = action->info();
        if (info.actionId() != name && !contains(info.actionGroups(), name)) continue;
        if (!soonest || action->remainingTime() < soonest->remainingTime()) soonest = action;
    }
    return soonest;
}

}  // namespace

std::shared_ptr<ZOGoalProgress> ZOGoalProgress::create(Goal* goal)
{
    return std::make_shared<ZOGoalProgress>(goal);
}

ZOGoal& ZOGoalProgress::gameGoal() const
{
    auto* goal = dynamic_cast<ZOGoal*>(getGoal());
    if (!goal) VRN_FAIL("Not an ZOGoal");
    return *goal;
}

void ZOGoalProgress::save(KestrinMessages::GoalProgress& msg) const
{
    GoalProgress::save(msg);
    auto* extension = msg.MutableExtension(KestrinMessages::zo_goal_progress);
    extension->set_trashable_seconds(m_trashableElapsed);
    extension->set_objective_actions_done(m_readyAtExpiry || (isTimed() && allRemainingActionsReady()));

    // A video cut short while saving counts as not started.
    const std::string watching = UserDefaults::getString(kWatchVideo, "");
    const std::shared_ptr<Objective> video = pendingVideoObjective(*this);
    if (!video) return;
    if (!UserDefaults::getBool(kSkipVideo, false) && contains(video->getKeys(), watching))
        UserDefaults::setString(kWatchVideo, "");
}

void ZOGoalProgress::load(const KestrinMessages::GoalProgress& msg)
{
    GoalProgress::load(msg);
    const auto& extension = msg.GetExtension(KestrinMessages::zo_goal_progress);
    m_trashableElapsed = extension.trashable_seconds();
    m_readyAtExpiry = extension.objective_actions_done();

    // A video interrupted last time may count as seen on the next attempt.
    const std::string watching = UserDefaults::getString(kWatchVideo, "");
    const std::shared_ptr<Objective> video = pendingVideoObjective(*this);
    if (video && contains(video->getKeys(), watching)) UserDefaults::setBool(kSkipVideo, true);
}

bool ZOGoalProgress::incrementObjective(const std::string& name, const std::string& parameter, int64_t amount,
                                        int64_t amount2)
{
    std::string counted = parameter;
    if (name == "upgradeCharacter") {
        if (const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal()) {
            const ProgressionCombatant* combatant = player->combatantCollection().getOwnedCombatant(parameter);
            const CharacterSkinInfo* skin = combatant ? combatant->currentSkin() : nullptr;
            if (skin) counted = skin->characterId();
        }
    }
    return GoalProgress::incrementObjective(name, counted, amount, amount2);
}

void ZOGoalProgress::completeObjective(const std::string& objectiveId)
{
    const std::shared_ptr<Objective> objective = getGoal()->findObjective(objectiveId);
    if (objective && !canSettle(*objective)) return;
    GoalProgress::completeObjective(objectiveId);
    if (objective) settle(*objective);
    if (gameGoal().isBribe()) return;
    ZOTrackingInfo tracking;
    tracking.m_name = Tracking::Event::storyStepComplete;
    tracking.m_object = getGoalId();
    tracking.m_taxonomy = {Tracking::Kingdom::quests, objectiveId, "", "", "", ""};
    ZOTracking::instance().trackEvent(tracking);
}

bool ZOGoalProgress::canSettle(const Objective& objective) const
{
    if (objective.getKeys().empty()) return true;
    const ObjectiveBribeType type = bribeTypeOf(objective);
    if (type != ObjectiveBribeType::currency && type != ObjectiveBribeType::material) return true;
    const std::string& key = objective.getKeys().front();
    const int64_t count = objective.getRequiredCount();
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (type == ObjectiveBribeType::currency) {
        Price price;
        price.getWalletPrice().setAmount(key, count);
        if (player && player->evaluatePrice(price).success) return true;
        VRN_CLOG("Don't have enough currency to complete bribe %s", objective.getId().c_str());
        return false;
    }
    if (player && player->inventoryCount(kInventoryTypeLoot, key) >= count) return true;
    VRN_CLOG("bribe remove loot failed %s, %lld", key.c_str(), static_cast<long long>(count));
    return false;
}

void ZOGoalProgress::settle(const Objective& objective) const
{
    if (objective.getKeys().empty()) return;
    const ObjectiveBribeType type = bribeTypeOf(objective);
    const std::string& key = objective.getKeys().front();
    const int64_t count = objective.getRequiredCount();
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player) return;
    if (type == ObjectiveBribeType::currency) {
        Price price;
        price.getWalletPrice().setAmount(key, count);
        player->payPrice(price, objective.getId());
    } else if (type == ObjectiveBribeType::material) {
        player->removeInventory(kInventoryTypeLoot, key, count);
    }
}

bool ZOGoalProgress::addElapsedTime(int64_t seconds)
{
    const int64_t trashable = gameGoal().trashableTime();
    if (trashable >= 1) {
        if (m_trashableElapsed <= trashable && m_trashableElapsed + seconds > trashable)
            Notif::NC<Notif::Generic>::instance().post(TrashableTimeExpireNote{getGoalId()});
        m_trashableElapsed += seconds;
    }
    if (!isTimed()) return false;
    if (isViewed()) return GoalProgress::addElapsedTime(seconds);
    return getTimeRemaining() <= 0;
}

void ZOGoalProgress::markViewed()
{
    const bool wasViewed = isViewed();
    GoalProgress::markViewed();
    const ZOGoal& goal = gameGoal();
    if (!wasViewed && !goal.actionsOnViewed().empty()) ActionPerformer::performActions(goal.actionsOnViewed());
    ZOTrackingInfo tracking;
    tracking.m_name = Tracking::Event::storyViewed;
    tracking.m_object = getGoalId();
    tracking.m_taxonomy = {Tracking::Kingdom::quests, "", "", "", "", ""};
    ZOTracking::instance().trackEvent(tracking);
}

bool ZOGoalProgress::isTrashable() const
{
    const int64_t trashable = gameGoal().trashableTime();
    return trashable > 0 && m_trashableElapsed >= trashable;
}

int64_t ZOGoalProgress::timeUntilTrashable() const
{
    const int64_t trashable = gameGoal().trashableTime();
    return m_trashableElapsed < trashable ? trashable - m_trashableElapsed : 0;
}

bool ZOGoalProgress::isPastDeadline() const
{
    if (!isTimed()) return false;
    return getGoal()->isPastEndTime() || getTimeRemaining() <= 0;
}

bool ZOGoalProgress::allRemainingActionsReady() const
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    Campus* campus = player ? player->currentCampusOrNull() : nullptr;
    for (const std::string& id : getIncompleteObjectives()) {
        const std::shared_ptr<Objective> objective = getGoal()->findObjective(id);
        if (!objective || objective->getKeys().empty() || !campus) return false;
        const bool ready = std::any_of(objective->getKeys().begin(), objective->getKeys().end(),
                                       [campus](const std::string& name) {
                                           const CharacterAction* action = soonestActionNamed(*campus, name);
                                           return action && action->isTimeUp();
                                       });
        if (!ready) return false;
    }
    return true;
}

int64_t ZOGoalProgress::remainingCountForParameter(const std::string& parameter) const
{
    int64_t total = 0;
    for (const std::string& id : getIncompleteObjectives()) {
        const std::shared_ptr<Objective> objective = getGoal()->findObjective(id);
        if (objective && !objective->getKeys().empty() && objective->getKeys().front() == parameter)
            total += objective->getRequiredCount();
    }
    return total;
}

}  // namespace Vrn
