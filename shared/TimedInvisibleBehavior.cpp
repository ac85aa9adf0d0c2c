#include "TimedInvisibleBehavior.h"

#include "ZOActor.h"

namespace Vrn {

TimedInvisibleBehavior::TimedInvisibleBehavior(int type, ZOActor* actor, float duration)
    : TimedCharacterBehavior(type, actor, duration), m_zoActor(actor)
{
}

TimedInvisibleBehavior::~TimedInvisibleBehavior() = default;

void TimedInvisibleBehavior::onBegin()
{
    TimedCharacterBehavior::onBegin();
    if (!m_zoActor) return;
    m_zoActor->setVisible(false);
    m_zoActor->hide();
}

void TimedInvisibleBehavior::onEnd()
{
    TimedCharacterBehavior::onEnd();
    if (!m_zoActor) return;
    m_zoActor->setVisible(true);
    m_zoActor->unhide();
}

}  // namespace Vrn
