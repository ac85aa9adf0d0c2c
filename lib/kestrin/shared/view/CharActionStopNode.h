#pragma once
// A sequence node that ends a one-shot walk; it has no edges.

#include "view/CharActionNode.h"

namespace Vrn {

class CharActionStopNode : public CharActionNode {
public:
    // The base reading; any edge is fatal.
    explicit CharActionStopNode(const Bson::View& view);
    explicit CharActionStopNode(std::string nodeId) : CharActionNode(std::move(nodeId)) {}

    const std::string& animationName() const override { return noAnimation(); }
};

}  // namespace Vrn
