#pragma once
// A campus building: a placeable built over time from its level's record, upgraded level by level
// along its upgrade lineage (behind progression gates), finished at once for premium currency,
// and saved with its build state. It owns its construction countdown, the names of the sequences
// and animations it runs, its facade and the characters it houses; it never touches its sprite,
// it posts building notes instead. Rent, craft, research and the other building kinds derive
// from it. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TimedActivity.h"
#include "ZOPlaceable.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "model/WalletPrice.h"

namespace Vrn {

class Actor;
class Animator;
class BuildingActionSlot;
class BuildingInfo;
class Character;
class CharacterActionInfo;
class Goal;
class Locator;
class GoalProgress;
class Price;
class ProgressionGateInfo;
struct BuildingSequenceInfo;
struct Facade;
struct TooltipDetails;
struct ZOOrvantaLevelChanged;

class Building : public ZOPlaceable {
public:
    // Build states (m_state).
    enum State : int32_t { UnderConstruction = 0, ReadyToFinish = 1, Built = 2, Upgrading = 3 };

    // The sequence that plays while the building is under construction or upgrade.
    static const std::string kConstructionSequence;

    // Where a character inside the building is: an index into the level's action slots, or -1
    // (entered by the door) or -2 (by the elevator); the building animation it plays there.
    struct SlotOccupancy {
        int32_t m_slotIndex = 0;
        std::string m_animation;
    };

    Building();
    ~Building() override;

    // Configuration and copies
    // The placeable's reading, then the level's record.
    void initFromJson(const JsonMap& json) override;
    // The placeable's shared clone, wearing this building's facade.
    std::shared_ptr<Placeable> cloneShared() const override;

    // Save document: the placeable's fields, then the building extension (300).
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;

    // Time: the placeable's step, then the countdown while under construction or upgrade.
    void passTime(double seconds) override;

    // A tap: the placeable's selection, then, built and empty, the building's screen.
    void onSelected(bool selected) override;

    // State
    int placementKind() const override { return m_state; }
    int32_t state() const { return m_state; }
    bool isUnderConstruction() const { return m_state == UnderConstruction || m_state == Upgrading; }
    bool isBuilt() const { return m_state == Built; }
    bool isUpgrading() const { return m_isUpgrading; }
    const TimedActivity& timer() const { return m_timer; }
    float remainingTime() const { return static_cast<float>(m_timer.getRemaining()); }
    BuildingInfo* getBuildingInfo() const { return m_buildingInfo; }
    const std::shared_ptr<Facade>& facade() const { return m_facade; }
    // Facades of the level: any at all, wear this one, wear the next (wrapping).
    bool hasFacades() const;
    void setFacade(const std::shared_ptr<Facade>& facade);
    void switchToNextFacade();
    // Storing: allowed by the configuration, built and empty; else the reason as a HUD dialogue.
    bool canCollect() const override;
    void explainStoreLock() const;

    // Taps: the tutorial gate, the tap sound and tap sequence, then the selection.
    void select() override;
    void playIdleSequencesIfBuilt();
    // The first featured modal whose predicate holds (false), else the configured action (true).
    bool runReadyActions();
    void playReadySound();
    // Tooltips: the scripted view when one applies, else the status by build state.
    void refreshStatusTooltip(TooltipDetails& details, bool flag) override;
    void tooltipInfo(TooltipDetails& details, bool flag) override;
    bool scriptedTooltip(TooltipDetails& details) const;
    float cameraZoomLevel() const;
    // The characters inside: those in action slots, then those that came by the door or elevator.
    std::vector<Character*> occupyingCharacters() const;
    // Selects the campus' character of that id instead of the building.
    void selectCharacter(Character& character);

    // Note wiring (BuildingNotes.cpp), made once by the campus right after creating the building.
    static const std::string kEnterLocator;
    static const std::string kExitLocator;
    static const std::string kElevatorLocator;
    static const std::string kElevatorQueueLocator;
    void registerNotes() override;
    virtual void onOrvantaLevelChanged(const ZOOrvantaLevelChanged& note);
    void onScriptedTooltipMessage(const std::string& name);
    // Plays the idle sequences whose predicates pass and releases the running ones that fail.
    void refreshIdleSequences(const std::string& name);
    // Whether the sprite may fade near the camera: the level's "shouldFadeNearCamera".
    virtual bool canFadeNearCamera() const;
    int32_t constructionTime() const;
    const Price* price() const;
    virtual bool isBuilding() const { return true; }
    Building* asBuilding() { return this; }

    // Locators: a named locator of the level as a campus point (x, height, y), its offset added
    // to the building's position with the axes exchanged for a quarter-turned building; fatal
    // for a name the level does not have.
    sg::Vec3 locatorPosition(const std::string& name) const;

