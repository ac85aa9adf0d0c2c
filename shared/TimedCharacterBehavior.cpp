#include "TimedCharacterBehavior.h"

namespace Vrn {

TimedCharacterBehavior::TimedCharacterBehavior(int type, Actor* actor, float duration)
    : Behavior(type, std::string(), actor), m_duration(duration), m_remaining(duration)
{
}

TimedCharacterBehavior::~TimedCharacterBehavior() = default;

int TimedCharacterBehavior::update(double dt)
{
    m_remaining -= static_cast<float>(dt);
    return m_remaining < 0.0f ? Finished : Running;
}

}  // namespace Vrn
