#include "combat/CombatCoordinatedAnimation.h"

#include <algorithm>
#include <utility>

#include "Camera/CombatCamera.h"
#include "ZOActor.h"
#include "CharacterSequenceRunner.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatCombatant.h"
#include "common/DLog.h"

namespace Vrn::Combat {

namespace {

// The idle runner's mode.
constexpr int kIdleMode = 1;

// Gone, without sequence, or on its idle runner.
bool isBackOnIdle(AntActor* actor)
{
    if (!actor) return true;
    const ZOActor::RunnerPtr current = actor->currentSequence();
    return !current || current->behaviorType() == kIdleMode;
}

}  // namespace

CoordinatedAnimation::CoordinatedAnimation(std::string name, std::function<void()> completion,
                                           std::unique_ptr<IDeferredNotification> note,
                                           std::optional<float> duration, std::vector<const Ant*> waitingFor)
    : m_completion(std::move(completion)), m_note(std::move(note)),
      m_followsCamera(waitingFor.empty() && !duration), m_remaining(duration), m_name(std::move(name))
{
    if (!m_completion) m_completion = [] {};
    if (!duration) {
        m_waitingFor.reserve(waitingFor.size());
        for (const Ant* combatant : waitingFor)
            m_waitingFor.push_back(combatant ? combatant->getActor() : std::weak_ptr<AntActor>());
    }
    VRN_ASSERT(m_note, "Notification currently required.");
    m_note->markHeld();
}

CoordinatedAnimation::~CoordinatedAnimation()
{
    // A destructor must not throw: a failing completion or subscriber is logged.
    try {
        if (auto completion = std::exchange(m_completion, nullptr)) completion();
        if (m_note) (*m_note)();
    } catch (const std::exception& error) {
        VRN_LOG_ERROR("Coordinated animation '%s' failed while ending: %s", m_name.c_str(), error.what());
    }
}

bool CoordinatedAnimation::update(float dt)
{
    if (m_followsCamera) return CombatCamera::active().isTrackFinished();
    if (m_remaining) {
        *m_remaining -= dt;
        return *m_remaining <= 0.0f;
    }
    std::erase_if(m_waitingFor, [](const std::weak_ptr<AntActor>& actor) { return isBackOnIdle(actor.lock().get()); });
    return m_waitingFor.empty();
}

}  // namespace Vrn::Combat