    // Levels and gates
    bool hasNextLevel() const;
    // The shared prototype of the next level; null for the last level.
    virtual ZOPlaceable* upgradeInfo() const;
    bool isUnlockedByPredicate() const;
    bool isUnlocked() const;
    bool isNextLevelUnlocked() const;
    // The next level exists and has a progression gate.
    bool isProgressionGated() const;
    bool hasProgressionGate() const;
    // The next level's gate goal; fatal when there is none.
    Goal* getUpgradeGoal() const;
    // The next level's gate; fatal when the building is not progression gated.
    ProgressionGateInfo* getProgressionGateInfo() const;
    std::shared_ptr<GoalProgress> upgradeGoalProgress() const;
    bool canUpgradeNow() const;
    // "decos" for a "Decoration", else "buildings".
    std::string trackingCategory() const;

    // Worth along the lineage
    int64_t nextLevelPriceAmount(const std::string& id) const;
    int64_t lineageRewardCount(const std::string& id) const;
    int64_t lineageRequiredAmountOf(const std::string& id) const override { return lineageRewardCount(id); }
    int64_t lineageCurrencyTotal() const override;
    virtual int64_t saleValue() const;
    // How much of the loot the building still needs: its next level's price while the gate allows.
    virtual int64_t rewardForAction(const std::string& lootId) const;

    // Lifecycle
    virtual void startConstruction();
    virtual void finishBuilding();
    virtual void startUpgrade();
    virtual void refreshIdleSequencesAndGoal();

    // Fast finish: the price of the remaining time; the confirmation offer (only while the
    // countdown runs); the purchase; and its completion.
    WalletPrice getFastFinishPrice() override;
    virtual void requestFastFinish();
    virtual void offerFastFinish(const std::function<void()>& confirm, const std::function<void()>& cancel);
    virtual void fastFinish();
    void onFastFinishPurchased(bool success, const std::string& eventName, double remainingSeconds);

    // Sequences (kept by name with their users; no runner plays them yet) and action shaders.
    // With endAnimation the sequence shows its end animation while no node plays.
    void playSequence(const std::string& name, bool endAnimation);
    void advanceSequence(const std::string& name, const std::string& followUp);
    // One user fewer; the sequence stops with its last user.
    void releaseSequence(const std::string& name, bool immediate);
    void playIdleSequences();
    bool isSequenceRunning(const std::string& name) const { return m_runningSequences.count(name) > 0; }
    // The running sequence of that name, or null.
    const BuildingSequenceInfo* runningSequence(const std::string& name) const;
    // Shared uses of sequences by several actions: played on the first use, released on the last.
    void acquireSequences(const std::vector<std::string>& names);
    void releaseSequences(const std::vector<std::string>& names);

    // What the characters' sequences drive (BuildingActionAnimations.cpp)
    // A building-wide animation: kept among the playing ones and posted. Started for an actor
    // (its sequence's ending), it stops with that actor's id.
    void playBuildingAnimation(const std::string& name, const std::string& actorId = std::string());
    // Stops the animation or animator of that name (a character's slot animator is named after
    // it), and the building-wide animations started for the actor of that id; value 1 resets.
    void stopBuildingAnimation(const std::string& name, int value);
    // The animation of the character's action slot, posted (animator named after the character)
    // on the slot's joint when it changes.
    void playSlotAnimation(Character* character, const std::string& name);
    void stopSlotAnimation(Character* character);
    // Starts the building sequence, or takes one more use of it when it already runs.
    void acquireSequence(const std::string& sequenceId, bool onLoadEdge, const std::string& detail);

