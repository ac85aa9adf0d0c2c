#pragma once
// A sequence node, made only by the game, during which the character is invisible for a time.

#include "view/CharActionNode.h"

namespace Vrn {

class CharTimedInvisibleNode : public CharActionNode {
public:
    CharTimedInvisibleNode(std::string nodeId, float seconds) : CharActionNode(std::move(nodeId)), m_duration(seconds) {}

    const std::string& animationName() const override { return noAnimation(); }

    float m_duration = 0.0f;
};

}  // namespace Vrn
