#include "deco/BkgNode.h"

namespace Vrn {

BkgNode* BkgNode::create(Space* space)
{
    auto* node = new BkgNode();
    if (!node->setSpace(space)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

BkgNode::~BkgNode() = default;

}  // namespace Vrn
