#include "FingerInterface.h"

#include <algorithm>

#include "2d/Node.h"

namespace Vrn {

FingerInterface::~FingerInterface()
{
    // The host is going away with its children: only the references are dropped here.
    m_fingers.clear();
    m_nodes.clear();
}

sg::Node* FingerInterface::showFingerAt(sg::Node* target, bool constant, float scale)
{
    return showFingerAt(target, constant, sg::Vec3(0.0f, 0.0f, 0.0f), scale);
}

sg::Node* FingerInterface::showFingerAt(sg::Node* target, bool constant, const sg::Vec3& offset, float scale)
{
    if (!target) return nullptr;
    Finger finger;
    finger.target = target;
    finger.constant = constant;
    finger.offset = offset;
    finger.scale = scale;
    return addFinger(std::move(finger));
}

sg::Node* FingerInterface::showDragFinger(sg::Node* from, sg::Node* to, bool constant, const sg::Vec2& startOffset,
                                          const sg::Vec2& endOffset, float duration, float scale)
{
    if (!from || !to) return nullptr;
    Finger finger;
    finger.target = from;
    finger.dragTo = to;
    finger.constant = constant;
    finger.startOffset = startOffset;
    finger.endOffset = endOffset;
    finger.duration = duration;
    finger.scale = scale;
    return addFinger(std::move(finger));
}

sg::Node* FingerInterface::addFinger(Finger finger)
{
    sg::Node* node = sg::Node::make();
    if (!node) return nullptr;
    node->setName("tutorialFinger");
    node->setPosition3D(finger.target->getPosition3D() + finger.offset);
    node->setUniformScale(finger.scale);
    m_nodes.emplace_back(node);
    m_fingers.emplace(node, std::move(finger));
    addFingerNode(node, kFingerZOrder);
    return node;
}

void FingerInterface::removeFinger(sg::Node* finger)
{
    const auto found = m_fingers.find(finger);
    if (found == m_fingers.end()) return;
    if (finger->getParentNode()) finger->detachFromParentWithCleanup(true);
    m_fingers.erase(found);
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [finger](const scene_ptr<sg::Node>& node) { return node.get() == finger; }),
                  m_nodes.end());
}

void FingerInterface::removeAllFingers()
{
    while (!m_fingers.empty()) removeFinger(m_fingers.begin()->first);
}

}  // namespace Vrn
