#include "CharacterSequenceRunner.h"

namespace Vrn {

CharacterSequenceRunner::CharacterSequenceRunner(ZOActor* actor, std::shared_ptr<CharActionAnimSequence> sequence,
                                                 int behaviorType)
    : SequenceRunnerBase(std::move(sequence)), m_actor(actor), m_behaviorType(behaviorType)
{
}

CharacterSequenceRunner::~CharacterSequenceRunner() = default;

void CharacterSequenceRunner::notifyListener()
{
    if (isReady() && m_listener) m_listener();
}

void CharacterSequenceRunner::runLeaveHook()
{
    if (m_leaveHook) m_leaveHook();
}

}  // namespace Vrn
