#include "ZOGoalProgressManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "BribeProgress.h"
#include "DailyObjectives.h"
#include "Campus.h"
#include "Character.h"
#include "GoalRewards.h"
#include "DialogNotes.h"
#include "GoalProgress.pb.h"
#include "ObjectiveExtension.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "Torvik.pb.h"
#include "TutorialProgressManager.h"
#include "UpdateProgressHelper.h"
#include "ZOGoal.h"
#include "ZOGoalProgress.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "model/GoalManager.h"
#include "model/Objective.h"
#include "model/Wallet.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

bool contains(const GoalProgressManager::GoalList& list, Goal* goal)
{
    return std::find(list.begin(), list.end(), goal) != list.end();
}

// Every game goal is a ZOGoal.
ZOGoal& game(Goal& goal)
{
    return static_cast<ZOGoal&>(goal);
}

bool isBribeGoal(Goal* goal)
{
    return goal && game(*goal).isBribe();
}

// Required objectives, then optional ones.
template <class Visit>
bool anyObjective(const Goal& goal, Visit&& visit)
{
    for (const auto* list : {&goal.getRequiredObjectives(), &goal.getOptionalObjectives()})
        for (const auto& entry : *list)
            if (entry.second && visit(*entry.second)) return true;
    return false;
}

// Objectives that hold the text inside their "message".
bool hasObjectiveMessage(const Goal& goal, const std::string& text)
{
    return anyObjective(goal, [&](const Objective& objective) {
        return objective.getMessage().find(text) != std::string::npos;
    });
}

// The item a "numMaterials" total function names: the text between the first double quote at or
// after "numMaterials" and the next double quote; empty when there is none.
bool namedMaterial(const std::string& function, std::string& item)
{
    const std::size_t at = function.find("numMaterials");
    if (at == std::string::npos) return false;
    item.clear();
    const std::size_t open = function.find('"', at);
    if (open == std::string::npos) return true;
    const std::size_t close = function.find('"', open + 1);
    if (close == std::string::npos) return true;
    item = function.substr(open + 1, close - open - 1);
    return true;
}

}  // namespace

ZOGoalProgressManager::ZOGoalProgressManager(Player* player) : GoalProgressManager(player)
{
    auto& center = nc();
    center.subscribe<ObjectiveProgressMadeNote>(LifetimeCallback<void(const ObjectiveProgressMadeNote&)>(
        [](ZOGoalProgressManager& self, const ObjectiveProgressMadeNote& note) { self.onObjectiveProgressMade(note); },
        *this));
    center.subscribe<DailyObjectivesUpdatedNote>(LifetimeCallback<void(const DailyObjectivesUpdatedNote&)>(
        [](ZOGoalProgressManager& self, const DailyObjectivesUpdatedNote& note) { self.onDailyObjectivesUpdated(note); },
        *this));
}

ZOGoalProgressManager::~ZOGoalProgressManager()
{
    // Nothing of this object may run once its members are gone.
    _lifetime.release();
    nc().unsubscribe(this);
}

ZOPlayer* ZOGoalProgressManager::gamePlayer() const
{
    return dynamic_cast<ZOPlayer*>(getPlayer());
}

bool ZOGoalProgressManager::displaysBefore(Goal* a, Goal* b)
{
    const int32_t orderA = a->getDisplayOrder();
    const int32_t orderB = b->getDisplayOrder();
    if (orderA != orderB) return orderA > orderB;
    if (a->getPriority() != b->getPriority()) return a->getPriority() < b->getPriority();
    return a->getId() < b->getId();
}

std::shared_ptr<Character> ZOGoalProgressManager::firstCharacter(const std::string& characterId) const
{
    ZOPlayer* player = gamePlayer();
    if (!player || characterId.empty()) return nullptr;
    for (const std::shared_ptr<Campus>& campus : player->campuses())
        if (std::shared_ptr<Character> character = campus ? campus->findCharacterById(characterId) : nullptr)
            return character;
    return nullptr;
}

// --- States ------------------------------------------------------------------------------------

