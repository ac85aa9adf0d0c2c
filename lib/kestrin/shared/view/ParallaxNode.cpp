#include "view/ParallaxNode.h"

#include "common/scene_ptr.h"

namespace Vrn {

ParallaxNode* ParallaxNode::create()
{
    auto* node = new ParallaxNode();
    if (!node->init()) {
        delete node;
        node = nullptr;
    }
    if (!node) detail::raiseInvalidScenePtr(__LINE__);
    node->autorelease();
    return node;
}

}  // namespace Vrn
