#include "2d/SpriteBatchNode.h"

#include <algorithm>
#include <new>

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Logging.h"
#include "common/DLog.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace sg {

SpriteBatchNode* SpriteBatchNode::makeWithTexture(Texture2D* texture, int64_t capacity) {
    auto* node = new (std::nothrow) SpriteBatchNode();
    if (!node) return nullptr;
    if (!node->initFromTexture(texture, capacity)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SpriteBatchNode::SpriteBatchNode() = default;

SpriteBatchNode::~SpriteBatchNode() {
    if (atlas) atlas->release();
    atlas = nullptr;
}

std::string SpriteBatchNode::getDescriptionText() const { return formatString("<SpriteBatchNode | tag = %d>", intTag); }

bool SpriteBatchNode::init() {
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return false;
    texture->autorelease();
    return initFromTexture(texture, 0);
}

bool SpriteBatchNode::initFromTexture(Texture2D* texture, int64_t capacity) {
    blend = kBlendAlphaPremultiplied;
    if (texture && !texture->hasPremultipliedAlpha()) blend = kBlendAlphaNonPremultiplied;
    if (capacity == 0) capacity = kDefaultCapacity;
    if (atlas) atlas->release();
    atlas = new (std::nothrow) TextureAtlas();
    if (!atlas || !atlas->initWithTexture(texture, capacity)) return false;
    updateBlendForTexture();
    childNodes.reserve(static_cast<std::size_t>(capacity));
    batchedSprites.reserve(static_cast<std::size_t>(capacity));
    setGLProgramState(GLProgramState::getOrCreateForProgramName("ShaderPositionTextureColor"));
    return true;
}

Texture2D* SpriteBatchNode::getTexture() const { return atlas ? atlas->getTexture() : nullptr; }

void SpriteBatchNode::setTexture(Texture2D* texture) {
    atlas->setTexture(texture);
    updateBlendForTexture();
}

void SpriteBatchNode::setBlend(const BlendFunc& value) { blend = value; }
const BlendFunc& SpriteBatchNode::getBlend() const { return blend; }
TextureAtlas* SpriteBatchNode::getTextureAtlas() const { return atlas; }

void SpriteBatchNode::updateBlendForTexture() {
    applyTextureBlend(getTexture(), blend);
}

void SpriteBatchNode::growAtlas() {
    const int64_t capacity = (atlas->getCapacity() + 1) * 4 / 3;
    VRN_ASSERT(atlas->resizeCapacity(capacity), "sprite batch cannot grow its atlas to %lld quads",
               static_cast<long long>(capacity));
}

// ---- children

void SpriteBatchNode::attachChildWithTag(Node* child, int32_t order, int32_t tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    VRN_ASSERT(sprite != nullptr, "a sprite batch only takes sprites as children");
    Node::attachChildWithTag(child, order, tag);
    appendSprite(sprite);
}

void SpriteBatchNode::attachChildWithName(Node* child, int32_t order, const std::string& name) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    VRN_ASSERT(sprite != nullptr, "a sprite batch only takes sprites as children");
    Node::attachChildWithName(child, order, name);
    appendSprite(sprite);
}

void SpriteBatchNode::reorderChildNode(Node* child, int32_t order) {
    if (order == child->getLocalOrder()) return;
    Node::reorderChildNode(child, order);
}

void SpriteBatchNode::removeChildNode(Node* child, bool cleanup) {
    if (!child) return;
    if (auto* sprite = dynamic_cast<Sprite*>(child)) detachSpriteQuads(sprite);
    Node::removeChildNode(child, cleanup);
}

void SpriteBatchNode::removeAllChildNodesWithCleanup(bool cleanup) {
    for (Sprite* sprite : batchedSprites) sprite->setBatchNode(nullptr);
    Node::removeAllChildNodesWithCleanup(cleanup);
    batchedSprites.clear();
    atlas->removeAllQuads();
}

void SpriteBatchNode::setReorderPending(bool pending) { childOrderStale = pending; }

void SpriteBatchNode::writeSpriteQuad(const TexturedQuad& quad, int64_t slot) {
    if (slot >= 0) atlas->updateQuad(quad, slot);
}

void SpriteBatchNode::appendSprite(Sprite* sprite) {
    childOrderStale = true;
    sprite->setBatchNode(this);
    sprite->setQuadDirty(true);
    if (atlas->getTotalQuads() == atlas->getCapacity()) growAtlas();
    batchedSprites.push_back(sprite);
    const auto slot = static_cast<int64_t>(batchedSprites.size()) - 1;
    sprite->setAtlasSlot(slot);
    atlas->insertQuad(sprite->getQuad(), slot);
    for (Node* child : sprite->getChildNodes()) {
        if (auto* childSprite = dynamic_cast<Sprite*>(child)) appendSprite(childSprite);
    }
}

void SpriteBatchNode::detachSpriteQuads(Sprite* sprite) {
    atlas->removeQuadAtIndex(sprite->getAtlasSlot());
    sprite->setBatchNode(nullptr);
    auto it = std::find(batchedSprites.begin(), batchedSprites.end(), sprite);
    if (it != batchedSprites.end()) {
        for (auto later = it + 1; later != batchedSprites.end(); ++later) (*later)->setAtlasSlot((*later)->getAtlasSlot() - 1);
        batchedSprites.erase(it);
    }
    for (Node* child : sprite->getChildNodes()) {
        if (auto* childSprite = dynamic_cast<Sprite*>(child)) detachSpriteQuads(childSprite);
    }
}

void SpriteBatchNode::insertSpriteQuad(Sprite* sprite, int64_t slot) {
    while (slot >= atlas->getCapacity() || atlas->getTotalQuads() == atlas->getCapacity()) growAtlas();
    sprite->setBatchNode(this);
    sprite->setAtlasSlot(slot);
    atlas->insertQuad(sprite->getQuad(), slot);
    sprite->setQuadDirty(true);
    sprite->refreshTransforms();
}

void SpriteBatchNode::attachSpriteAtSlot(Sprite* sprite, int32_t order, int32_t tag) {
    sprite->setAtlasSlot(order);
    auto it = std::find_if(batchedSprites.begin(), batchedSprites.end(),
                           [order](Sprite* s) { return s->getAtlasSlot() >= order; });
    batchedSprites.insert(it, sprite);
    Node::attachChildWithTag(sprite, order, tag);
    childOrderStale = false;
}

// ---- ordering

void SpriteBatchNode::sortChildNodes() {
    if (!childOrderStale) return;
    std::sort(childNodes.begin(), childNodes.end(), &Node::compareOrder);
    if (!childNodes.empty()) {
        for (Node* child : childNodes) child->sortChildNodes();
        int64_t counter = 0;
        for (Node* child : childNodes) {
            if (auto* sprite = dynamic_cast<Sprite*>(child)) reassignAtlasSlots(sprite, counter);
        }
    }
    childOrderStale = false;
}

void SpriteBatchNode::takeNextSlot(Sprite* sprite, int64_t& counter) {
    const int64_t oldSlot = sprite->getAtlasSlot();
    sprite->setAtlasSlot(counter);
    sprite->setArrivalNumber(0);
    if (oldSlot != counter) swapAtlasSlots(oldSlot, counter);
    ++counter;
}

void SpriteBatchNode::reassignAtlasSlots(Sprite* sprite, int64_t& counter) {
    std::vector<Node*>& children = sprite->getChildNodes();
    if (children.empty()) {
        takeNextSlot(sprite, counter);
        return;
    }
    bool taken = false;
    if (children.front()->getLocalOrder() >= 0) {
        takeNextSlot(sprite, counter);
        taken = true;
    }
    for (Node* child : children) {
        if (!taken && child->getLocalOrder() >= 0) {
            takeNextSlot(sprite, counter);
            taken = true;
        }
        if (auto* childSprite = dynamic_cast<Sprite*>(child)) reassignAtlasSlots(childSprite, counter);
    }
    if (!taken) takeNextSlot(sprite, counter);
}

void SpriteBatchNode::swapAtlasSlots(int64_t oldSlot, int64_t newSlot) {
    TexturedQuad* quads = atlas->getQuads();
    std::swap(quads[oldSlot], quads[newSlot]);
    batchedSprites[static_cast<std::size_t>(newSlot)]->setAtlasSlot(oldSlot);
    std::swap(batchedSprites[static_cast<std::size_t>(oldSlot)], batchedSprites[static_cast<std::size_t>(newSlot)]);
}

// ---- drawing

void SpriteBatchNode::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visibleFlag || !isVisibleToCamera()) return;
    sortChildNodes();
    const uint32_t flags = computeVisitFlags(parentTransform, parentFlags);
    owningDirector->pushMatrix(0);
    owningDirector->loadMatrix(0, modelView);
    draw(renderer, modelView, flags);
    owningDirector->popMatrix(0);
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (atlas->getTotalQuads() == 0) return;
    for (Node* child : childNodes) child->refreshTransforms();
    batchCommand.init(globalOrder, getGLProgram(), blend, atlas, transform, flags);
    renderer->addCommand(&batchCommand);
}

}  // namespace sg
