#pragma once
// A node with a second child list, the protected children, which the ordinary child
// operations never touch but which are drawn, entered, exited and tinted with the node.

#include <vector>

#include "2d/Node.h"

namespace sg {

class ProtectedNode : public Node {
public:
    static ProtectedNode* make();

    // Clears the parent of every protected child, then releases them.
    ~ProtectedNode() override;

    void onEnterScene() override;
    void onEnterTransitionFinished() override;
    void onExitScene() override;
    void onExitTransitionStarted() override;
    void cleanupNode() override;
    // Ordinary children below zero, protected below zero, the node, protected, ordinary.
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // Protected children always receive the displayed value, cascading or not.
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCameraMask(uint16_t mask, bool applyChildren) override;
    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

    virtual void attachProtectedChild(Node* child);
    virtual void attachProtectedChildWithOrder(Node* child, int32_t order);
    virtual void attachProtectedChildWithTag(Node* child, int32_t order, int32_t tag);
    virtual Node* findProtectedChildByTag(int32_t tag) const;
    virtual void removeProtectedChildNode(Node* child, bool cleanup);
    virtual void removeProtectedChildWithTag(int32_t tag, bool cleanup);
    virtual void removeAllProtectedChildNodes();
    virtual void removeAllProtectedChildNodesWithCleanup(bool cleanup);
    virtual void reorderProtectedChildNode(Node* child, int32_t order);
    virtual void sortProtectedChildNodes();

    const std::vector<Node*>& getProtectedChildNodes() const { return protectedNodes; }

protected:
    ProtectedNode();

    // Sorts both child lists and visits them in order, this node drawn between those of negative
    // local order and the rest (with cameraChecked, only when visible to the visiting camera).
    // Called with this node's model-view loaded.
    void visitAllChildrenAroundDraw(Renderer* renderer, uint32_t flags, bool cameraChecked);

    std::vector<Node*> protectedNodes;
    bool protectedOrderStale = false;
};

}  // namespace sg
