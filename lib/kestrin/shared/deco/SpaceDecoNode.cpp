#include "deco/SpaceDecoNode.h"

namespace Vrn {

SpaceDecoNode::~SpaceDecoNode()
{
    m_lifetime.release();
}

bool SpaceDecoNode::setSpace(Space* space)
{
    m_space = space;
    return true;
}

}  // namespace Vrn