int32_t ZOGoalProgressManager::getGoalState(Goal* goal)
{
    auto found = _progress.find(goal);
    if (found != _progress.end()) return found->second->getState();
    if (contains(_acknowledgedGoals, goal)) return GoalProgress::Acknowledged;
    if (contains(_completedGoals, goal)) return GoalProgress::RequiredComplete;
    if (contains(_fullyCompletedGoals, goal)) return GoalProgress::FullyComplete;
    if (contains(_failedGoals, goal)) return GoalProgress::Failed;
    return GoalProgress::NotStarted;
}

bool ZOGoalProgressManager::isGoalFinished(Goal* goal)
{
    const int32_t state = getGoalState(goal);
    return state == GoalProgress::RequiredComplete || state == GoalProgress::FullyComplete ||
           state == GoalProgress::Acknowledged || state == GoalProgress::Failed;
}

bool ZOGoalProgressManager::isGoalComplete(Goal* goal)
{
    const int32_t state = getGoalState(goal);
    if (state != GoalProgress::RequiredComplete && state != GoalProgress::FullyComplete &&
        state != GoalProgress::Acknowledged)
        return false;
    auto found = _progress.find(goal);
    return found == _progress.end() || found->second->isViewed();
}

// --- Starting goals ----------------------------------------------------------------------------

bool ZOGoalProgressManager::tieToCharacter(ZOGoal& goal)
{
    ZOPlayer* player = gamePlayer();
    if (!player || goal.characterId().empty()) return false;
    for (const std::shared_ptr<Campus>& campus : player->campuses()) {
        if (!campus) continue;
        const std::shared_ptr<Character> character = campus->findCharacterById(goal.characterId());
        if (!character || character->pendingGoal() || !character->setPendingGoal(&goal)) continue;
        player->tutorialProgress().queueEvent("goalStarted", character->getId());
        return true;
    }
    return false;
}

// Campaign nodes do not take goals yet.
bool ZOGoalProgressManager::tieToCampaignNode(ZOGoal&)
{
    return false;
}

void ZOGoalProgressManager::detachFromCharacter(ZOGoal& goal, bool currentCampusOnly)
{
    ZOPlayer* player = gamePlayer();
    if (!player || goal.characterId().empty()) return;
    std::vector<Campus*> campuses;
    if (currentCampusOnly) {
        if (Campus* current = player->currentCampusOrNull()) campuses.push_back(current);
    } else {
        for (const auto& campus : player->campuses())
            if (campus) campuses.push_back(campus.get());
    }
    for (Campus* campus : campuses) {
        const std::shared_ptr<Character> character = campus->findCharacterById(goal.characterId());
        if (character && character->pendingGoal() == &goal) character->setPendingGoal(nullptr);
    }
}

void ZOGoalProgressManager::trackStoryAvailable(const Goal& goal) const
{
    ZOTrackingInfo info;
    info.m_name = "storyAvailable";
    info.m_object = goal.getId();
    info.m_taxonomy[0] = "quests";
    ZOTracking::instance().trackEvent(info);
}

void ZOGoalProgressManager::startGoal(Goal* goal)
{
    if (isRemote() || !goal || isRunning(goal)) return;
    ZOGoal& zoGoal = game(*goal);
    std::shared_ptr<GoalProgress> record;
    if (zoGoal.isBribe()) {
        record = BribeProgress::create(goal);
    } else if (tieToCharacter(zoGoal)) {
        record = ZOGoalProgress::create(goal);
        trackStoryAvailable(zoGoal);
        nc().post(QuestAvailableNote{});
    } else if (tieToCampaignNode(zoGoal) || zoGoal.isDaily()) {
        record = ZOGoalProgress::create(goal);
        trackStoryAvailable(zoGoal);
    }
    if (!record) return;

    _progress[goal] = record;
    record->start();

    if (zoGoal.isCombat()) {
        ZOPlayer* player = gamePlayer();
        Campus* campus = player ? player->currentCampusOrNull() : nullptr;
        if (const std::shared_ptr<Character> character =
                campus ? campus->findCharacterById(zoGoal.getParameterOnStart()) : nullptr)
            character->setCombatLocked(true);
    }
    // Starting it may have completed it already.
    if (!isRunning(goal)) detachFromCharacter(zoGoal, false);
    m_lastStartedGoalId = goal->getId();
}