    // Occupancy, action slots and locators (BuildingOccupancy.cpp). An assignment is a slot
    // index and its group's name.
    struct SlotAssignment {
        int32_t slotIndex = 0;
        std::string group;
        bool operator==(const SlotAssignment&) const = default;
    };
    using SlotAssignments = std::vector<SlotAssignment>;
    // The characters of an action slot, then those inside by the door or the elevator.
    std::size_t occupantCount() const { return m_slotOccupants.size() + m_doorOccupants.size(); }
    std::size_t busySlotCount() const { return m_slotOccupants.size(); }
    std::size_t doorOccupantCount() const { return m_doorOccupants.size(); }
    // The character's place inside; fatal for a character not inside.
    const SlotOccupancy& slotOccupancyOf(const Character& character) const;
    SlotOccupancy& slotOccupancyOf(const Character& character);
    // The slot group of the character's slot; an empty group by the door or the elevator.
    BuildingActionSlot slotGroupOf(const Character& character) const;
    void addActorInside(Actor* actor) { m_actorsInside.insert(actor); }
    void removeActorInside(Actor* actor) { m_actorsInside.erase(actor); }
    // Actors on their way in or out.
    void addIncomingActor(Actor* actor) { m_incomingActors.insert(actor); }
    void removeIncomingActor(Actor* actor) { m_incomingActors.erase(actor); }
    bool isIncomingActor(Actor* actor) const { return m_incomingActors.count(actor) > 0; }
    // 3 not built, 1 occupied, 0 empty.
    int32_t occupancyState() const;
    // The free slots the characters (lead first) would take and the slots the action would
    // shadow; both empty when the action cannot run here.
    std::pair<SlotAssignments, SlotAssignments> findSlotsForAction(const CharacterActionInfo& action,
                                                                   const std::vector<Character*>& characters) const;
    // Whether the characters could start the action here now: a built building in an open
    // district, and a hidden action or free slots for the lead and every support.
    bool canCharacterEnter(const CharacterActionInfo& action, const std::vector<Character*>& characters) const;
    // Seats character i in assignment i (by name with explicit ids); fatal when the counts differ.
    void assignCharactersToSlots(const SlotAssignments& slots, const std::vector<Character*>& characters,
                                 const CharacterActionInfo& action);
    void recordShadowedSlots(const SlotAssignments& slots, Character& character);
    std::size_t eraseShadowedSlots(Character& character);
    // Characters inside without a slot: entered by the door (-1) or by the elevator (-2).
    void addDoorOccupants(const std::vector<Character*>& characters, bool viaElevator);
    // The character leaves its slot or its place inside, and the slots it shadowed.
    void removeCharacter(Character& character);
    bool isOccupant(const Character& character) const
    {
        return m_slotOccupants.count(const_cast<Character*>(&character)) ||
               m_doorOccupants.count(const_cast<Character*>(&character));
    }
    std::size_t shadowedSlotCount() const { return m_shadowedSlots.size(); }
    // Whose slots stand in the action's way, soonest done first (one per remaining time).
    std::vector<Character*> charactersToClearForAction(const CharacterActionInfo& action) const;

    // Where a character works: its slot's locator for its id, or "enter" (door) / "elevator".
    // A null character or one without action is reported and sent to the door.
    std::string actionLocatorName(const Character* character) const;
    sg::Vec3 actionPosition(const Character* character) const;
    sg::Vec2 actionDirection(const Character* character) const;
    bool hasEnterLocator() const;
    bool hasElevator() const;
    // The entrance and the elevator; a missing one is reported and answered with a placeholder.
    sg::Vec3 enterPosition() const;
    sg::Vec2 enterDirection() const;
    sg::Vec3 elevatorPosition() const;
    // A slot group's own locator; (0, 0, 0) and (0, 0) for a group the level does not have.
    sg::Vec3 slotGroupPosition(const std::string& group) const;
    sg::Vec2 slotGroupDirection(const std::string& group) const;
    // A locator's facing, turned with the building; fatal for a name the level does not have.
    sg::Vec2 locatorDirection(const std::string& name) const;
    sg::Vec2 rotateDirection(const sg::Vec2& direction) const;
    // Phase 0 before the first occupant arrives, 1 after the last one left.
    void updateActionShaders(int phase);
    // Characters inside without an action slot.
    std::size_t visitorCount() const { return m_doorOccupants.size(); }

    // The actors taking part in a sequence at the building (their sprites fade with the
    // building's).
    const std::set<Actor*>& sequenceActors() const { return m_sequenceActors; }
    void addSequenceActor(Actor* actor) { m_sequenceActors.insert(actor); }
    void removeSequenceActor(Actor* actor) { m_sequenceActors.erase(actor); }

protected:
    // The ids of the lineage from its first level up to and including id.
    std::vector<std::string> lineageUpTo(const std::string& id) const;
    BuildingInfo* nextLevelRecord() const;
    std::size_t actionSlotCount() const;
    // A locator of the level placed on the campus: (x, height, y).
    sg::Vec3 placeLocator(const Locator& locator) const;
    void stopRunningSequences();

    int32_t m_entryDoorState = 3;
    int32_t m_exitDoorState = 3;
    int32_t m_elevatorState = 0;
    BuildingInfo* m_buildingInfo = nullptr;
    int32_t m_state = Built;
    TimedActivity m_timer;
    bool m_isUpgrading = false;
    std::map<Character*, SlotOccupancy> m_slotOccupants;
    std::map<Character*, SlotOccupancy> m_doorOccupants;
    std::multimap<Character*, int32_t> m_shadowedSlots;
    std::map<std::string, int64_t> m_sequenceUseCounts;
    std::set<std::string> m_playingAnimations;
    std::map<std::string, std::set<std::string>> m_actorAnimations;
    std::map<std::string, std::shared_ptr<BuildingSequenceInfo>> m_runningSequences;
    std::shared_ptr<Facade> m_facade;
    std::set<Actor*> m_sequenceActors;
    std::set<Actor*> m_actorsInside;
    std::set<Actor*> m_incomingActors;

