#pragma once
// Stages the character actions of one campus: per character taking part it keeps a record of
// the action's state (on the way, arrived, group ready, playing, ending), decides the next step
// whenever the character stands idle, ends the character's part, restores actions saved in
// progress, and walks actors to points for anyone who asks. The campus holds it by value and
// registers it as the last placeable listener, so buildings that move or go take their
// characters along.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "deco/PlaceableListener.h"
#include "math/Vec2.h"

namespace KestrinMessages {
class CharacterAction;
class Entity;
}

namespace Vrn {

class ActionDownloadRequest;
class Building;
struct BuildingMovementInfo;
class Campus;
class Character;
class CharacterAction;
class CharacterActionInfo;
enum class CharacterActionType : int32_t;
class CharacterSequenceRunner;
class CharActionAnimSequence;
class ZOActor;

class SequenceCoordinator : public PlaceableListener {
public:
    enum ActionState : int32_t { Travelling = 0, Arrived = 1, GroupReady = 2, Playing = 3, Ending = 4, None = 5 };
    using RunnerPtr = std::shared_ptr<CharacterSequenceRunner>;

    // One character's part in an action.
    struct ActiveAction {
        // Builds the character's runner from the lead's or the supports' sequence id (none when
        // the id is empty) and starts its download.
        ActiveAction(Character* character, Placeable* building, std::shared_ptr<CharacterAction> action, bool isLead,
                     bool isLoaded, std::vector<Character*> group, bool oneShotOverride);

        const CharacterActionInfo& info() const;
        CharacterActionType actionType() const;

        Character* character;
        Placeable* building;
        std::shared_ptr<CharacterAction> action;
        bool isLead;
        bool isLoaded;
        RunnerPtr runner;
        int32_t slot = -1;
        std::vector<Character*> group;
        ActionState state = Travelling;
        bool movementIssued = false;
        // The action sequence's files; the character waits idle until they are present.
        std::shared_ptr<ActionDownloadRequest> assets;
    };

    explicit SequenceCoordinator(Campus* campus = nullptr);
    ~SequenceCoordinator() override;
    SequenceCoordinator(const SequenceCoordinator&) = delete;
    SequenceCoordinator& operator=(const SequenceCoordinator&) = delete;

    // Starting actions; the first character leads.
    void startGroupAction(const std::vector<Character*>& characters, Placeable* building,
                          std::shared_ptr<CharacterActionInfo> info);
    void startPlaySpaceGroupAction(const std::vector<Character*>& characters, std::shared_ptr<CharacterActionInfo> info);
    // Clears the debris placeable; the action runs as kind 3, its record stays as read.
    void startDebrisAction(Character& character, Placeable* debris, const std::string& actionId);
    // A saved action restored around a suitable building (the record's kind stays as read).
    void loadInProgressAction(Character& character, const KestrinMessages::CharacterAction& saved);

    // Per-character step (the character is idle and has an action), end and state.
    void updateCharacter(Character& character);
    void endAction(Character& character);
    ActionState getActionState(const Character& character) const;
    // The character's running action (null without one).
    CharacterAction* currentAction(const Character& character) const;
    // The character's running action into its saved actor (whether it leads it too); nothing
    // without one or for debris clearing.
    void saveAction(const Character& character, KestrinMessages::Entity& entity) const;
    void insertActionCompleteSequence(Character& character);
    // The character idles in a wait sequence until its action's files are present.
    void insertWaitForAssetsSequence(Character& character);

    // Moving actors. A move to where the actor stands plays one idle pass and claims nothing.
    void insertMoveSequence(ZOActor& actor, const std::string& walkAnimName, const sg::Vec2& target,
                            const sg::Vec2& facing, bool defer, std::function<void()> onArrival);
    void moveActorToRoad(ZOActor& actor, const sg::Vec2& facing);
    sg::Vec2 roadPointNear(ZOActor& actor);
    std::string walkAnimationFor(const ZOActor& actor) const;
    void resetActorPlacement(ZOActor& actor);
    void moveCharactersToPlaySpaceActionStart(const std::vector<Character*>& characters);
    void moveToPlaySpaceActionStart(Character& character, ActiveAction& record, std::optional<sg::Vec2> target,
                                    std::function<void()> onArrival);
    sg::Vec2 placeablePosition(const Character& character, const std::string& placeableId);
    void moveToPlaceableForAction(Character& character, Placeable* placeable);
    // The point in front of a placeable where a character stands to use it.
    static sg::Vec2 frontPoint(const Placeable& placeable);

