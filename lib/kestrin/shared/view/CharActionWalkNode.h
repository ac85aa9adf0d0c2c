#pragma once
// A sequence node in which the character walks to its place, forming up and turning.

#include "view/CharActionNode.h"

namespace Vrn {

class CharActionWalkNode : public CharActionNode {
public:
    // The base reading with at least one edge, then the four animation names.
    explicit CharActionWalkNode(const Bson::View& view);
    // A node made in code, without names.
    explicit CharActionWalkNode(std::string nodeId) : CharActionNode(std::move(nodeId)) {}

    const std::string& animationName() const override { return m_walkAnimName; }

    std::string m_walkAnimName;
    std::string m_formUpAnimName;
    std::string m_formUpWaitingAnimName;
    std::string m_turnAnimName;
};

}  // namespace Vrn
