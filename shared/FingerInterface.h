#pragma once
// The host side of pointing fingers, mixed into screens and play areas: makes tap and drag
// fingers on the host's nodes, plays their gesture once or in a loop, moves campus fingers with
// their target every frame, and removes them. The host answers where a finger node goes and in
// which node's space 2D fingers are placed. The map from each finger to the node it points at
// holds a reference on each finger while it is shown and a plain pointer to its target: a host
// removes its fingers before their targets go.

#include <map>
#include <memory>

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {
class Node;
}

namespace Vrn {

class FingerNode;

class FingerInterface {
public:
    // Fingers draw above everything else of their host.
    static constexpr int kFingerZOrder = 2147483647;
    // A campus finger hovers this far above its node.
    static constexpr float kHoverHeight = 170.0f;

    virtual ~FingerInterface();

    // The host's two operations.
    virtual void addFingerNode(sg::Node* finger, int zOrder) = 0;
    virtual sg::Node* rootNode() = 0;

    // Fingers not entered in the map; each returns the finger made.
    FingerNode* createTapFinger(const sg::Vec3& position, bool is3D, float scale, const sg::Vec3& offset, bool repeat);
    FingerNode* createDragFingerBetween(const sg::Vec3& from, const sg::Vec3& to, bool is3D, bool repeat,
                                        float duration, float scale);

    // Fingers on nodes, entered in the map under their target (a drag's start node).
    FingerNode* createTapFingerOnNode(sg::Node* target, bool repeat, const sg::Vec2& offset, float scale);
    FingerNode* createTapFingerOnNode3D(sg::Node* target, bool repeat, const sg::Vec3& offset, float scale);
    FingerNode* attachTapFinger(sg::Node* target, bool repeat, float scale);
    FingerNode* createDragFinger(sg::Node* start, sg::Node* end, bool repeat, const sg::Vec2& startOffset,
                                 const sg::Vec2& endOffset, float duration, float scale);

    // Removing; a finger not in the map is left alone.
    void removeFinger(FingerNode* finger);
    void removeAllFingers();
    bool hasFingers() const { return !m_fingers.empty(); }

    // Where a finger points at a node: 3D, the node's position raised by the hover height; 2D,
    // the centre of its content in the root node's space.
    sg::Vec3 fingerPosition(sg::Node* node, bool is3D);

    // The fingers shown, each with the node it points at.
    const std::map<FingerNode*, sg::Node*>& fingers() const { return m_fingers; }

private:
    void enter(FingerNode* finger, sg::Node* target);
    void repeatTap(FingerNode* finger);
    void repeatDrag(FingerNode* finger, const sg::Vec3& from, const sg::Vec3& to, float duration);
    void updateFingerPosition(FingerNode* finger, const sg::Vec3& offset);

    std::map<FingerNode*, sg::Node*> m_fingers;
    // Held weakly by the fingers' actions and follow steps, which may outlive the host.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Vrn