    // Entering and leaving buildings: the way up to the building, its doors (passed invisibly),
    // locator paths inside, its elevator, and the way back out along the reversed paths. Moves
    // asked for with defer while an actor is inside wait until it is out.
    void moveToBuildingForAction(Character& character, Building& building, const CharacterActionInfo& info);
    // False when the actor is in no building; else it takes its next step out (abort: at once).
    bool requestLeaveBuilding(ZOActor& actor, bool abort);
    void stepEnteringBuilding(ActiveAction& record, BuildingMovementInfo& movement);
    void stepLeavingBuilding(ZOActor& actor, BuildingMovementInfo& movement);
    // Invisible for 0.4 s, then 0.2 s at whose start a door opens (the entry door on the way out,
    // the exit door on the way in with openExitDoor).
    void addTeleportSequences(ZOActor& actor, Building& building, bool entering, bool openExitDoor);
    // The building's elevator calls: a character may board; the rider has arrived.
    void onElevatorReady(Character& character);
    void onElevatorArrived(Character& character);
    // True when the elevator takes care of the character's way out of an ended action.
    bool releaseElevatorOnEnd(Character& character, BuildingMovementInfo& movement);
    // The way back: each path reversed, from the locator after the one last reached.
    static void reverseBuildingPaths(BuildingMovementInfo& movement);
    void finishBuildingMovement(ZOActor& actor, BuildingMovementInfo& movement);
    void appendBuildingPath(ActiveAction& record, BuildingMovementInfo& movement);
    void walkBuildingPath(BuildingMovementInfo& movement, ZOActor& actor, int behaviorType);
    void insertElevatorRideSequence(Character& character, Building& building);
    // A character saved inside: where it stands and the paths it walks out along.
    void restoreBuildingMovement(BuildingMovementInfo& movement, Character& character, const CharacterActionInfo& info);
    std::vector<std::string> loadedLocatorPath(Building& building, const CharacterActionInfo& info,
                                               const std::string& from, const std::string& to, bool usePathfinding);
    bool isInBuilding(const ZOActor& actor) const { return m_buildingMovements.count(&actor) > 0; }
    const BuildingMovementInfo* buildingMovement(const ZOActor& actor) const;
    // The actor stands inside the building (nothing to walk on its way out).
    void setInBuilding(const ZOActor& actor, Building* building);
    std::size_t deferredCount(const ZOActor& actor) const;

    // Assets and timing: the action's files are fetched while the character idles in a wait
    // sequence; then the sequence's node durations and its ways to the timeout node.
    void downloadActionAssets(ActiveAction& record, std::function<void()> onReady);
    void prepareActionTiming(Character& character);
    // Node durations from their animations, then each node's way to the timeout node; stops at
    // an animation that fails to load.
    static void prepareSequence(const std::shared_ptr<CharActionAnimSequence>& sequence, const ZOActor& actor,
                                const Building* building);

    // Placeable listener.
    void onPlaceableAdded(Placeable* placeable) override {}
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override;
    void onPlaceableRemoved(Placeable* placeable) override;

    // Inspection.
    const ActiveAction* activeRecord(const Character& character) const;
    const std::vector<std::shared_ptr<ActionDownloadRequest>>& downloadRequests() const { return m_downloadRequests; }

private:
    void createActiveActions(const std::vector<Character*>& characters, const std::shared_ptr<CharacterAction>& action,
                             Placeable* building, bool loaded);
    void beginPlaySpaceGroupAction(const std::vector<Character*>& characters, std::shared_ptr<CharacterActionInfo> info,
                                   bool loaded, std::shared_ptr<CharacterAction> action);
    // Seats the characters of a building action in the building's slots, or records the
    // characters of a hidden one as inside; the action runs as the given kind.
    void claimBuildingSlots(const std::vector<Character*>& characters, Building& building,
                            const CharacterActionInfo& info, CharacterActionType actionType);
    void registerActionGroup(const std::vector<Character*>& characters, Placeable* building,
                             const std::shared_ptr<CharacterAction>& action, bool loaded);
    // The campus's first building of the id, or of a later level of its lineage, where the
    // characters have room to run the action as the given kind.
    Building* findBuildingForAction(const CharacterActionInfo& info, const std::vector<Character*>& characters,
                                    CharacterActionType actionType) const;
    bool isGroupReady(ActiveAction& record) const;
    void finishEnding(Character& character, bool completeAfter);
    void pruneDownloadRequests();
    // A travel runner along the route (straight: the fallback line).
    RunnerPtr makeTravelRunner(ZOActor& actor, const std::vector<sg::Vec2>& route, bool straight,
                               const std::string& walkAnimName);
    void setArrival(const RunnerPtr& runner, ZOActor& actor, const sg::Vec2& facing, std::function<void()> onArrival);
    Campus* campusOf(ZOActor& actor) const;
    // The route between two points (the straight line without a campus); true for the fallback.
    bool findRoute(ZOActor& actor, std::vector<sg::Vec2>& route, const sg::Vec2& from, const sg::Vec2& to);
    std::shared_ptr<BuildingMovementInfo> movementOf(const ZOActor& actor) const;

    Campus* m_campus;
    std::map<const ZOActor*, std::shared_ptr<BuildingMovementInfo>> m_buildingMovements;
    std::map<Character*, std::unique_ptr<ActiveAction>> m_activeActions;
    std::map<Character*, std::unique_ptr<ActiveAction>> m_endingActions;
    std::map<const ZOActor*, std::vector<RunnerPtr>> m_deferredSequences;
    std::vector<std::shared_ptr<ActionDownloadRequest>> m_downloadRequests;
};

}  // namespace Vrn
