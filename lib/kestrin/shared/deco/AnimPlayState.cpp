#include "deco/AnimPlayState.h"

#include <algorithm>

#include "deco/Animation3DConfig.h"
#include "deco/SingleAnimation.h"
#include "view/Model3D.h"

namespace Vrn {

AnimPlayState::AnimPlayState(std::shared_ptr<SingleAnimation> first, Model3D* sprite)
    : m_current(std::move(first)), m_sprite(sprite)
{
}

void AnimPlayState::setAnimation(std::shared_ptr<SingleAnimation> next, const AnimTransitionInfo* transition)
{
    const bool blends = transition && (transition->type == AnimTransitionInfo::Anywhere ||
                                       transition->type == AnimTransitionInfo::AtEnd);
    if (blends) {
        const float remaining = m_current->duration() - m_current->m_time;
        float blend = transition->transitionTime;
        if (m_current->m_wrapMode != SingleAnimation::Loop) blend = std::min(blend, remaining);
        blend = std::max(std::min(blend, next->duration()), 0.0f);
        m_blendDuration = blend;
        if (blend > 0.0f) {
            m_previous = m_current;
            m_transition = *transition;
        } else {
            m_previous.reset();
            m_transition.reset();
        }
    } else {
        m_previous.reset();
        m_transition.reset();
    }
    m_current = std::move(next);
    m_blendElapsed = 0.0f;
}

int AnimPlayState::update(double dt)
{
    if (m_previous) {
        m_previous->update(dt);
        const int type = m_transition ? m_transition->type : AnimTransitionInfo::Immediate;
        if (type == AnimTransitionInfo::Anywhere) {
            m_blendElapsed = float(double(m_blendElapsed) + dt);
        } else if (type == AnimTransitionInfo::AtEnd) {
            // How far the previous clip has got into its last blend-duration seconds; a wrap
            // after the blend began completes it.
            const float c = m_previous->m_time - (m_previous->duration() - m_blendDuration);
            if (c < 0.0f && m_blendElapsed > 0.0f)
                m_blendElapsed = m_blendDuration;
            else
                m_blendElapsed = std::max(c, 0.0f);
        }
        if (m_blendElapsed <= 0.0f) return 0;  // the next clip waits on its first frame
    }
    m_current->update(dt);
    return 0;
}

void AnimPlayState::apply(sg::Skeleton3D* skeleton)
{
    if (m_sprite && m_current->m_config) m_sprite->setTouchPadding(m_current->m_config->touchPadding());
    if (!m_previous) {
        m_current->apply(skeleton, 1.0f);
        return;
    }
    const float x = std::min(m_blendElapsed / m_blendDuration, 1.0f);
    m_previous->apply(skeleton, 1.0f - x);
    m_current->apply(skeleton, x);
    if (1.0 - double(x) <= 0.001) {
        m_previous.reset();
        m_transition.reset();
        m_blendElapsed = 0.0f;
    }
}

bool AnimPlayState::isDone()
{
    return m_current->isDone();
}

void AnimPlayState::rebuildBoneIndices(sg::Skeleton3D* skeleton)
{
    m_current->buildBoneIndices(skeleton);
    if (m_previous) m_previous->buildBoneIndices(skeleton);
}

}  // namespace Vrn
