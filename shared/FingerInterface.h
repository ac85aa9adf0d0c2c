#pragma once
// The host of tutorial finger pointers: a node that fingers are added to and the root they are
// placed under. Play areas and screens that show fingers implement it.

namespace sg {
class Node;
}

namespace Vrn {

class FingerInterface {
public:
    virtual ~FingerInterface() = default;

    // Hosting: adds a finger node as a child at the z-order; the node fingers live under.
    virtual void addFingerNode(sg::Node* node, int zOrder) = 0;
    virtual sg::Node* rootNode() = 0;
};

}  // namespace Vrn
