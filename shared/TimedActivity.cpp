#include "TimedActivity.h"

#include "Torvik.pb.h"
#include "common/DLog.h"
#include "save/SaveValues.h"

namespace Vrn {

bool TimedActivity::passTime(double seconds, bool clampAtZero)
{
    if (m_remaining > 0.0) {
        if (seconds != 0.0 && m_remaining - seconds == m_remaining)
            VRN_FAIL("There was a problem with the range between %f and %f in TimedActivity::passTime, they are not "
                     "comparable!",
                     m_remaining, seconds);
        m_remaining -= seconds;
        if (clampAtZero && m_remaining < 0.0) m_remaining = 0.0;
    }
    return isComplete();
}

void TimedActivity::save(KestrinMessages::TimedProgress& out) const
{
    SaveValues::writeCountdown({m_total, m_remaining}, out);
}

void TimedActivity::load(const KestrinMessages::TimedProgress& in)
{
    if (in.has_total_time()) m_total = in.total_time();
    if (in.has_remaining_time()) m_remaining = in.remaining_time();
}

}  // namespace Vrn
