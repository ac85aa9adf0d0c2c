#pragma once
// The campus building that pays rent on a timer. It owns one rent (made for its configuration id
// by the rent manager and bound to it), feeds it the elapsed time once a whole second has
// gathered while the building is built, announces ready rent once per period, collects it on the
// player's tap, sells finishing the running period for premium currency, and saves the rent in
// its extension of the building record. Latchers (enemies clinging to the building) have their
// place here but none attaches yet. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Building.h"

namespace Vrn {

class Rent;
class Reward;

class RentBuilding : public Building {
public:
    RentBuilding();
    ~RentBuilding() override;

    // Configuration: the building's keys, its rent, "collectUponFinish" and
    // "latchedTooltipHeightOffset".
    void initFromJson(const JsonMap& json) override;

    // The save document: the building's record, then extension 405 (the rent; the latcher only
    // while one is attached).
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;

    // Time and taps
    // The building's timers; while built, the rent in steps of whole gathered seconds.
    void passTime(double seconds) override;
    // A player's tap (flag set) collects ready rent; a tap on running rent with nobody inside asks
    // for the fast-finish screen; everything else is the building's.
    void onSelected(bool selected) override;
    void tooltipInfo(TooltipDetails& details, bool flag) override;
    // The building's rule, once the rent has expired.
    bool canCollect() const override;
    // Built and the rent is ready.
    bool hasCustomAction() const override;
    // The building's finish, then the rent starts its lifetime and its period (or pays at once).
    void finishBuilding() override;

    // Collecting and fast finish
    // Collects (with fastFinish the running period counts as done); the last reward given.
    std::shared_ptr<Reward> collectRent(bool fastFinish);
    // Buys the finish of the running period and collects at once; the flag has no effect.
    void doRentCollectFastFinish(bool flag);
    // Posts the purchase confirmation of the fast finish.
    void offerRentFastFinish(std::function<void()> onConfirm, std::function<void()> onCancel);
    // Premium amount of the fast finish.
    int64_t getRentFastFinishCost() const;

    // Rent queries for tooltips, screens and hints
    Rent& rent() const { return *m_rent; }
    bool isRentReady() const;
    bool isRentExpired() const;
    bool paysSomething() const;
    bool isRentCollectable() const;
    bool needsAttention() const;
    double getRentTimeRemaining() const;
    double getRentInterval() const;
    float getRentProgress() const;
    int32_t getQueuedCount() const;
    int32_t getQueueCapacity() const;
    std::string getExpiryLabel() const;
    bool hasExpiryClock() const;
    double getExpirySecondsLeft() const;
    // What one payout would give now.
    std::shared_ptr<Reward> previewRentReward() const;
    // Some drop the rent may roll now has that loot in its reward.
    bool canDropLoot(const std::string& lootId) const;
    bool paysActiveEventCurrency() const;
    const std::string& getPayoutToken() const;

    // Latchers: none attaches yet.
    bool isLatched() const { return false; }
    bool collectUponFinish() const { return m_collectUponFinish; }
    bool readyNotified() const { return m_readyNotified; }
    // The gathered time not yet handed to the rent.
    double timeAccumulator() const { return m_timeAccumulator; }
    void setTimeAccumulator(double seconds) { m_timeAccumulator = seconds; }

private:
    std::unique_ptr<Rent> m_rent;
    bool m_collectUponFinish = false;
    bool m_readyNotified = false;
    double m_timeAccumulator = 0.0;
    float m_latchedTooltipHeightOffset = 0.0f;
};

}  // namespace Vrn
