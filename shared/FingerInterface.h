#pragma once
// The host side of tutorial fingers: pointers shown on scene nodes. The host answers where a
// finger node goes (added to the host with a z-order) and which node is its root; this part
// makes the finger nodes, places them at their targets and keeps a map from each finger node to
// the node it points at (holding a reference to both until the finger is removed).

#include <map>
#include <vector>

#include "common/scene_ptr.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {
class Node;
}

namespace Vrn {

class FingerInterface {
public:
    // What a finger points at and how.
    struct Finger {
        scene_ptr<sg::Node> target;
        scene_ptr<sg::Node> dragTo;  // a drag finger's second target, else empty
        bool constant = false;
        sg::Vec3 offset{0.0f, 0.0f, 0.0f};
        sg::Vec2 startOffset{0.0f, 0.0f};
        sg::Vec2 endOffset{0.0f, 0.0f};
        float duration = 0.0f;
        float scale = 1.0f;
    };

    static constexpr int kFingerZOrder = 1000;

    virtual ~FingerInterface();

    // The host's two operations.
    virtual void addFingerNode(sg::Node* finger, int zOrder) = 0;
    virtual sg::Node* rootNode() = 0;

    // Showing; each returns the finger node made.
    sg::Node* showFingerAt(sg::Node* target, bool constant, float scale);
    sg::Node* showFingerAt(sg::Node* target, bool constant, const sg::Vec3& offset, float scale);
    sg::Node* showDragFinger(sg::Node* from, sg::Node* to, bool constant, const sg::Vec2& startOffset,
                             const sg::Vec2& endOffset, float duration, float scale);

    // Removing.
    void removeFinger(sg::Node* finger);
    void removeAllFingers();

    // The fingers shown, by finger node.
    const std::map<sg::Node*, Finger>& fingers() const { return m_fingers; }

private:
    sg::Node* addFinger(Finger finger);

    std::map<sg::Node*, Finger> m_fingers;
    std::vector<scene_ptr<sg::Node>> m_nodes;
};

}  // namespace Vrn
