#pragma once
// One character action's configuration: a record of the table "CharacterAction". First form:
// the id, the keys the sequence coordinator reads to stage the action (kind and place, sequences,
// play-space placement, building entry), the building slots its lead and its supports may take
// and the slots it holds (shadows) while it runs. The rest of the action's configuration comes
// with the character actions.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Predicate.h"
#include "common/Localization/LocalDataManager.h"
#include "math/Vec2.h"

namespace Vrn {

class JsonMap;
class ZOActorInfo;

class CharacterActionInfo {
public:
    // "actionType": where the action plays. Debris clearing runs as kind 3, set on the running
    // action only; the record never holds it.
    enum ActionType : int32_t { Playspace = 0, Building = 1, Hidden = 2, DebrisClearing = 3 };
    // "type".
    enum Kind : int32_t { Regular = 0, Hangout = 1, HideOut = 2 };
    // "playspaceActionSupportMode".
    enum SupportMode : int32_t {
        WanderIndependently = 0,
        MeetAndWanderIndependently = 1,
        MeetAndWanderTogether = 2,
        MeetAndFollowTogether = 3,
    };

    virtual ~CharacterActionInfo() = default;

    // Reads the keys below; names or numbers for the enumerations (unknown names give 0).
    void initFromJson(const JsonMap& record);

    const std::string& actionId() const { return m_actionId; }
    bool useDoors() const { return m_useDoors; }
    // The runners of the action's characters play their animation nodes in step ("isLockstep").
    bool isLockstep() const { return m_isLockstep; }

    // Kind and place
    int32_t actionType() const { return m_actionType; }
    int32_t type() const { return m_type; }
    const std::string& requiredBuilding() const { return m_requiredBuilding; }
    float duration() const { return m_duration; }

    // Sequences
    const std::string& leadAnimSequenceId() const { return m_leadAnimSequenceId; }
    const std::string& supportAnimSequenceId() const { return m_supportAnimSequenceId; }
    const std::string& hiddenBuildingSequenceId() const { return m_hiddenBuildingSequenceId; }
    const std::vector<std::string>& activeBuildingSequences() const { return m_activeBuildingSequences; }
    bool delayCompletionAnimation() const { return m_delayCompletionAnimation; }

    // Play-space placement
    const std::string& startingPlaceable() const { return m_startingPlaceable; }
    const sg::Vec2& animationDirection() const { return m_animationDirection; }
    int32_t supportMode() const { return m_supportMode; }
    const std::vector<sg::Vec2>& supportOffsets() const { return m_supportOffsets; }
    const std::vector<sg::Vec2>& supportDirections() const { return m_supportDirections; }

    // Building entry
    bool useElevator() const { return m_useElevator; }
    bool useExitDoors() const { return m_useExitDoors; }
    bool allowPathfinding() const { return m_allowPathfinding; }
    // Locators walked inside from the entrance, and from "exit" to an upper slot.
    const std::vector<std::string>& perimeterIds() const { return m_perimeterIds; }
    const std::vector<std::string>& upperPerimeterIds() const { return m_upperPerimeterIds; }
    // A character takes only the slot whose group is named after its id.
    bool explicitSlotIdAssignment() const { return m_explicitSlotIdAssignment; }

    // Remaining whole seconds at which the running action tells the tutorial of its progress.
    const std::set<int32_t>& updateProgressTimes() const { return m_updateProgressTimes; }

    // What hints read: the localised "name", "icon", "eventId" (the live event of a hangout
    // action), "requiredLevel", "supportNeeded" (0: no second character), the "actionGroup" ids,
    // and whether the "hidePredicate" holds now (false without one).
    const std::string& getDisplayName() const { return m_name.get(); }
    const std::string& icon() const { return m_icon; }
    const std::string& eventId() const { return m_eventId; }
    int32_t requiredLevel() const { return m_requiredLevel; }
    int32_t supportNeeded() const { return m_supportNeeded; }
    const std::vector<std::string>& actionGroups() const { return m_actionGroups; }
    bool isHidden() const { return m_hidePredicate.evaluate(); }
    // Whether the action takes the character; the requirements come with the character actions,
    // until then every character is taken.
    bool acceptsCharacter(const ZOActorInfo&) const { return true; }

    // Building slots: the slot groups the lead and the supports may take, the groups whose free
    // slots the action blocks.

    std::vector<std::string> m_validLeadSlots;
    std::vector<std::string> m_validSupportSlots;
    std::vector<std::string> m_shadowBuildingSlots;

private:
    std::string m_actionId;
    bool m_useDoors = false;
    int32_t m_actionType = Playspace;
    int32_t m_type = Regular;
    std::string m_requiredBuilding;
    float m_duration = 0.0f;
    std::string m_leadAnimSequenceId;
    std::string m_supportAnimSequenceId;
    std::string m_hiddenBuildingSequenceId;
    std::vector<std::string> m_activeBuildingSequences;
    bool m_delayCompletionAnimation = false;
    std::string m_startingPlaceable;
    sg::Vec2 m_animationDirection{0.0f, 0.0f};
    int32_t m_supportMode = WanderIndependently;
    std::vector<sg::Vec2> m_supportOffsets;
    std::vector<sg::Vec2> m_supportDirections;
    bool m_useElevator = false;
    bool m_useExitDoors = false;
    bool m_allowPathfinding = false;
    std::vector<std::string> m_perimeterIds;
    std::vector<std::string> m_upperPerimeterIds;
    bool m_explicitSlotIdAssignment = false;
    std::set<int32_t> m_updateProgressTimes;
    bool m_isLockstep = false;
    mutable LocalizedText m_name;
    std::string m_icon;
    std::string m_eventId;
    int32_t m_requiredLevel = 0;
    int32_t m_supportNeeded = 0;
    std::vector<std::string> m_actionGroups;
    Predicate m_hidePredicate;
};

}  // namespace Vrn