void ZOGoalProgressManager::startGoalOnOrderBoard(Goal* goal)
{
    if (isRemote() || !goal || isRunning(goal) || isGoalFinished(goal)) return;
    std::shared_ptr<GoalProgress> record = ZOGoalProgress::create(goal);
    _progress[goal] = record;
    record->start();
}

void ZOGoalProgressManager::checkGoals()
{
    if (_suspended || isRemote()) return;
    GoalList eligible = getEligibleGoals();
    eligible.sort(displaysBefore);
    const int64_t places = int64_t(_maxGoals) - int64_t(_progress.size());
    int64_t inspected = 0;
    for (Goal* goal : eligible) {
        if (inspected >= places) break;
        ++inspected;
        ZOGoal& zoGoal = game(*goal);
        if (!goal->isAutostart() || zoGoal.isDaily()) continue;
        startGoal(goal);
        if (!zoGoal.autoView()) continue;
        if (const std::shared_ptr<Character> character = firstCharacter(zoGoal.characterId()))
            if (Goal* quest = character->pendingGoal()) showGoalCharacterDialog(quest, nullptr);
    }
    nc().post(GoalsInitialized{});
}

bool ZOGoalProgressManager::areDependenciesComplete(Goal* goal)
{
    for (Goal* dependency : goal->getDependencies())
        if (!contains(_acknowledgedGoals, dependency)) return false;
    const std::string& characterId = game(*goal).characterId();
    return characterId.empty() || firstCharacter(characterId);
}

void ZOGoalProgressManager::markGoalViewed(Goal* goal)
{
    auto found = _progress.find(goal);
    if (found == _progress.end()) return;
    // The record announces its viewing itself; viewing completes nothing here.
    found->second->markViewed();
    found->second->updateState();
}

void ZOGoalProgressManager::refreshGoals()
{
    if (paused || isRemote()) return;
    reevaluateGoals(false);
}

void ZOGoalProgressManager::queueGoal(Goal* goal)
{
    if (!goal || isRemote() || isRunning(goal) || m_queuedProgress.count(goal)) return;
    const int32_t state = getGoalState(goal);
    if (state == 2 || state == 4 || state == 5 || state == 6) return;
    m_queuedProgress[goal] = ZOGoalProgress::create(goal);
}

// --- Ending goals ------------------------------------------------------------------------------

void ZOGoalProgressManager::trackStoryFinished(const ZOGoal& goal) const
{
    ZOTrackingInfo info;
    info.m_name = "storyFinished";
    info.m_object = goal.getId();
    info.m_taxonomy[0] = "quests";
    info.m_taxonomy[1] = goal.getRewardId();
    if (const RewardInfo* reward =
            goal.getRewardId().empty() ? nullptr : RewardInfoFactory::instance().getConfig(goal.getRewardId())) {
        std::string ids;
        std::string counts;
        for (const auto& [id, count] : reward->loot) {
            ids += (ids.empty() ? "" : ":") + id;
            counts += (counts.empty() ? "" : ":") + std::to_string(count);
        }
        info.m_taxonomy[3] = ids;
        info.m_taxonomy[4] = counts;
    }
    ZOTracking::instance().trackEvent(info);
}

void ZOGoalProgressManager::completeGoal(Goal* goal, bool)
{
    VRN_ASSERT(!isRemote(), "Goal marked on remote player");
    if (contains(_completedGoals, goal)) return;
    const std::shared_ptr<ZOGoalProgress> running = progressFor(goal);
    if (running && running->hasExpired()) return;
    VRN_ASSERT(goal, "null goal");

    _progress.erase(goal);
    _completedGoals.push_back(goal);
    if (Player* player = getPlayer()) player->grantGoalReward(*goal);
    nc().post(GoalComplete{getPlayer(), goal});
    nc().post(GoalProgressUpdatedNote{getPlayer()});

    ZOGoal& zoGoal = game(*goal);
    if (!zoGoal.isBribe()) trackStoryFinished(zoGoal);
    if (_autoAcknowledge) acknowledgeGoal(goal);
    if (zoGoal.gameGoalType() == ZOGoalType::Event) m_lastCompletedEventGoalId = goal->getId();
    else m_lastCompletedGoalId = goal->getId();
}

