#include "CharacterActionManager.h"

#include <algorithm>
#include <cmath>

#include "Building.h"
#include "BuildingInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterInfo.h"
#include "CharacterLevel.h"
#include "CharacterSkinFactory.h"
#include "GameLogicParameters.h"
#include "HintSources.h"
#include "LootDrop.h"
#include "LootDropFactory.h"
#include "PlaceableInfoFactory.h"
#include "RewardInfo.h"
#include "ZOGoalProgressManager.h"
#include "ZOPlayer.h"
#include "common/Notif/NC.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

std::vector<std::shared_ptr<Character>> localHeroes()
{
    Campus* campus = HintSources::localCampus();
    return campus ? campus->characters() : std::vector<std::shared_ptr<Character>>{};
}

bool meetsLevel(const Character& hero, int32_t required)
{
    const CharacterLevel* level = hero.levelInfo();
    return level && level->level() >= required;
}

// The hero's running or queued action.
CharacterAction* actionOf(const Character& hero)
{
    return const_cast<Character&>(hero).currentAction();
}

// The buildings of the required id or of one of its later upgrades, unfinished ones with
// includeUnfinished.
std::vector<Building*> candidateBuildings(const Campus& campus, const std::string& requiredId, bool includeUnfinished)
{
    const PlaceableInfoFactory::Lineage& lineage = PlaceableInfoFactory::instance().upgradeLineage(requiredId);
    auto from = std::find(lineage.begin(), lineage.end(), requiredId);
    if (from == lineage.end()) return campus.buildingsWithId(requiredId, includeUnfinished);
    std::vector<Building*> out;
    for (; from != lineage.end(); ++from) {
        const std::vector<Building*> some = campus.buildingsWithId(*from, includeUnfinished);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

// A building of the action's line on the campus with room for it (or, with allowUnfinished, one
// under construction or being upgraded).
bool campusHasRoomFor(const Campus& campus, const CharacterActionInfo& record, bool allowUnfinished)
{
    for (Building* building : candidateBuildings(campus, record.requiredBuilding(), true)) {
        if (building->canCharacterEnter(record, {})) return true;
        if (allowUnfinished && building->isUnderConstruction()) return true;
    }
    return false;
}

// The loot items that the action's eligible drops can give.
std::vector<std::string> eligibleLootIds(const CharacterActionInfo& record)
{
    std::vector<std::string> ids;
    LootDropFactory& drops = LootDropFactory::instance();
    for (const std::string& dropId : record.dropIds()) {
        const LootDrop* drop = drops.getConfig(dropId);
        if (!drop->isEligible() || drop->rewardId().empty()) continue;
        for (const auto& [lootId, count] : drop->getReward()->loot) ids.push_back(lootId);
    }
    return ids;
}

ZOGoalProgressManager* goalProgress()
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player ? dynamic_cast<ZOGoalProgressManager*>(player->getGoalProgressManager()) : nullptr;
}

// The heroes holding the slots the action needs in the building, shortest remaining time first;
// equal times count once.
std::vector<Character*> occupantsFor(const Building& building, const CharacterActionInfo& record, Campus& campus)
{
    const BuildingInfo* info = building.getBuildingInfo();
    if (!info) return {};
    auto needed = [&](const std::string& group) {
        for (const auto* list : {&record.m_shadowBuildingSlots, &record.m_validLeadSlots, &record.m_validSupportSlots})
            if (std::find(list->begin(), list->end(), group) != list->end()) return true;
        return false;
    };
    std::vector<std::pair<double, Character*>> held;
    for (const std::shared_ptr<Character>& hero : campus.characters()) {
        if (!building.isOccupant(*hero)) continue;
        const int32_t index = building.slotOccupancyOf(*hero).m_slotIndex;
        if (index < 0 || static_cast<std::size_t>(index) >= info->m_actionSlots.size()) continue;
        if (!needed(info->m_actionSlots[static_cast<std::size_t>(index)].m_name)) continue;
        const CharacterAction* action = actionOf(*hero);
        const double remaining = action ? action->remainingTime() : 0.0;
        if (std::none_of(held.begin(), held.end(), [&](const auto& entry) { return entry.first == remaining; }))
            held.emplace_back(remaining, hero.get());
    }
    std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Character*> out;
    for (const auto& entry : held) out.push_back(entry.second);
    return out;
}

}  // namespace

