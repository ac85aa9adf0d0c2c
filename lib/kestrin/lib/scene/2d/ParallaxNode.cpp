#include "2d/ParallaxNode.h"

#include <new>

#include "base/RefArray.h"

namespace sg {

namespace {
Vec2 placeFor(const PointObject* entry, const Vec2& a) {
    const Vec2& offset = entry->getOffset();
    const Vec2& ratio = entry->getRatio();
    return Vec2(offset.x + (a.x * ratio.x - a.x), offset.y + (a.y * ratio.y - a.y));
}
}  // namespace

PointObject* PointObject::make(const Vec2& ratio, const Vec2& offset) {
    auto* entry = new (std::nothrow) PointObject(ratio, offset);
    if (!entry) return nullptr;
    entry->autorelease();
    return entry;
}

ParallaxNode* ParallaxNode::make() {
    auto* node = new (std::nothrow) ParallaxNode();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ParallaxNode::ParallaxNode() { parallaxEntries = RefArray::make(5); }

ParallaxNode::~ParallaxNode() {
    if (parallaxEntries) RefArray::destroy(&parallaxEntries);
}

void ParallaxNode::attachChildWithTag(Node*, int32_t, int32_t) {}
void ParallaxNode::attachChildWithName(Node*, int32_t, const std::string&) {}

void ParallaxNode::attachChildWithRatio(Node* child, int32_t order, const Vec2& ratio, const Vec2& offset) {
    PointObject* entry = PointObject::make(ratio, offset);
    entry->setTarget(child);
    parallaxEntries->append(entry);

    const Vec2 a = absolutePosition();
    child->setPositionFromVec2(placeFor(entry, a));
    Node::attachChildWithName(child, order, child->getName());
}

Vec2 ParallaxNode::absolutePosition() {
    Vec2 position = planePosition;
    for (Node* up = getParentNode(); up; up = up->getParentNode()) position += up->getPositionRef();
    return position;
}

void ParallaxNode::removeChildNode(Node* child, bool cleanup) {
    for (int64_t i = 0; i < parallaxEntries->count; ++i) {
        if (static_cast<PointObject*>(parallaxEntries->items[i])->getTarget() == child) {
            parallaxEntries->removeAt(i, true);
            break;
        }
    }
    Node::removeChildNode(child, cleanup);
}

void ParallaxNode::removeAllChildNodesWithCleanup(bool cleanup) {
    parallaxEntries->removeAll();
    Node::removeAllChildNodesWithCleanup(cleanup);
}

void ParallaxNode::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const Vec2 a = absolutePosition();
    if (!a.nearlyEquals(lastAbsolutePosition)) {
        for (int64_t i = 0; i < parallaxEntries->count; ++i) {
            auto* entry = static_cast<PointObject*>(parallaxEntries->items[i]);
            const Vec2 place = placeFor(entry, a);
            entry->getTarget()->setPositionXY(place.x, place.y);
        }
        lastAbsolutePosition = a;
    }
    Node::visitNode(renderer, parentTransform, parentFlags);
}

}  // namespace sg
