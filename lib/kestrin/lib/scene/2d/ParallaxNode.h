#pragma once
// A node that moves each registered child at its own rate relative to the node's absolute
// position, for layered scrolling backgrounds.

#include "2d/Node.h"

namespace sg {

struct RefArray;

// One registered child: its ratio and its offset at absolute position (0, 0).
class PointObject : public Ref {
public:
    static PointObject* make(const Vec2& ratio, const Vec2& offset);

    const Vec2& getRatio() const { return ratio; }
    const Vec2& getOffset() const { return offset; }
    Node* getTarget() const { return target; }
    void setTarget(Node* node) { target = node; }

private:
    PointObject(const Vec2& r, const Vec2& o) : ratio(r), offset(o) {}

    Vec2 ratio;
    Vec2 offset;
    Node* target = nullptr;
};

class ParallaxNode : public Node {
public:
    static ParallaxNode* make();

    ~ParallaxNode() override;

    // Children join only through attachChildWithRatio: these do nothing.
    void attachChildWithTag(Node* child, int32_t order, int32_t tag) override;
    void attachChildWithName(Node* child, int32_t order, const std::string& name) override;
    void removeChildNode(Node* child, bool cleanup) override;
    void removeAllChildNodesWithCleanup(bool cleanup) override;
    // Repositions the children when the absolute position moved, then visits.
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    void attachChildWithRatio(Node* child, int32_t order, const Vec2& ratio, const Vec2& offset);
    // This node's position plus that of every ancestor.
    Vec2 absolutePosition();

    const RefArray* getParallaxEntries() const { return parallaxEntries; }

protected:
    ParallaxNode();

    Vec2 lastAbsolutePosition{-100.0f, -100.0f};
    RefArray* parallaxEntries = nullptr;
};

}  // namespace sg