CharacterActionManager& CharacterActionManager::instance()
{
    static CharacterActionManager manager;
    return manager;
}

// --- Loading --------------------------------------------------------------------------------

void CharacterActionManager::reload()
{
    readSection(true);
    m_groups.clear();
    m_goalActions.clear();
    m_missionActions.clear();
    for (const std::string& id : m_ids) getConfig(id);
    m_configs = JsonMap();
    m_released = true;
    markGoalActionsDirty();
    markMissionActionsDirty();
    for (CharacterActionInfo* record : allActions())
        for (const std::string& group : record->actionGroups()) m_groups[group].insert(record);

    centre().unsubscribe(this);
    centre().subscribe<GoalStartedNote>(LifetimeCallback<void()>(&CharacterActionManager::markGoalActionsDirty, *this));
    centre().subscribe<ObjectiveCompleteNote>(
        LifetimeCallback<void()>(&CharacterActionManager::markGoalActionsDirty, *this));
    centre().subscribe<GoalFailedNote>(LifetimeCallback<void()>(&CharacterActionManager::markGoalActionsDirty, *this));
    centre().subscribe<ProceduralMissionListChangedNote>(
        LifetimeCallback<void()>(&CharacterActionManager::markMissionActionsDirty, *this));
}

CharacterActionManager::ActionList CharacterActionManager::allActions()
{
    ActionList out;
    for (const auto& [id, record] : m_cache) out.push_back(record.get());
    return out;
}

std::unique_ptr<CharacterAction> CharacterActionManager::createAction(const std::string& actionId)
{
    return createAction(actionId, nullptr);
}

std::unique_ptr<CharacterAction> CharacterActionManager::createAction(const std::string& actionId, Placeable* building)
{
    return std::make_unique<CharacterAction>(getShared(actionId), building);
}

std::unique_ptr<CharacterAction> CharacterActionManager::createAction(const CharacterActionInfo& record,
                                                                      Placeable* building)
{
    return createAction(record.actionId(), building);
}

// --- Goal and mission needs -----------------------------------------------------------------

void CharacterActionManager::refreshGoalActions()
{
    if (!m_goalActionsDirty) return;
    m_goalActions.clear();
    if (ZOGoalProgressManager* goals = goalProgress()) {
        for (CharacterActionInfo* record : allActions()) {
            if (record->type() != CharacterActionInfo::Standard) continue;
            bool needed = goals->hasActionObjective(record->actionId(), true);
            for (const std::string& group : record->actionGroups())
                needed = needed || goals->hasActionObjective(group, true);
            for (const std::string& lootId : eligibleLootIds(*record))
                needed = needed || goals->hasMaterialObjective(lootId, true);
            if (needed) m_goalActions[record->actionId()] = record;
        }
    }
    m_goalActionsDirty = false;
}

void CharacterActionManager::refreshMissionActions()
{
    if (!m_missionActionsDirty) return;
    // The player has no procedural missions yet: no action is needed by one.
    m_missionActions.clear();
    m_missionActionsDirty = false;
}

bool CharacterActionManager::isGoalAction(const CharacterActionInfo& record)
{
    refreshGoalActions();
    return m_goalActions.count(record.actionId()) > 0;
}

bool CharacterActionManager::isMissionAction(const CharacterActionInfo& record)
{
    refreshMissionActions();
    return m_missionActions.count(record.actionId()) > 0;
}

void CharacterActionManager::appendGoalAndMissionActions(ActionList& list, const Character& hero)
{
    refreshGoalActions();
    refreshMissionActions();
    for (const auto* index : {&m_goalActions, &m_missionActions}) {
        for (const auto& [id, record] : *index) {
            const bool leads = std::any_of(record->m_validLeads.begin(), record->m_validLeads.end(),
                                           [&](const auto& lead) { return lead.matches(hero); });
            if (!leads || std::find(list.begin(), list.end(), record) != list.end() || record->isHidden()) continue;
            list.push_back(record);
        }
    }
}

