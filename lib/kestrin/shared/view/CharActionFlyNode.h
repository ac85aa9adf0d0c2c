#pragma once
// A sequence node in which the character flies for a time drawn from [minTime, maxTime].

#include "view/CharActionNode.h"

namespace Vrn {

class CharActionFlyNode : public CharActionNode {
public:
    // The base reading with at least one edge, then the flight keys.
    explicit CharActionFlyNode(const Bson::View& view);

    const std::string& animationName() const override { return m_straightAnim; }

    float m_minTime = 0.0f;
    float m_maxTime = 0.0f;
    std::string m_straightAnim;
    std::string m_leftAnim;
    std::string m_rightAnim;
    std::string m_stopAnim;
    float m_stopDuration = 0.0f;
};

}  // namespace Vrn