void ZOGoalProgressManager::failGoal(Goal* goal, bool startNext)
{
    if (!goal) return;
    ZOGoal& zoGoal = game(*goal);
    detachFromCharacter(zoGoal, true);
    if (!zoGoal.isBribe()) {
        GoalProgressManager::failGoal(goal, startNext);
        return;
    }
    expireBribe(zoGoal);
}

void ZOGoalProgressManager::expireBribe(ZOGoal& goal)
{
    ZOPlayer* player = gamePlayer();
    Campus* campus = player ? player->currentCampusOrNull() : nullptr;
    std::shared_ptr<Character> match;
    for (const std::shared_ptr<Character>& character : campus ? campus->characters() : std::vector<std::shared_ptr<Character>>()) {
        if (!character || character->bribeGoal() != &goal) continue;
        const int32_t state = character->unlockState();
        if (state == Character::BribeDone || state == Character::Unlocked) {
            _progress.erase(&goal);
            return;
        }
        match = character;
    }
    if (!match) {
        VRN_CLOG("Bribe %s expired but character doesn't exist.", goal.getId().c_str());
        return;
    }
    auto found = _progress.find(&goal);
    if (found != _progress.end()) {
        const std::shared_ptr<GoalProgress> record = found->second;
        ZOTrackingInfo info;
        info.m_name = "unlockCharacterExpired";
        info.m_object = match->getId();
        info.m_taxonomy[0] = "characters";
        info.m_quantity = int32_t(goal.getDuration());
        ZOTracking::instance().trackEvent(info);
        const auto& completed = record->getCompletedObjectives();
        anyObjective(goal, [&](const Objective& objective) {
            ObjectiveExtensionManager& extensions = ObjectiveExtensionManager::instance();
            const ObjectiveExtension* extension =
                extensions.hasConfig(objective.getId()) ? extensions.getConfig(objective.getId()) : nullptr;
            if (extension && extension->refundOnFail &&
                std::find(completed.begin(), completed.end(), objective.getId()) != completed.end())
                refundStep(objective);
            return false;
        });
    }
    campus->removeCharacter(match);
    _progress.erase(&goal);
}

// What a completed step took goes back to the player.
void ZOGoalProgressManager::refundStep(const Objective& objective)
{
    ZOPlayer* player = gamePlayer();
    if (!player || objective.getKeys().empty()) return;
    const std::string& key = objective.getKeys().front();
    const ObjectiveBribeType type = ObjectiveExtensionManager::instance().getConfig(objective.getId())->bribeType;
    if (type == ObjectiveBribeType::currency) {
        WalletPrice amount;
        amount.setAmount(key, objective.getRequiredCount());
        player->earnCurrency(amount);
    } else if (type == ObjectiveBribeType::material) {
        player->addLootDefault(key, objective.getRequiredCount());
    }
}

void ZOGoalProgressManager::acknowledgeGoal(Goal* goal)
{
    const bool before = isGoalAcknowledged(goal);
    GoalProgressManager::acknowledgeGoal(goal);
    if (before || !goal) return;
    ActionPerformer::performActions(game(*goal).actionsOnAcknowledged());
    checkGoals();
}

void ZOGoalProgressManager::reattachActiveGoals()
{
    if (isRemote()) return;
    for (const auto& [goal, record] : _progress) {
        if (isBribeGoal(goal) || record->isViewed()) continue;
        if (!tieToCharacter(game(*goal))) tieToCampaignNode(game(*goal));
    }
}

void ZOGoalProgressManager::reannounceCompletedGoals()
{
    GoalList goals;
    for (Goal* goal : _completedGoals)
        if (!isGoalAcknowledged(goal) && !isBribeGoal(goal)) goals.push_back(goal);
    goals.sort(displaysBefore);
    for (Goal* goal : goals) nc().post(GoalComplete{getPlayer(), goal});
}

