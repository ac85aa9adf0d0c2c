#pragma once
// The mix-in every engine widget and view carries beside its scene-engine base. It is not a node
// itself: it points back at the sg::Node it augments and adds a name, layout margins, the
// readiness protocol of nodes whose content arrives later (async responders, not owned), dimming
// passed down to augmented children, the touch and enabled flags, lookup of named descendants
// and per-frame callbacks whose exceptions are caught.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "2d/Node.h"

namespace Vrn {

struct Margins {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class AugmentedNode {
public:
    explicit AugmentedNode(sg::Node* node) : m_node(node) {}
    virtual ~AugmentedNode() = default;
    AugmentedNode(const AugmentedNode&) = delete;
    AugmentedNode& operator=(const AugmentedNode&) = delete;

    // Readiness: a responder is told true when this node becomes ready, false when the node is
    // cleaned up first.
    virtual Margins getMargins() const { return m_margins; }
    virtual void onAsyncNodeReady(AugmentedNode* node, const bool& success);
    virtual void markNotReady() { m_ready = false; }
    virtual void markReady();
    bool isReady() const { return m_ready; }
    void addAsyncResponder(AugmentedNode* responder);
    // A responder that goes away before this node is ready takes itself off the list.
    void removeAsyncResponder(AugmentedNode* responder);
    void cancelAsyncResponders();

    // Layout.
    virtual void setZIndex(int order);
    virtual void setLayoutWidth(float width) = 0;
    virtual void setLayoutHeight(float height) = 0;
    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual float getHalfWidth() { return getWidth() * 0.5f; }
    virtual float getHalfHeight() { return getHeight() * 0.5f; }
    // Moves the node by the change of its margins.
    virtual void setMargins(const Margins& margins);

    // Dimming, passed to the augmented children while dimmable.
    virtual void setDimmed(bool dimmed);
    virtual void setDimmable(bool dimmable);
    virtual bool isDimmable() const { return m_dimmable; }

    // Touch and enabled flags.
    virtual void setEatsTouches(bool eats) { m_eatsTouches = eats; }
    virtual bool eatsTouches() const { return m_eatsTouches; }
    virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    virtual bool isTouchEnabled() const { return m_touchEnabled; }
    virtual bool isVisibleInHierarchy() const;
    virtual void setEnabledRecursive(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // A flag of the node's own layout, kept for the layout code to read.
    void setLayoutFlag(bool flag) { m_layoutFlag = flag; }
    bool layoutFlag() const { return m_layoutFlag; }

    // Names and lookup.
    // The layout name (distinct from the scene node's own name).
    const std::string& getAugmentedName() const { return m_name; }
    void setAugmentedName(const std::string& name) { m_name = name; }
    const std::string& getLayoutFileName() const { return m_layoutFileName; }
    void setLayoutFileName(const std::string& name) { m_layoutFileName = name; }
    // The names of the named augmented ancestors and the node, root first.
    std::vector<std::string> namePath() const;
    // The name path joined with ".".
    std::string getPath() const;
    sg::Node* asNode() const { return m_node; }

    // The first T named name below root, depth first in pre-order; null when none.
    template <class T>
    static T* findChild(sg::Node* root, std::string_view name);
    // As findChild; fatal when missing.
    template <class T>
    static T* getChild(sg::Node* root, std::string_view name);
    // Every T below root, depth first in pre-order.
    template <class T>
    static void collectChildren(sg::Node* root, std::vector<T*>& out);
    // A dotted path of names ("panel.title"); content errors and null when a part is missing.
    static AugmentedNode* findChildByPath(sg::Node* root, std::string_view path);
    // Settings of children by key "path:property" (path as findChildByPath): "visible" (bool),
    // "text" of a label and "image" of a sprite (text; empty shows nothing). A missing child or
    // a property of the wrong kind is a content error and changes nothing.
    using PropertyValue = std::variant<bool, std::string>;
    using Properties = std::vector<std::pair<std::string, PropertyValue>>;
    static void applyProperties(sg::Node* root, const Properties& properties);

    // Runs the callback every frame under the key; a standard exception it throws is shown in
    // the error modal and unschedules the key.
    void schedule(const std::function<void(float)>& callback, const std::string& key);

    // The augmented node of a scene node, or null.
    static AugmentedNode* of(sg::Node* node) { return dynamic_cast<AugmentedNode*>(node); }

private:
    static void failMissingChild(std::string_view name);

    sg::Node* m_node;
    Margins m_margins;
    std::string m_layoutFileName;
    std::string m_name;
    std::vector<AugmentedNode*> m_asyncResponders;
    bool m_touchEnabled = true;
    bool m_eatsTouches = false;
    bool m_dimmable = true;
    bool m_ready = true;
    bool m_enabled = true;
    bool m_layoutFlag = false;
};

template <class T>
T* AugmentedNode::findChild(sg::Node* root, std::string_view name)
{
    if (!root) return nullptr;
    for (sg::Node* child : root->getChildNodesConst()) {
        if (T* match = dynamic_cast<T*>(child)) {
            if (AugmentedNode* augmented = dynamic_cast<AugmentedNode*>(child); augmented && augmented->m_name == name)
                return match;
        }
        if (T* below = findChild<T>(child, name)) return below;
    }
    return nullptr;
}

template <class T>
void AugmentedNode::collectChildren(sg::Node* root, std::vector<T*>& out)
{
    if (!root) return;
    for (sg::Node* child : root->getChildNodesConst()) {
        if (T* match = dynamic_cast<T*>(child)) out.push_back(match);
        collectChildren<T>(child, out);
    }
}

template <class T>
T* AugmentedNode::getChild(sg::Node* root, std::string_view name)
{
    T* child = findChild<T>(root, name);
    if (!child) failMissingChild(name);
    return child;
}

}  // namespace Vrn