// --- Lists ----------------------------------------------------------------------------------

CharacterActionManager::ActionList CharacterActionManager::actionsForCharacter(Character& hero, uint32_t flags)
{
    ActionList out;
    ActionList unavailable;
    int32_t shownLocked = 0;
    for (CharacterActionInfo* record : allActions()) {
        if (!record->matchesLead(hero)) continue;
        if ((flags & ExcludeContextual) && record->contextual()) continue;
        if ((flags & ExcludeHidden) && record->isHidden()) continue;
        if ((flags & ExcludeHangouts) && record->type() == CharacterActionInfo::Hangout) continue;
        if ((flags & RequireObtainable) && availability(hero, *record) == Unavailable) {
            if (flags & IncludeUnavailable) unavailable.push_back(record);
            continue;
        }
        const LockedState state =
            flags & (RequireBuildable | IncludeUnavailable) ? getLockedState(hero, *record).state : Unlocked;
        if ((flags & RequireBuildable) && state >= BuildingUpgradeNeeded) continue;
        if (flags & IncludeUnavailable) {
            if (state == BuildingNeeded || state == BuildingUpgradeNeeded || state == BuildingInLockedBlock ||
                state == LevelLocked)
                ++shownLocked;
        }
        out.push_back(record);
    }
    if (flags & IncludeUnavailable) {
        const int32_t minimum = GameLogicParameters::instance().minimumLockedActionsShown;
        for (int32_t i = 0; i < minimum - shownLocked && static_cast<std::size_t>(i) < unavailable.size(); ++i)
            out.push_back(unavailable[static_cast<std::size_t>(i)]);
    }
    return out;
}

CharacterActionManager::ActionList CharacterActionManager::actionsUnlockedAtLevel(Character& hero, int32_t level)
{
    ActionList out = actionsForCharacter(hero, RequireObtainable | ExcludeHangouts);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const CharacterActionInfo* record) { return record->requiredLevel() != level; }),
              out.end());
    return out;
}

CharacterActionManager::ActionList CharacterActionManager::actionsForBuilding(const std::string& buildingId)
{
    ActionList out;
    for (CharacterActionInfo* record : allActions())
        if (record->requiredBuilding() == buildingId) out.push_back(record);
    return out;
}

CharacterActionManager::ActionList CharacterActionManager::actionsForBuilding(const Placeable& building)
{
    return actionsForBuilding(building.getId());
}

CharacterActionManager::ActionList CharacterActionManager::actionsForLead(const Character& hero)
{
    ActionList out;
    for (CharacterActionInfo* record : allActions())
        if (record->canLeadNow(hero)) out.push_back(record);
    return out;
}

CharacterActionManager::ActionList CharacterActionManager::actionsInGroup(const std::string& groupId) const
{
    const auto found = m_groups.find(groupId);
    if (found == m_groups.end()) return {};
    ActionList out(found->second.begin(), found->second.end());
    std::sort(out.begin(), out.end(), [](const CharacterActionInfo* a, const CharacterActionInfo* b) {
        return a->actionId() < b->actionId();
    });
    return out;
}

CharacterActionManager::ActionList CharacterActionManager::hangoutActions()
{
    ActionList out;
    for (CharacterActionInfo* record : allActions())
        if (record->type() == CharacterActionInfo::Hangout && record->enabled() && !record->isHidden())
            out.push_back(record);
    return out;
}

CharacterActionManager::ActionList CharacterActionManager::hangoutActionsForEvent(const std::string& eventId)
{
    ActionList out = hangoutActions();
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const CharacterActionInfo* record) { return record->eventId() != eventId; }),
              out.end());
    return out;
}

