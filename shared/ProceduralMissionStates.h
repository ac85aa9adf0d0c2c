#pragma once
// A player's procedural mission states as the HUD's quest button asks about them: the slot in
// focus, completion and ready objectives, the slot's images, and whether idle campus characters
// can work the slots. The generated missions come with the procedural missions feature; until
// then a player has no slot and every question answers no. One per player, main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Vrn {

class ZOPlayer;
class Goal;

// One procedural slot: a mission or a goal.
class ProceduralSlotInfo {
public:
    virtual ~ProceduralSlotInfo() = default;
    virtual bool isComplete() const { return false; }
    virtual bool holdsMission() const { return false; }
    virtual bool holdsGoal() const { return false; }
    virtual bool goalHasId() const { return false; }
    // The image names of variant 1 and variant 0.
    virtual std::pair<std::string, std::string> images() const { return {}; }
    // The goal of a goal slot; fatal "no goal" for a slot without one.
    virtual const Goal& getGoal() const;
    // Starts the slot's goal for the local player; fatal "startGoal needs a goal" without one.
    virtual void startGoal();
};

class ProceduralMissionStates {
public:
    virtual ~ProceduralMissionStates() = default;

    // The player's states (a player without its own gets the shared empty states).
    static ProceduralMissionStates& of(const ZOPlayer* player);
    // Installs the states the player answers with (null: the empty states again).
    static void install(const ZOPlayer* player, std::shared_ptr<ProceduralMissionStates> states);

    // The slot in focus, or null.
    virtual const ProceduralSlotInfo* getActiveSlotInfo() const { return nullptr; }
    virtual bool anySlotComplete() const { return false; }
    // The index of the first ready objective (status 3) of the active slot, or -1.
    virtual int32_t firstReadyObjectiveOfActiveSlot() const { return -1; }
    virtual bool anySlotHasReadyObjective() const { return false; }
    // Whether an idle campus character can work the active slot's objective, or an objective of
    // any regular or event slot.
    virtual bool idleCharacterCanWorkActiveSlot() const { return false; }
    virtual bool idleCharacterCanWorkAnySlot() const { return false; }
    // Whether the pinned goal's bribe step can be worked now, and its objective count.
    virtual bool bribeStepWorkable() const { return false; }
    virtual int32_t activeGoalObjectiveCount() const { return 0; }
    // The procedural missions' step on a complete slot in focus.
    virtual void actOnActiveSlot() {}

    // A slot as (slot kind, slot number); (-1, -1) is none.
    using Slot = std::pair<int32_t, int32_t>;
    // The goal slot holding the goal of the id; none for an empty id or when no slot holds it.
    virtual Slot findGoalSlot(const std::string& goalId) const;
    // Focuses the slot; none clears the focus.
    virtual void setActiveSlot(int32_t kind, int32_t number, bool firstView) {}
    // Fatal "bad index %d in getGoalSlotInfo" for a number out of range.
    virtual ProceduralSlotInfo& getGoalSlotInfo(int32_t number);
    // Fills every empty slot now, whatever the refill timer says, and sets the timer to 10 seconds.
    virtual void startMissions() {}
};

// Notes of the procedural missions and the order board.
// The pinned order changed; flag is passed on when the order widget expands.
struct PinnedOrderChangedNote {
    bool flag = false;
};
struct ProceduralMissionUpdatedNote {};
// The last objective of the pinned order was completed.
struct PinnedOrderJustCompleted {};
struct OrderboardModalClosed {};
// The order board takes only the order of the id, then again any order.
struct LockOrderboardNote {
    std::string orderId;
};
struct UnlockOrderboardNote {};
// A character action started where a smart finger may follow.
struct CharActionStartedSmartFingerNote {};
struct CharacterActionStartedNote {};

}  // namespace Vrn
