#include "combat/CombatCoordinatedAnimation.h"

#include <utility>

#include "common/DLog.h"

namespace Vrn::Combat {

CoordinatedAnimation::CoordinatedAnimation(std::string name, float duration,
                                           std::unique_ptr<IDeferredNotification> endedNote,
                                           std::function<void()> completion)
    : m_name(std::move(name)), m_duration(duration), m_endedNote(std::move(endedNote)),
      m_completion(std::move(completion))
{
    if (m_endedNote) m_endedNote->markHeld();
}

CoordinatedAnimation::~CoordinatedAnimation()
{
    // A destructor must not throw: a failing completion or subscriber is logged.
    try {
        if (auto completion = std::exchange(m_completion, nullptr)) completion();
        if (m_endedNote) (*m_endedNote)();
    } catch (const std::exception& error) {
        VRN_LOG_ERROR("Coordinated animation '%s' failed while ending: %s", m_name.c_str(), error.what());
    }
}

bool CoordinatedAnimation::advance(float seconds)
{
    m_elapsed += seconds;
    return m_elapsed >= m_duration;
}

}  // namespace Vrn::Combat