std::vector<Character*> CharacterActionManager::supportCandidates(const CharacterActionInfo& record,
                                                                  const Character* lead, bool idleOnly,
                                                                  bool unlockedOnly)
{
    std::vector<Character*> out;
    if (record.type() == CharacterActionInfo::Hangout) return out;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player) return out;
    for (const std::shared_ptr<Campus>& campus : player->campuses()) {
        for (const std::shared_ptr<Character>& hero : campus->characters()) {
            if (hero.get() == lead) continue;
            if (idleOnly && actionOf(*hero)) continue;
            if (unlockedOnly && !hero->isUnlocked()) continue;
            if (record.canSupport(*hero)) out.push_back(hero.get());
        }
    }
    return out;
}

// --- Single answers -------------------------------------------------------------------------

CharacterActionManager::LockedInfo CharacterActionManager::getLockedState(Character& hero,
                                                                           const CharacterActionInfo& record)
{
    LockedInfo info;
    if (!hero.isUnlocked()) {
        info.state = CharacterPurchaseNeeded;
        return info;
    }
    if (!meetsLevel(hero, record.requiredLevel())) {
        info.state = LevelLocked;
        return info;
    }
    const std::string skinId = hero.skinUnlockingAction(record.actionId());
    if (!skinId.empty() && !hero.ownedSkins().contains(skinId)) {
        info.state = SkinNeeded;
        return info;
    }
    if (!record.requiresBuilding()) return info;

    Campus* campus = hero.getCampus();
    if (!campus) {
        info.state = BuildingNeeded;
        return info;
    }
    const std::vector<Building*> candidates = candidateBuildings(*campus, record.requiredBuilding(), true);
    if (candidates.empty()) {
        info.state = campus->buildingsInUpgradeLineage(record.requiredBuilding(), false).empty() ? BuildingNeeded
                                                                                                : BuildingUpgradeNeeded;
        return info;
    }
    bool anyOpen = false;
    bool anyBuilt = false;
    bool allBuildings = true;
    bool anyRoom = false;
    Building* unfinished = nullptr;
    for (Building* building : candidates) {
        const bool open = building->isInUnlockedDistrict();
        const bool built = building->state() == Building::Built;
        anyOpen = anyOpen || open;
        anyBuilt = anyBuilt || built;
        if (!built) unfinished = building;
        allBuildings = allBuildings && building->isBuilding();
        anyRoom = anyRoom || (built && open && building->canCharacterEnter(record, {}));
    }
    if (!anyOpen) {
        info.state = BuildingInLockedBlock;
    } else if (!anyBuilt) {
        info.state = BuildingNotBuilt;
        info.building = unfinished;
    } else if (!allBuildings) {
        info.state = NoLongerValid;
    } else if (!anyRoom) {
        info.state = BuildingOccupied;
        const std::vector<Building*> finished = candidateBuildings(*campus, record.requiredBuilding(), false);
        if (!finished.empty()) info.characters = occupantsFor(*finished.front(), record, *campus);
    }
    return info;
}

CharacterActionManager::Availability CharacterActionManager::availability(Character& hero,
                                                                          const CharacterActionInfo& record)
{
    if (!hero.isUnlocked() || !meetsLevel(hero, record.requiredLevel())) return NotYet;
    Campus* campus = hero.getCampus();
    if (!record.requiresBuilding() || (campus && campusHasRoomFor(*campus, record, false))) return Available;
    PlaceableInfoFactory& placeables = PlaceableInfoFactory::instance();
    const auto* building = placeables.hasConfig(record.requiredBuilding())
                               ? dynamic_cast<const BuildingInfo*>(placeables.getConfig(record.requiredBuilding()))
                               : nullptr;
    if (!BuildingInfo::isUnlocked(building)) return Unavailable;
    const HintSources::ShopOffer offer = HintSources::buildingOffer(record.requiredBuilding());
    return offer.found() && !offer.locked ? NotYet : Unavailable;
}

bool CharacterActionManager::canDoNow(const CharacterActionInfo& record, const Character* hero, bool allowUnfinished)
{
    if (!hero || !meetsLevel(*hero, record.requiredLevel())) return false;
    if (!record.requiresBuilding()) return true;
    Campus* campus = HintSources::localCampus();
    return campus && campusHasRoomFor(*campus, record, allowUnfinished);
}

