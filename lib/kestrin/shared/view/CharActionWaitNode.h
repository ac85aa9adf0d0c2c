#pragma once
// An animation node that the game holds until it releases it.

#include "view/CharActionAnimationNode.h"

namespace Vrn {

class CharActionWaitNode : public CharActionAnimationNode {
public:
    explicit CharActionWaitNode(const Bson::View& view) : CharActionAnimationNode(view) {}
    // The animation once per pass, until released.
    CharActionWaitNode(std::string nodeId, std::string animName)
        : CharActionAnimationNode(std::move(nodeId), std::move(animName))
    {
        m_allowRootTransforms = false;
    }

    // Set by the game to end the waiting.
    bool m_released = false;
};

}  // namespace Vrn
