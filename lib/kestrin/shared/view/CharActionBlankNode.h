#pragma once
// A sequence node that plays nothing.

#include "view/CharActionNode.h"

namespace Vrn {

class CharActionBlankNode : public CharActionNode {
public:
    explicit CharActionBlankNode(const Bson::View& view) : CharActionNode(view, 1) {}
    explicit CharActionBlankNode(std::string nodeId) : CharActionNode(std::move(nodeId)) {}

    const std::string& animationName() const override { return noAnimation(); }
};

}  // namespace Vrn