Character* CharacterActionManager::findCharacterForAction(const CharacterActionInfo& record, bool allowLevelUp)
{
    for (const std::shared_ptr<Character>& hero : localHeroes()) {
        if (!record.matchesLead(*hero)) continue;
        if (!allowLevelUp) return hero.get();
        const CharacterLevel* level = hero->levelInfo();
        if (!level) continue;
        if (level->level() >= record.requiredLevel()) return hero.get();
        const CharacterInfo* info = hero->characterInfo();
        if (!info || record.requiredLevel() > CharacterLevel::numLevels(info->levelSetId())) continue;
        const CharacterLevel* target = CharacterLevel::levelInSet(info->levelSetId(), record.requiredLevel());
        const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
        const int32_t orvanta = player ? static_cast<int32_t>(std::floor(player->getLevel())) : 0;
        if (orvanta >= target->orvantaLevelRequired() && level->passesUpgradeLockPredicate()) return hero.get();
    }
    return nullptr;
}

int32_t CharacterActionManager::sortScore(const CharacterActionInfo& record, uint32_t flags, Character* hero)
{
    int32_t score = 0;
    if ((flags & ScoreDoable) && canDoNow(record, hero, (flags & AllowUnfinishedBuilding) != 0)) score |= 1;
    // Bit 2 (an objective of the current procedural mission) waits for the missions.
    if ((flags & ScoreMissions) && isMissionAction(record)) score |= 4;
    if ((flags & ScoreGoals) && isGoalAction(record)) score |= 8;
    return score;
}

void CharacterActionManager::sortActions(ActionList& list, uint32_t flags, Character* hero,
                                         const std::string& preferredActionId)
{
    // The scores are taken once per action: the ordering compares them.
    std::map<const CharacterActionInfo*, int32_t> scores;
    for (const CharacterActionInfo* record : list)
        scores[record] = sortScore(*record, flags, hero ? hero : findCharacterForAction(*record, true));
    std::sort(list.begin(), list.end(), [&](const CharacterActionInfo* a, const CharacterActionInfo* b) {
        const int32_t sa = scores[a];
        const int32_t sb = scores[b];
        if ((sa & 2) != (sb & 2)) return (sa & 2) != 0;
        const bool pa = a->actionId() == preferredActionId;
        const bool pb = b->actionId() == preferredActionId;
        if (pa != pb) return pa;
        const bool da = (sa & 1) != 0;
        const bool db = (sb & 1) != 0;
        const bool needed = (sa & 12) != 0 && (sb & 12) != 0;
        if (needed && da != db) return da;
        if (!needed && sa != sb) return sa > sb;
        if (da && db) return a->getEffectiveDuration() < b->getEffectiveDuration();
        if (!da && !db) return a->order() < b->order();
        return false;
    });
}

Character* CharacterActionManager::findCharacterRunning(const std::string& idOrGroup, bool activeOnly)
{
    // Every action a hero holds runs at once: there is no queue to leave out with activeOnly.
    (void)activeOnly;
    Character* best = nullptr;
    double bestTime = 0.0;
    for (const std::shared_ptr<Character>& hero : localHeroes()) {
        const CharacterAction* action = actionOf(*hero);
        if (!action || !action->info().matchesIdOrGroup(idOrGroup)) continue;
        if (!best || action->remainingTime() < bestTime) {
            best = hero.get();
            bestTime = action->remainingTime();
        }
    }
    return best;
}

bool CharacterActionManager::isActionReady(const std::string& idOrGroup)
{
    Character* hero = findCharacterRunning(idOrGroup, false);
    return hero && actionOf(*hero) && actionOf(*hero)->isTimeUp();
}

bool CharacterActionManager::anyActionReady()
{
    for (const std::shared_ptr<Character>& hero : localHeroes())
        if (const CharacterAction* action = actionOf(*hero); action && action->isTimeUp()) return true;
    return false;
}

bool CharacterActionManager::isMultiRewardOpen(const std::string& actionId) const
{
    const auto found = m_multiRewardOpen.find(actionId);
    return found != m_multiRewardOpen.end() && found->second;
}

}  // namespace Vrn
