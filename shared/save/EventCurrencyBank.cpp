#include "save/EventCurrencyBank.h"

#include <algorithm>
#include <utility>

#include "Torvik.pb.h"

namespace Vrn {

EventCurrencyBank::EventCurrencyBank(Clock serverClock, ActiveEventQuery activeEvent)
    : m_clock(std::move(serverClock)), m_activeEvent(std::move(activeEvent))
{
}

void EventCurrencyBank::addFrameTime(float seconds, int64_t bankUpdateRate)
{
    if (!m_activeEvent || !m_activeEvent()) return;
    m_sinceUpdate += seconds;
    if (m_sinceUpdate < static_cast<float>(bankUpdateRate)) return;
    m_sinceUpdate = 0;
    update();
}

void EventCurrencyBank::reset()
{
    m_eventId.clear();
    m_amount = 0;
    m_lastAccrualTime = 0;
}

void EventCurrencyBank::update()
{
    const auto event = m_activeEvent ? m_activeEvent() : std::nullopt;
    if (!event) {
        reset();
        return;
    }
    const int64_t now = m_clock();
    if (m_eventId == event->eventId) {
        if (event->interval == 0 || m_amount == event->cap) {
            m_lastAccrualTime = now;
            return;
        }
        const int64_t elapsed = now - m_lastAccrualTime;
        if (elapsed <= event->interval) return;
        const int64_t q = elapsed / event->interval;
        const bool capped = m_amount + q > event->cap;
        m_amount = std::min(event->cap, m_amount + q);
        m_lastAccrualTime = capped ? now : m_lastAccrualTime + event->interval * q;
        return;
    }
    const int64_t since = event->secondsSincePromoStart;
    if (event->interval == 0 || since < event->interval) {
        reset();
        return;
    }
    m_eventId = event->eventId;
    const int64_t q = since / event->interval;
    if (q > event->cap) {
        m_amount = event->cap;
        m_lastAccrualTime = now;
    } else {
        m_amount = q;
        m_lastAccrualTime = now - since % event->interval;
    }
}

void EventCurrencyBank::write(KestrinMessages::EventCurrencyBank& out) const
{
    out.set_event_id(m_eventId);
    out.set_banked_amount(m_amount);
    out.set_last_accrual_time(m_lastAccrualTime);
}

void EventCurrencyBank::read(const KestrinMessages::EventCurrencyBank& in)
{
    m_eventId = in.event_id();
    m_amount = in.banked_amount();
    m_lastAccrualTime = in.last_accrual_time();
}

}  // namespace Vrn
