#pragma once
// A rent: the income model of one rent building, read from its "BuildingRent" record. It owns the
// rent countdown (one period), the queue of payouts earned but not collected, the expiration
// countdown and the saved loot roll of its drops. Its building drives it with elapsed time,
// collects it and saves it inside its own record. The kinds (RegularRent, DateLimitRent,
// QuantityLimitRent) differ in when the rent expires. Made by RentManager; owned by its building.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LootDropper.h"
#include "TimedActivity.h"
#include "model/WalletPrice.h"

namespace KestrinMessages {
class Rent;
}

namespace Vrn {

class JsonMap;
class RentBuilding;
class Reward;

class Rent : public LootDropper {
public:
    // Both countdowns empty, one payout held back at most, a drawn roll.
    Rent();
    ~Rent() override;

    // Configuration: the record's keys (fatal for unequal amount lists and negative prices).
    virtual void initFromJson(const JsonMap& record);

    // Saving: fields 1 (period left), 2 (roll), 3 (lifetime left) and 5 (payouts waiting).
    virtual void saveValues(KestrinMessages::Rent& message) const;
    // Times clamped to the configured lengths; without field 5 a finished period waits as one
    // payout; without field 2 a new roll.
    virtual void loadValues(const KestrinMessages::Rent& message);

    // Payouts: pays one (or every waiting one) and returns the last reward given. With
    // fastFinish the running period first counts as done.
    virtual std::shared_ptr<Reward> collect(bool fastFinish);

    // Expiry
    // The kind's limit (latched once reached), else the expiration predicate.
    virtual bool isExpired() const;
    // How long the rent still pays, as shown to the player.
    virtual std::string expiryLabel() const;
    // Seconds to the expiry moment; -1 when the kind has no clock.
    virtual double secondsUntilExpiry() const { return -1.0; }
    virtual bool showsExpiryClock() const { return false; }

    // The building
    // Binds the rent to its building; a building of another id is reported and bound anyway.
    void bindBuilding(RentBuilding* building);
    RentBuilding* building() const { return m_building; }

    // Running
    // The period starts full and a new roll is drawn.
    void restart();
    // The lifetime starts full.
    void restartExpiration();
    // Advances the period (queueing payouts) and the lifetime; whether the lifetime has run out.
    bool passTime(double seconds);

    // State
    // Pays no more: expired (a final rent still running does not count) and nothing earned waits.
    bool isFinished() const;
    // A payout can be collected now.
    bool isReady() const;
    // Experience, a currency amount or a drop.
    bool paysSomething() const;
    bool paysEventCurrency() const;
    // The reward of one payout now.
    std::shared_ptr<Reward> makePayout();
    // The premium price of finishing the running period, scaled by the share still to run.
    WalletPrice fastFinishPrice() const;

    // Configuration and countdowns as the building and its screens read them
    const std::string& buildingId() const { return m_buildingId; }
    const std::string& name() const { return m_name; }
    const std::string& tooltip() const { return m_tooltip; }
    const std::string& expirationText() const { return m_expirationText; }
    int64_t interval() const { return m_interval; }
    const TimedActivity& countdown() const { return m_countdown; }
    int32_t queuedCollections() const { return m_queuedCollections; }
    int32_t payoutsWaiting() const { return m_payoutsWaiting; }
    int64_t expirationTime() const { return m_expirationTime; }
    const TimedActivity& expirationCountdown() const { return m_expirationCountdown; }
    const std::string& expirationPredicate() const { return m_expirationPredicate; }
    bool paysFinalRent() const { return m_paysFinalRent; }
    const WalletPrice& amounts() const { return m_amounts; }
    int64_t xp() const { return m_xp; }
    const std::vector<std::string>& dropIds() const { return m_dropIds; }
    int64_t fastFinishCost() const { return m_fastFinishCost; }
    const std::string& eventId() const { return m_eventId; }
    const std::string& payoutToken() const { return m_payoutToken; }
    bool customTooltip() const { return m_customTooltip; }
    bool collectAllQueued() const { return m_collectAllQueued; }

protected:
    // The kind's limit test (time for the plain rent).
    virtual bool kindLimitReached() const;

private:
    // The period was counted from a queue (more than one payout held back, a period to count).
    bool queues() const { return m_queuedCollections > 1 && m_interval > 0; }
    // Expired and no final rent runs: the period stands still.
    bool stopped() const;
    // Payouts earned before expiry that are still owed.
    bool hasEarnedPayouts() const;
    void sendCollectedEvent(const Reward& reward) const;

    RentBuilding* m_building = nullptr;
    std::string m_buildingId;
    std::string m_name;
    std::string m_tooltip;
    std::string m_expirationText;
    int64_t m_interval = 0;
    TimedActivity m_countdown{0.0, 0.0};
    int32_t m_queuedCollections = 1;
    int32_t m_payoutsWaiting = 0;
    int64_t m_expirationTime = 0;
    TimedActivity m_expirationCountdown{0.0, 0.0};
    std::string m_expirationPredicate;
    bool m_paysFinalRent = false;
    WalletPrice m_amounts;
    int64_t m_xp = 0;
    std::vector<std::string> m_dropIds;
    int64_t m_fastFinishCost = 0;
    std::string m_eventId;
    std::string m_payoutToken;
    mutable bool m_expired = false;
    bool m_customTooltip = false;
    bool m_collectAllQueued = false;
};

}  // namespace Vrn
