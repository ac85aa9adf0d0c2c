#pragma once
// Clearable debris on the campus: a building that never builds. The player starts a clearing by
// paying its clear price (or a smasher hero clears it for free), waits out the clear time (or
// fast-finishes it for premium currency), then taps it: one weighted drop is rolled and granted
// with doobers, and the debris leaves the campus. Saved as its own extension of the building.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "TimedActivity.h"

namespace Vrn {

class Character;
class Debris;
class DebrisDropInfo;
class DebrisInfo;
class Price;
class Reward;

// Posted with the debris when its clearing character has finished its work there.
struct DebrisBeganClearNote {
    Debris* debris = nullptr;
};
// Posted with the debris when its clearing has ended.
struct DebrisEndedClearNote {
    Debris* debris = nullptr;
};

class Debris : public Building {
public:
    Debris();
    ~Debris() override;

    // Configuration: the building's reading, then the drop records; never sellable or movable.
    void initFromJson(const JsonMap& json) override;
    DebrisInfo* debrisInfo() const { return m_debrisInfo; }

    // Save document: the building's, then the debris extension (clearing, remaining seconds
    // rounded up, the smasher's id).
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;

    void passTime(double seconds) override;
    // Outside the unlocked districts: the area holding it; a run-out clearing with the flag:
    // collected; below its level: the locked dialogue; else the building's tap.
    void onSelected(bool selected) override;
    void tooltipInfo(TooltipDetails& details, bool flag) override;

    // Answers that never change.
    bool canRotate() const override { return false; }
    int placementKind() const override { return Built; }
    void startConstruction() override {}
    // The amount of the id in the clear price.
    int64_t requiredAmountOf(const std::string& id) const override;

    // Clearing.
    // A clearing the player has paid for.
    void beginClearing();
    // A clearing done by a smasher at no price; the caller then sends the character to work.
    void beginClearingWithCharacter(const std::shared_ptr<Character>& character);
    // The smasher's action at the debris has ended.
    void onClearingCharacterDone();
    // Rolls the drop; with grant, awards it (a failed award leaves the debris ready); then ends.
    void completeClearing(bool grant);
    // Sets the clearing with that remaining time; notify posts the entity-changed note.
    void restartClearTimer(bool notify, double remainingSeconds);

    bool isClearing() const { return m_isClearing; }
    // Clearing with its timer run out.
    bool isReadyToCollect() const { return m_isClearing && m_clearTimer.isComplete(); }
    const TimedActivity& clearTimer() const { return m_clearTimer; }
    double clearRemaining() const { return m_clearTimer.getRemaining(); }
    // 0..1 of the clearing done; 0 for a clear time of 0.
    double clearProgress() const { return m_clearTimer.getProgress(); }
    const std::string& clearingCharacterId() const { return m_clearingCharacterId; }
    const std::shared_ptr<Character>& clearingCharacter() const { return m_clearingCharacter; }
    void setTrackCompletion(bool track) { m_trackCompletion = track; }

    // Fast finish for premium currency, priced on the remaining clear time.
    WalletPrice getFastFinishPrice() override;
    std::string getFastFinishDescription() override;
    void offerFastFinish(const std::function<void()>& confirm, const std::function<void()>& cancel) override;
    // The offer with a confirmation that fast-finishes this debris.
    virtual void offerDefaultFastFinish();
    void doFastFinish() override;
    // The premium amount of getFastFinishPrice.
    int64_t fastFinishCost();

    virtual int32_t clearTime() const;
    virtual const Price* clearPrice() const;
    const std::vector<std::shared_ptr<const DebrisDropInfo>>& drops() const { return m_drops; }
    // The last step of a completion: sound, smasher released, end note, objective, removal.
    virtual void endClearing();
    // One weighted drop of the drops (at most one loot, count 1); changes nothing here.
    virtual Reward rollDrop() const;

protected:
    bool m_trackCompletion = true;
    DebrisInfo* m_debrisInfo = nullptr;
    TimedActivity m_clearTimer;
    bool m_isClearing = false;
    // Held past a reload of the drop table.
    std::vector<std::shared_ptr<const DebrisDropInfo>> m_drops;
    std::string m_clearingCharacterId;
    std::shared_ptr<Character> m_clearingCharacter;
};

}  // namespace Vrn
