#pragma once
// Debris that stands in the place of a building or a hero the player cannot have yet. It plays
// its locked sequences while its block is locked and is repaired like a debris clearing, for its
// own price; when the repair completes it leaves the campus and, once removed, reveals what it
// stands for: the building at its place and angle (under construction) and the hero beside it.
// An early unlock swaps in a replacement building, finished at once; a player level-up can
// repair it without payment. Saved exactly as debris. Main thread only.

#include <cstdint>
#include <string>

#include "Debris.h"

namespace Vrn {

class TeaserBuildingInfo;
struct PlaceableRemovedNote;

// Posted when a teaser's repair completes.
struct TeaserBuildingRepairedNote {};

class TeaserBuilding : public Debris {
public:
    TeaserBuilding();
    ~TeaserBuilding() override;

    // The record, or null before the configuration is read.
    const TeaserBuildingInfo* teaserInfo() const;

    // Repair price: "weenieClearCost", else the unlocked building's price, else "freePrice";
    // fatal for a teaser that unlocks nothing.
    const Price* clearPrice() const override;
    // What the repair screen shows: the unlocked building's construction time, else the
    // teaser's clear time. The repair itself runs for the clear time.
    virtual int32_t repairTime() const;
    // The repair screen's titles (empty: its own) and image.
    virtual std::string unlockTitle() const;
    virtual std::string unlockingTitle() const;
    virtual std::string repairModalImage() const;

    // Repair: with a confirmation when premium currency is involved, then the payment
    // ("weenie"), then the clearing.
    virtual void requestClear();
    void onConfirmClear();
    virtual void beginRepair();

    // Completion, from the debris clearing's completion: repair note, clear note, removal queued,
    // then the reveal once the campus has removed the teaser.
    void endClearing() override;
    void onPlaceableRemoved(const PlaceableRemovedNote& note);
    void revealUnlockedObject();

    // A hero unlocked early: the teaser leaves at once for its swap building.
    void startEarlyUnlock();
    bool isEarlyUnlock() const { return m_earlyUnlock; }
    // At a level-up: the repair completes at once, with the drop, unpaid and untracked.
    void autoRepair();

    // Locked sequences, while the teaser lies in a locked block.
    void playLockedSequences();
    void releaseLockedSequences();

private:
    void queueRemovalAndWait();
    // A new placeable of the id at the teaser's position, rotation and tile-check flag, placed
    // on the campus with its construction started.
    Building* placeAtTeaser(const std::string& id);

    bool m_earlyUnlock = false;
};

}  // namespace Vrn