void ZOGoalProgressManager::showGoalCharacterDialog(Goal* goal, std::function<void()> onClose)
{
    if (!goal) return;
    detachFromCharacter(game(*goal), true);
    nc().post(ShowGoalCharacterDialogNote{goal, std::move(onClose)});
}

void ZOGoalProgressManager::dismissGoal(Goal* goal)
{
    acknowledgeGoal(goal);
}

void ZOGoalProgressManager::grantGoalReward(Goal* goal)
{
    if (goal) awardGoalReward(*goal);
}

// --- Events ------------------------------------------------------------------------------------

bool ZOGoalProgressManager::onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount,
                                             int64_t amount2)
{
    if (isRemote()) return false;
    if (paused) {
        m_queue.push_back(QueuedEvent{name, parameter, amount, amount2});
        return false;
    }
    GoalProgressManager::onObjectiveEvent(name, parameter, amount, amount2);
    reevaluateGoals(false);
    return true;
}

void ZOGoalProgressManager::flushQueuedEvents()
{
    if (m_queue.empty()) return;
    if (paused) {
        VRN_CLOG("Goal progress manager is paused, will not dispatch queued.");
        return;
    }
    const std::vector<QueuedEvent> queue = std::move(m_queue);
    m_queue.clear();
    ZOPlayer* player = gamePlayer();
    for (const QueuedEvent& event : queue) {
        onObjectiveEvent(event.name, event.parameter, event.amount, event.amount2);
        if (player) notifyCampusSpawner(*player, event.name, event.parameter);
    }
}

void ZOGoalProgressManager::onNeighborVisited(const std::string& neighborId)
{
    std::vector<std::shared_ptr<GoalProgress>> counted;
    for (Goal* goal : getGoalsWithObjectiveMessage("visitNeighbor")) {
        std::set<std::string>& visited = m_visitedNeighbors[goal];
        if (!visited.insert(neighborId).second) continue;
        const std::shared_ptr<GoalProgress> record = getGoalProgress(goal);
        if (record && record->incrementObjective("visitNeighbor", std::string(), 1, 0)) counted.push_back(record);
    }
    for (const auto& record : counted) {
        Goal* goal = record->getGoal();
        onGoalProgressChanged(record);
        if (!isRunning(goal)) m_visitedNeighbors.erase(goal);
    }
}

void ZOGoalProgressManager::onObjectiveProgressMade(const ObjectiveProgressMadeNote& note)
{
    if (!note.goal || isGoalComplete(note.goal) || isBribeGoal(note.goal)) return;
    nc().post(ShowGoalProgressNote{note.goal});
}

void ZOGoalProgressManager::onDailyObjectivesUpdated(const DailyObjectivesUpdatedNote&)
{
    reevaluateGoals(false);
}

// --- Queries -----------------------------------------------------------------------------------

std::shared_ptr<ZOGoalProgress> ZOGoalProgressManager::progressFor(Goal* goal)
{
    return std::dynamic_pointer_cast<ZOGoalProgress>(getGoalProgress(goal));
}

GoalProgressManager::GoalList ZOGoalProgressManager::questLogGoals()
{
    GoalList goals;
    for (Goal* goal : getActiveGoalsByPriority()) {
        const std::shared_ptr<GoalProgress> record = getGoalProgress(goal);
        if (!record || !record->isViewed() || isGoalAcknowledged(goal) || isBribeGoal(goal)) continue;
        goals.push_back(goal);
    }
    goals.sort(displaysBefore);
    return goals;
}

GoalProgressManager::GoalList ZOGoalProgressManager::getGoalsWithObjectiveMessage(const std::string& text)
{
    GoalList goals = getShownGoals();
    goals.remove_if([&text](Goal* goal) { return !hasObjectiveMessage(*goal, text); });
    return goals;
}

int64_t ZOGoalProgressManager::neededAmount(const std::string& itemId)
{
    int64_t needed = 0;
    for (const auto& [goal, record] : _progress) {
        const auto* game = dynamic_cast<const ZOGoalProgress*>(record.get());
        if (game && record->isViewed()) needed += game->remainingCountForParameter(itemId);
    }
    return needed;
}

