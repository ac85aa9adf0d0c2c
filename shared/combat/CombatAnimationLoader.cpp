#include "combat/CombatAnimationLoader.h"

#include <utility>

namespace Vrn::Combat {

AnimationLoader::AnimationLoader(std::string name, std::unique_ptr<IDeferredNotification> endedNote)
    : m_name(std::move(name)), m_endedNote(std::move(endedNote))
{
    // Dropped unposted when the loader goes first.
    if (m_endedNote) m_endedNote->markHeld();
}

AnimationLoader::~AnimationLoader() = default;

std::unique_ptr<CoordinatedAnimation> AnimationLoader::load(float duration, std::function<void()> completion)
{
    return std::make_unique<CoordinatedAnimation>(m_name, duration, std::move(m_endedNote), std::move(completion));
}

}  // namespace Vrn::Combat
