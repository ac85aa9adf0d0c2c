#include "core/StepTimer.h"

#include "core/ServerClock.h"

namespace Vrn {

void StepTimer::start()
{
    m_done = false;
    m_start = ServerClock::wallNow();
}

int64_t StepTimer::stop()
{
    m_end = ServerClock::wallNow();
    if (m_start == 0) m_start = m_end;
    m_done = true;
    return m_end - m_start;
}

}  // namespace Vrn
