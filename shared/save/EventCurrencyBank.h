#pragma once
// The player's event-currency bank: currency that accrues over time during a live event, saved as
// ZOPlayer field 121. The frame counter of seconds since the last update is not saved.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace KestrinMessages {
class EventCurrencyBank;
}

namespace Vrn {

class EventCurrencyBank {
public:
    // What the bank needs of the active live event (the live-event manager answers).
    struct ActiveEvent {
        std::string eventId;
        int64_t interval = 0;               // the "bankInterval" that applies
        int64_t cap = 0;                    // the "bankCap" that applies
        int64_t secondsSincePromoStart = 0;  // since the event's "timedPromoId" was activated
    };
    using ActiveEventQuery = std::function<std::optional<ActiveEvent>()>;
    using Clock = std::function<int64_t()>;  // server time in seconds

    // Without a query the bank sees no active event (the live-event manager registers its own).
    EventCurrencyBank(Clock serverClock, ActiveEventQuery activeEvent = {});

    // Adds a frame's seconds while an event is active; at `bankUpdateRate` seconds the bank updates.
    void addFrameTime(float seconds, int64_t bankUpdateRate);
    // One bank update: reset without an event, accrual for the same event, a fresh start otherwise.
    void update();

    const std::string& eventId() const { return m_eventId; }
    int64_t amount() const { return m_amount; }
    int64_t lastAccrualTime() const { return m_lastAccrualTime; }
    void setAmount(int64_t amount) { m_amount = amount; }

    // Fields 1 to 3; absent fields load as empty and 0.
    void write(KestrinMessages::EventCurrencyBank& out) const;
    void read(const KestrinMessages::EventCurrencyBank& in);

private:
    void reset();

    Clock m_clock;
    ActiveEventQuery m_activeEvent;
    std::string m_eventId;
    int64_t m_amount = 0;
    int64_t m_lastAccrualTime = 0;
    float m_sinceUpdate = 0;
};

}  // namespace Vrn
