#pragma once
// The character actions: section "CharacterAction", keyed by "actionId". Besides the records it
// answers for the actions as a whole: which a hero is offered and in which order, why one cannot
// start now, who should perform one, which the goals and missions need, who runs one. The goal
// and mission indexes are rebuilt lazily after the notes that change them. One per process; the
// configuration load reloads it before the action groups, the boosts and the skins.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CharacterActionInfo.h"
#include "common/Lifetime.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class Building;
class Campus;
class Character;
class CharacterAction;
class Placeable;

// Posted when the player's procedural missions change.
struct ProceduralMissionListChangedNote {};

class CharacterActionManager : public ConfigObjectFactory<CharacterActionInfo, CharacterActionManager> {
public:
    // Why an action cannot start now, in the order getLockedState decides.
    enum LockedState : int32_t {
        Unlocked = 0,
        BuildingNotBuilt = 1,
        BuildingOccupied = 2,
        BuildingNeeded = 3,
        BuildingUpgradeNeeded = 4,
        BuildingInLockedBlock = 5,
        NoLongerValid = 6,
        CharacterLocked = 7,  // set by the action cell only
        CharacterPurchaseNeeded = 8,
        LevelLocked = 9,
        SkinNeeded = 10,
    };
    struct LockedInfo {
        LockedState state = Unlocked;
        // BuildingOccupied: the heroes holding the slots, shortest remaining time first.
        std::vector<Character*> characters;
        // BuildingNotBuilt: the last unfinished candidate.
        Building* building = nullptr;
    };
    static bool isStartableState(LockedState state)
    {
        return state == Unlocked || state == BuildingNotBuilt || state == BuildingOccupied;
    }
    static bool isUnlockedState(LockedState state) { return state == Unlocked; }

    // actionsForCharacter flags.
    enum ListFlags : uint32_t {
        RequireObtainable = 0x02,
        ExcludeHangouts = 0x04,
        ExcludeHidden = 0x08,
        IncludeUnavailable = 0x10,
        RequireBuildable = 0x20,
        ExcludeContextual = 0x40,
    };
    // sortActions flags.
    enum SortFlags : uint32_t {
        ScoreDoable = 0x02,
        ScoreMissions = 0x04,
        ScoreGoals = 0x08,
        AllowUnfinishedBuilding = 0x20,
    };
    // availability answers.
    enum Availability : int32_t { Unavailable = 0, NotYet = 1, Available = 2 };

    using ActionList = std::vector<CharacterActionInfo*>;

    static CharacterActionManager& instance();

    // Reads the section, makes every record, indexes the groups and listens for the goal and
    // mission notes.
    void reload() override;
    // The action's record; fatal for an id the table does not have.
    CharacterActionInfo* get(const std::string& actionId) { return getConfig(actionId); }

    const Lifetime& lifetime() const { return m_lifetime; }
    void markGoalActionsDirty() { m_goalActionsDirty = true; }
    void markMissionActionsDirty() { m_missionActionsDirty = true; }

    // Running actions, owned by the caller; fatal for an unknown id.
    std::unique_ptr<CharacterAction> createAction(const std::string& actionId);
    std::unique_ptr<CharacterAction> createAction(const std::string& actionId, Placeable* building);
    std::unique_ptr<CharacterAction> createAction(const CharacterActionInfo& record, Placeable* building);

    // Goal and mission needs
    bool isGoalAction(const CharacterActionInfo& record);
    bool isMissionAction(const CharacterActionInfo& record);
    void appendGoalAndMissionActions(ActionList& list, const Character& hero);

    // Lists, in ascending id order unless said otherwise
    ActionList actionsForCharacter(Character& hero, uint32_t flags);
    ActionList actionsUnlockedAtLevel(Character& hero, int32_t level);
    ActionList actionsForBuilding(const std::string& buildingId);
    ActionList actionsForBuilding(const Placeable& building);
    ActionList actionsForLead(const Character& hero);
    // Empty for an unknown group; the order carries no meaning.
    ActionList actionsInGroup(const std::string& groupId) const;
    ActionList hangoutActions();
    ActionList hangoutActionsForEvent(const std::string& eventId);
    std::vector<Character*> supportCandidates(const CharacterActionInfo& record, const Character* lead, bool idleOnly,
                                              bool unlockedOnly);

    // Single answers
    LockedInfo getLockedState(Character& hero, const CharacterActionInfo& record);
    Availability availability(Character& hero, const CharacterActionInfo& record);
    bool canDoNow(const CharacterActionInfo& record, const Character* hero, bool allowUnfinished);
    Character* findCharacterForAction(const CharacterActionInfo& record, bool allowLevelUp);
    void sortActions(ActionList& list, uint32_t flags, Character* hero, const std::string& preferredActionId);
    int32_t sortScore(const CharacterActionInfo& record, uint32_t flags, Character* hero);
    Character* findCharacterRunning(const std::string& idOrGroup, bool activeOnly);
    bool isActionReady(const std::string& idOrGroup);
    bool anyActionReady();

    // Whether an action cell's multi-reward view was left open.
    bool isMultiRewardOpen(const std::string& actionId) const;
    void setMultiRewardOpen(const std::string& actionId, bool open) { m_multiRewardOpen[actionId] = open; }
    void clearMultiRewardOpen() { m_multiRewardOpen.clear(); }

private:
    CharacterActionManager() : ConfigObjectFactory("CharacterAction", "actionId") {}

    // Every record, in ascending id order.
    ActionList allActions();
    void refreshGoalActions();
    void refreshMissionActions();

    std::map<std::string, std::set<CharacterActionInfo*>> m_groups;
    std::map<std::string, CharacterActionInfo*> m_goalActions;
    std::map<std::string, CharacterActionInfo*> m_missionActions;
    std::unordered_map<std::string, bool> m_multiRewardOpen;
    bool m_goalActionsDirty = true;
    bool m_missionActionsDirty = true;
    Lifetime m_lifetime;
};

}  // namespace Vrn
