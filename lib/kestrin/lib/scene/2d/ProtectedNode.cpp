#include "2d/ProtectedNode.h"

#include <algorithm>
#include <new>

#include "2d/Scene.h"
#include "base/Director.h"

namespace sg {

ProtectedNode* ProtectedNode::make() {
    auto* node = new (std::nothrow) ProtectedNode();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ProtectedNode::ProtectedNode() = default;

ProtectedNode::~ProtectedNode() {
    // A protected child that outlives this node must not keep pointing at it.
    for (Node* child : protectedNodes) child->setParentNode(nullptr);
    std::vector<Node*> released;
    released.swap(protectedNodes);
    for (Node* child : released) child->release();
}

// ---- lifecycle

namespace {
template <typename Step>
void forEachOnce(std::vector<Node*>& nodes, Step step) {
    const std::size_t count = nodes.size();
    for (std::size_t i = 0; i < count && i < nodes.size(); ++i) step(nodes[i]);
}
}  // namespace

void ProtectedNode::onEnterScene() {
    Node::onEnterScene();
    forEachOnce(protectedNodes, [](Node* child) { child->onEnterScene(); });
}

void ProtectedNode::onEnterTransitionFinished() {
    Node::onEnterTransitionFinished();
    forEachOnce(protectedNodes, [](Node* child) { child->onEnterTransitionFinished(); });
}

void ProtectedNode::onExitScene() {
    Node::onExitScene();
    forEachOnce(protectedNodes, [](Node* child) { child->onExitScene(); });
}

void ProtectedNode::onExitTransitionStarted() {
    Node::onExitTransitionStarted();
    forEachOnce(protectedNodes, [](Node* child) { child->onExitTransitionStarted(); });
}

void ProtectedNode::cleanupNode() {
    Node::cleanupNode();
    forEachOnce(protectedNodes, [](Node* child) { child->cleanupNode(); });
}

// ---- protected children

void ProtectedNode::attachProtectedChild(Node* child) {
    attachProtectedChildWithTag(child, child->getLocalOrder(), child->getTag());
}

void ProtectedNode::attachProtectedChildWithOrder(Node* child, int32_t order) {
    attachProtectedChildWithTag(child, order, child->getTag());
}

void ProtectedNode::attachProtectedChildWithTag(Node* child, int32_t order, int32_t tag) {
    if (protectedNodes.empty()) protectedNodes.reserve(4);
    protectedOrderStale = true;
    child->retain();
    protectedNodes.push_back(child);
    child->setLocalOrder(order);
    child->setTag(tag);
    child->setParentNode(this);
    child->setArrivalNumber(takeArrivalNumber());

    for (Node* up = this; up; up = up->getParentNode()) {
        if (auto* scene = dynamic_cast<Scene*>(up)) {
            scene->addChildToPhysicsWorld(child);
            break;
        }
    }

    if (runningFlag) {
        child->onEnterScene();
        if (enterTransitionDone) child->onEnterTransitionFinished();
    }
    if (colorCascades) updateCascadeColor();
    if (opacityCascades) updateCascadeOpacity();
}

Node* ProtectedNode::findProtectedChildByTag(int32_t tag) const {
    for (Node* child : protectedNodes) {
        if (child && child->getTag() == tag) return child;
    }
    return nullptr;
}

void ProtectedNode::removeProtectedChildNode(Node* child, bool cleanup) {
    auto found = std::find(protectedNodes.begin(), protectedNodes.end(), child);
    if (found == protectedNodes.end()) return;
    child->retain();
    if (runningFlag) {
        child->onExitTransitionStarted();
        child->onExitScene();
    }
    if (cleanup) child->cleanupNode();
    child->setParentNode(nullptr);
    found = std::find(protectedNodes.begin(), protectedNodes.end(), child);
    if (found != protectedNodes.end()) {
        protectedNodes.erase(found);
        child->release();
    }
    child->release();
}

void ProtectedNode::removeProtectedChildWithTag(int32_t tag, bool cleanup) {
    if (Node* child = findProtectedChildByTag(tag)) removeProtectedChildNode(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildNodes() { removeAllProtectedChildNodesWithCleanup(true); }

void ProtectedNode::removeAllProtectedChildNodesWithCleanup(bool cleanup) {
    forEachOnce(protectedNodes, [&](Node* child) {
        if (runningFlag) {
            child->onExitTransitionStarted();
            child->onExitScene();
        }
        if (cleanup) child->cleanupNode();
        child->setParentNode(nullptr);
    });
    std::vector<Node*> released;
    released.swap(protectedNodes);
    for (Node* child : released) child->release();
}

void ProtectedNode::reorderProtectedChildNode(Node* child, int32_t order) {
    protectedOrderStale = true;
    child->setArrivalNumber(takeArrivalNumber());
    child->setLocalOrder(order);
}

void ProtectedNode::sortProtectedChildNodes() {
    if (!protectedOrderStale) return;
    std::sort(protectedNodes.begin(), protectedNodes.end(), &Node::compareOrder);
    protectedOrderStale = false;
}

// ---- visit

void ProtectedNode::visitAllChildrenAroundDraw(Renderer* renderer, uint32_t flags, bool cameraChecked) {
    sortChildNodes();
    sortProtectedChildNodes();
    std::size_t i = 0;
    for (; i < childNodes.size(); ++i) {
        Node* child = childNodes[i];
        if (!child || child->getLocalOrder() >= 0) break;
        child->visitNode(renderer, modelView, flags);
    }
    std::size_t j = 0;
    for (; j < protectedNodes.size(); ++j) {
        Node* child = protectedNodes[j];
        if (!child || child->getLocalOrder() >= 0) break;
        child->visitNode(renderer, modelView, flags);
    }
    if (!cameraChecked || isVisibleToCamera()) draw(renderer, modelView, flags);
    for (; j < protectedNodes.size(); ++j) protectedNodes[j]->visitNode(renderer, modelView, flags);
    for (; i < childNodes.size(); ++i) childNodes[i]->visitNode(renderer, modelView, flags);
}

void ProtectedNode::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visibleFlag || !isVisibleToCamera()) return;
    const uint32_t flags = computeVisitFlags(parentTransform, parentFlags);
    owningDirector->pushMatrix(0);
    owningDirector->loadMatrix(0, modelView);

    visitAllChildrenAroundDraw(renderer, flags, true);

    owningDirector->popMatrix(0);
}

// ---- colour, opacity, camera mask

void ProtectedNode::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    for (Node* child : protectedNodes) child->updateDisplayedOpacity(shownOpacity);
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    for (Node* child : protectedNodes) child->updateDisplayedColor(shownColor);
}

void ProtectedNode::setCameraMask(uint16_t mask, bool applyChildren) {
    Node::setCameraMask(mask, applyChildren);
    if (applyChildren) {
        for (Node* child : protectedNodes) child->setCameraMask(mask, true);
    }
}

void ProtectedNode::disableCascadeOpacity() {
    Node::disableCascadeOpacity();
    for (Node* child : protectedNodes) child->updateDisplayedOpacity(255);
}

void ProtectedNode::disableCascadeColor() {
    Node::disableCascadeColor();
    for (Node* child : protectedNodes) child->updateDisplayedColor(Color3B::WHITE);
}

}  // namespace sg