    // --- Sequences, doors, elevator and facades (BuildingSequences.cpp) ---
public:
    // Starts the building sequence unless it runs; G asks for the runner's second start flag.
    void startSequence(const std::string& name, bool endAnimation, const std::string& followUp, bool second);
    void releaseSequenceIfRunning(const std::string& name, bool immediate);
    // Stops the runner, tells the sprite and drops the sequence whatever its users.
    void stopSequenceNow(const std::string& name, bool immediate);
    void stepSequence(BuildingSequenceInfo& sequence, const std::string& followUp);
    // The repeat count from the runner's current node.
    void updateSequenceNode(BuildingSequenceInfo& sequence);
    // The runner's completion.
    void onSequenceFinished(const std::string& name, const std::string& followUp);
    void releaseIdleSequences();
    // The lists in effect: the worn facade's when it has them.
    const std::vector<std::string>& idleSequencesInEffect() const;
    const std::vector<std::string>& nonPersistentSequencesInEffect() const;
    const std::string& tapSequenceInEffect() const;
    // Posts the play notes of every slot animation, named animation and shown sequence.
    void replayAnimations();
    void refreshForHiddenAction(Character* character);

    // What the sprite's animators ask, by animator name.
    std::string getProperty(const std::string& key) const;
    int getMaxCount(const std::string& key) const;
    // An animation of this building has ended.
    void handleAction(const std::string& name);
    const std::string& getAnimationState(Animator* animator) override;
    void onAnimationFinished(Animator* animator) override;
    int getAnimationLoopCount(Animator* animator) override;

    // Doors, kept open while anyone uses them or a door occupant remains.
    void openEntryDoor(Actor* actor);
    void closeEntryDoor(Actor* actor);
    void openExitDoor(Actor* actor);
    void closeExitDoor(Actor* actor);
    int32_t entryDoorState() const { return m_entryDoorState; }
    int32_t exitDoorState() const { return m_exitDoorState; }

    // Elevator: states 0 none, 1 up, 2 lowering, 3 down, 4 raising.
    int32_t elevatorState() const { return m_elevatorState; }
    bool isElevatorFree() const { return m_elevatorRider == nullptr; }
    Character* elevatorRider() const { return m_elevatorRider; }
    void setElevatorRider(Character* character);
    void clearElevatorRider() { m_elevatorRider = nullptr; }
    void queueAtElevatorTop(Character* character);
    void leaveElevatorTop(Character* character);
    void queueAtElevatorBottom(Character* character);
    void leaveElevatorBottom(Character* character);
    void lowerElevator();
    void raiseElevator();
    void serviceElevator();
    // Who is told when a character is called to board and when the rider has arrived.
    void setElevatorHandlers(std::function<void(Character*)> board, std::function<void(Character*)> arrived);

    // Facades whose filter passes, in configuration order.
    std::vector<std::shared_ptr<Facade>> availableFacades() const;
    bool hasAvailableFacades() const { return !availableFacades().empty(); }

protected:
    void openDoor(Actor* actor, bool entry);
    void closeDoor(Actor* actor, bool entry);
    void callToElevator(std::vector<Character*>& queue);
    // The joint of the occupant's slot group; empty inside by the door or the elevator.
    std::string slotJoint(const SlotOccupancy& slot) const;

    std::set<Actor*> m_entryDoorUsers;
    std::set<Actor*> m_exitDoorUsers;
    Character* m_elevatorRider = nullptr;
    std::vector<Character*> m_elevatorTopQueue;
    std::vector<Character*> m_elevatorBottomQueue;
    std::function<void(Character*)> m_elevatorBoard;
    std::function<void(Character*)> m_elevatorArrived;
    std::string m_animationState;

    // --- What the building screens read: the countdown and the gate test ---
public:
    // Seconds left on the construction or upgrade countdown.
    float remainingBuildTime() const { return static_cast<float>(m_timer.getRemaining()); }
    // Finished fraction of that countdown; 0 for a total of 0.
    float buildProgress() const { return static_cast<float>(m_timer.getProgress()); }
    // The next level is gated and can be passed now: gate goal complete, gate price affordable,
    // the next level unlocked by level and predicate. Fatal for a gate without a goal.
    bool canUpgradeThroughGate() const;
};


}  // namespace Vrn