bool ZOGoalProgressManager::isObjectiveSatisfied(Goal* goal, GoalProgress& record,
                                                 const Objective& objective) const
{
    if (isBribeGoal(goal))
        if (auto* bribe = dynamic_cast<BribeProgress*>(&record))
            return bribe->isStepSatisfied(objective);
    return record.getObjectiveStatus(objective.getId()) == 2;
}

bool ZOGoalProgressManager::anyRunningObjective(
    const std::function<bool(Goal*, GoalProgress&, const Objective&)>& test)
{
    for (const auto& [goal, record] : _progress) {
        GoalProgress& progress = *record;
        Goal* const running = goal;
        if (anyObjective(*goal, [&](const Objective& objective) { return test(running, progress, objective); }))
            return true;
    }
    return false;
}

bool ZOGoalProgressManager::hasActionObjective(const std::string& actionId, bool onlyOpen)
{
    return anyRunningObjective([&](Goal* goal, GoalProgress& record, const Objective& objective) {
        if (objective.getMessage() != "completeAction") return false;
        const auto& keys = objective.getKeys();
        if (std::find(keys.begin(), keys.end(), actionId) == keys.end()) return false;
        return !onlyOpen || !isObjectiveSatisfied(goal, record, objective);
    });
}

bool ZOGoalProgressManager::hasMaterialObjective(const std::string& itemId, bool onlyOpen)
{
    return anyRunningObjective([&](Goal* goal, GoalProgress& record, const Objective& objective) {
        std::string named;
        if (namedMaterial(objective.getTotalFunction(), named)) {
            if (named != itemId) return false;
        } else {
            if (objective.getMessage() != "giveMaterial") return false;
            const auto& keys = objective.getKeys();
            if (std::find(keys.begin(), keys.end(), itemId) == keys.end()) return false;
        }
        return !onlyOpen || !isObjectiveSatisfied(goal, record, objective);
    });
}

// --- Save document -----------------------------------------------------------------------------

void ZOGoalProgressManager::save(KestrinMessages::GoalProgressManager* msg)
{
    GoalProgressManager::save(msg);
    auto* extension = msg->MutableExtension(KestrinMessages::zo_goal_progress_manager);
    for (const auto& [goal, neighbors] : m_visitedNeighbors) {
        auto* entry = extension->add_visited_neighbor_ids();
        entry->set_key(goal->getId());
        for (const std::string& id : neighbors) entry->add_values(id);
    }
    for (const QueuedEvent& event : m_queue) {
        auto* queued = extension->add_queued_progress();
        queued->set_event_name(event.name);
        queued->set_parameter(event.parameter);
        queued->set_amount(event.amount);
        queued->set_second_amount(event.amount2);
    }
    extension->set_last_completed_goal_id(m_lastCompletedGoalId);
    extension->set_last_completed_event_goal_id(m_lastCompletedEventGoalId);
    extension->set_last_started_goal_id(m_lastStartedGoalId);
    extension->set_last_daily_refresh_time(m_lastDailyRollover);
}

void ZOGoalProgressManager::load(const KestrinMessages::GoalProgressManager& msg)
{
    // The lists and the running records (the factory makes bribe records for bribe goals).
    GoalProgressManager::load(msg);
    GoalManager& goals = GoalManager::getInstance();
    const KestrinMessages::ZOGoalProgressManager& extension = msg.GetExtension(KestrinMessages::zo_goal_progress_manager);
    for (const auto& entry : extension.visited_neighbor_ids())
        if (Goal* goal = goals.findGoal(entry.key()))
            m_visitedNeighbors[goal].insert(entry.values().begin(), entry.values().end());
    for (const auto& queued : extension.queued_progress())
        m_queue.push_back(QueuedEvent{queued.event_name(), queued.parameter(), queued.amount(), queued.second_amount()});
    m_lastCompletedGoalId = extension.last_completed_goal_id();
    m_lastCompletedEventGoalId = extension.last_completed_event_goal_id();
    m_lastStartedGoalId = extension.last_started_goal_id();
    m_lastDailyRollover = extension.last_daily_refresh_time();
}

}  // namespace Vrn
