#include "deco/PlayAreaNode.h"

namespace Vrn {

void PlayAreaNode::setUniformScale(float scale)
{
    float zoom = scale;
    if (m_maxScale < zoom) zoom = m_maxScale;
    if (zoom < m_minScale) zoom = m_minScale;
    sg::Node::setUniformScale(zoom);
    const sg::Vec2 position = getPositionRef();
    setPositionFromVec2(position);
}

void PlayAreaNode::setPositionFromVec2(const sg::Vec2& position)
{
    sg::Node::setPositionFromVec2(position);
}

void PlayAreaNode::setMinScale(float scale)
{
    m_minScale = scale;
}

}  // namespace Vrn
