#include "2d/Sprite.h"

#include <algorithm>
#include <new>

#include "2d/Animation.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TextureLookup.h"
#include "base/Director.h"
#include "base/Logging.h"
#include "common/DLog.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

template <class Init>
Sprite* makeSprite(Sprite* sprite, Init&& initialise) {
    if (!sprite) return nullptr;
    if (!initialise(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

float contentScale() { return Director::getInstance()->getContentScale(); }

}  // namespace

// A sprite made here is constructed through the protected constructor.
struct SpriteAccess : Sprite {
    static Sprite* allocate() { return new (std::nothrow) SpriteAccess(); }
};

Sprite* Sprite::make(Texture2D* texture) {
    return makeSprite(SpriteAccess::allocate(), [&](Sprite* s) { return s->initFromTexture(texture); });
}

Sprite* Sprite::makeWithTextureArea(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite(SpriteAccess::allocate(),
                      [&](Sprite* s) { return s->initFromTextureRectRotated(texture, rect, rotated); });
}

Sprite* Sprite::makeFromFile(const std::string& path) {
    return makeSprite(SpriteAccess::allocate(), [&](Sprite* s) { return s->initFromFile(path); });
}

Sprite* Sprite::makeFromFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return makeSprite(SpriteAccess::allocate(), [&](Sprite* s) { return s->initFromSpriteFrame(frame); });
}

Sprite* Sprite::makeEmpty() {
    return makeSprite(SpriteAccess::allocate(), [](Sprite* s) { return s->init(); });
}

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (displayedFrame) displayedFrame->release();
    displayedFrame = nullptr;
    if (texture) texture->release();
    texture = nullptr;
}

std::string Sprite::getDescriptionText() const {
    Texture2D* shown = owningBatch ? owningBatch->getTexture() : texture;
    return formatString("<Sprite | Tag = %d, TextureID = %d>", intTag, shown ? static_cast<int>(shown->getName()) : 0);
}

// ---- initialisers

bool Sprite::init() { return initFromTextureRect(nullptr, Rect()); }

bool Sprite::initFromTexture(Texture2D* tex) {
    Rect rect;
    if (tex) rect.size = tex->getContentSize();
    return initFromTextureRect(tex, rect);
}

bool Sprite::initFromTextureRect(Texture2D* tex, const Rect& rect) { return initFromTextureRectRotated(tex, rect, false); }

bool Sprite::initFromTextureRectRotated(Texture2D* tex, const Rect& rect, bool rotated) {
    bool result = false;
    if (Node::init()) {
        owningBatch = nullptr;
        subtreeDirty = false;
        setQuadDirty(false);
        opacityModifiesColor = true;
        blend = kBlendAlphaPremultiplied;
        flipHorizontal = flipVertical = false;
        setAnchor(Vec2(0.5f, 0.5f));
        vertexOrigin = Vec2::ZERO;
        quad = TexturedQuad{};
        for (QuadCorner* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) corner->colors = Color4B(255, 255, 255, 255);
        setGLProgramState(GLProgramState::getOrCreateForProgramName("ShaderPositionTextureColor_noMVP"));
        setTexture(tex);
        setTextureAreaRotated(rect, rotated, rect.size);
        setBatchNode(nullptr);
        result = true;
    }
    subtreeDirty = true;
    setQuadDirty(true);
    return result;
}

bool Sprite::initFromSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    const bool result = initFromTextureRect(frame->getFrameTexture(), frame->getArea());
    setDisplayFrame(frame);
    return result;
}

bool Sprite::initFromFrameName(const std::string& name) {
    return initFromSpriteFrame(SpriteFrameCache::getInstance()->findFrame(name));
}

bool Sprite::initFromFile(const std::string& path) {
    Texture2D* tex = TextureLookup::addImage(path);
    if (!tex) return false;
    return initFromTextureRect(tex, Rect(Vec2::ZERO, tex->getContentSize()));
}

bool Sprite::initFromFileRect(const std::string& path, const Rect& rect) {
    Texture2D* tex = TextureLookup::addImage(path);
    if (!tex) return false;
    return initFromTextureRect(tex, rect);
}

// ---- texture and area

void Sprite::setTexture(Texture2D* tex) {
    if (!tex) tex = TextureLookup::whiteTexture();
    if (owningBatch) return;
    if (tex == texture) return;
    if (tex) tex->retain();
    if (texture) texture->release();
    texture = tex;
    updateBlendForTexture();
}

Texture2D* Sprite::getTexture() const { return texture; }

void Sprite::setTextureFromFile(const std::string& path) {
    Texture2D* tex = TextureLookup::addImage(path);
    setTexture(tex);
    setTextureArea(tex ? Rect(Vec2::ZERO, tex->getContentSize()) : Rect());
}

void Sprite::setTextureArea(const Rect& rect) { setTextureAreaRotated(rect, false, rect.size); }

void Sprite::setVertexArea(const Rect& rect) { textureArea = rect; }

void Sprite::placeCornersInNodeSpace() {
    const float x1 = vertexOrigin.x;
    const float y1 = vertexOrigin.y;
    const float x2 = x1 + textureArea.size.width;
    const float y2 = y1 + textureArea.size.height;
    quad.bl.vertices = Vec3(x1, y1, 0.0f);
    quad.br.vertices = Vec3(x2, y1, 0.0f);
    quad.tl.vertices = Vec3(x1, y2, 0.0f);
    quad.tr.vertices = Vec3(x2, y2, 0.0f);
}

void Sprite::setTextureAreaRotated(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    textureAreaRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexArea(rect);
    setTextureCoords(rect);

    Vec2 relative = frameOffset;
    if (flipHorizontal) relative.x = -relative.x;
    if (flipVertical) relative.y = -relative.y;
    vertexOrigin = Vec2(relative.x + (contentExtent.width - textureArea.size.width) / 2,
                        relative.y + (contentExtent.height - textureArea.size.height) / 2);

    if (owningBatch) {
        setQuadDirty(true);
        return;
    }
    placeCornersInNodeSpace();
}

void Sprite::setTextureCoords(const Rect& rect) {
    const float scale = contentScale();
    const float x = rect.origin.x * scale;
    const float y = rect.origin.y * scale;
    const float width = rect.size.width * scale;
    const float height = rect.size.height * scale;

    Texture2D* tex = owningBatch ? owningBatch->getTexture() : texture;
    if (!tex) return;
    const float w = static_cast<float>(tex->getPixelsWide());
    const float h = static_cast<float>(tex->getPixelsHigh());

    if (textureAreaRotated) {
        float left = x / w;
        float right = (x + height) / w;
        float top = y / h;
        float bottom = (y + width) / h;
        if (flipHorizontal) std::swap(top, bottom);
        if (flipVertical) std::swap(left, right);
        quad.bl.texCoords.u = left, quad.bl.texCoords.v = top;
        quad.br.texCoords.u = left, quad.br.texCoords.v = bottom;
        quad.tl.texCoords.u = right, quad.tl.texCoords.v = top;
        quad.tr.texCoords.u = right, quad.tr.texCoords.v = bottom;
    } else {
        float left = x / w;
        float right = (x + width) / w;
        float top = y / h;
        float bottom = (y + height) / h;
        if (flipHorizontal) std::swap(left, right);
        if (flipVertical) std::swap(top, bottom);
        quad.bl.texCoords.u = left, quad.bl.texCoords.v = bottom;
        quad.br.texCoords.u = right, quad.br.texCoords.v = bottom;
        quad.tl.texCoords.u = left, quad.tl.texCoords.v = top;
        quad.tr.texCoords.u = right, quad.tr.texCoords.v = top;
    }
}

void Sprite::updateBlendForTexture() {
    applyTextureBlend(texture, blend);
}

void Sprite::setBlend(const BlendFunc& value) { blend = value; }
const BlendFunc& Sprite::getBlend() const { return blend; }

// ---- frames

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (frame != displayedFrame) {
        frame->retain();
        if (displayedFrame) displayedFrame->release();
        displayedFrame = frame;
    }
    frameOffset = frame->getTrimOffset();
    Texture2D* frameTexture = frame->getFrameTexture();
    if (frameTexture != texture) setTexture(frameTexture);
    textureAreaRotated = frame->isRotated();
    setTextureAreaRotated(frame->getArea(), frame->isRotated(), frame->getUntrimmedSize());
}

void Sprite::setDisplayFrameAlias(SpriteFrame* frame) { setDisplayFrame(frame); }

void Sprite::setDisplayFrameByName(const std::string& name) {
    setDisplayFrame(SpriteFrameCache::getInstance()->findFrame(name));
}

bool Sprite::isShowingFrame(SpriteFrame* frame) const {
    if (!frame) return false;
    if (!frame->getArea().equals(textureArea)) return false;
    Texture2D* frameTexture = frame->getFrameTexture();
    const uint32_t frameName = frameTexture ? frameTexture->getName() : 0;
    const uint32_t ownName = texture ? texture->getName() : 0;
    if (frameName != ownName) return false;
    return frame->getTrimOffset().nearlyEquals(frameOffset);
}

SpriteFrame* Sprite::captureDisplayFrame() const {
    const float scale = contentScale();
    return SpriteFrame::makeWithTexture(
        texture,
        Rect(textureArea.origin.x * scale, textureArea.origin.y * scale, textureArea.size.width * scale,
             textureArea.size.height * scale),
        textureAreaRotated, frameOffset * scale, contentExtent.scaled(scale));
}

SpriteFrame* Sprite::captureDisplayFrameAlias() const { return captureDisplayFrame(); }
SpriteFrame* Sprite::captureDisplayFrameAlias2() const { return captureDisplayFrame(); }

void Sprite::showAnimationFrame(const std::string& animationName, int64_t index) {
    Animation* animation = AnimationCache::getInstance()->findAnimation(animationName);
    if (!animation) return;
    const auto& frames = animation->getAnimationFrames();
    if (index < 0 || index >= static_cast<int64_t>(frames.size()) || !frames[index]) return;
    setDisplayFrame(frames[index]->getShownFrame());
}

// ---- flips

void Sprite::setFlipHorizontal(bool flip) {
    if (flip == flipHorizontal) return;
    flipHorizontal = flip;
    setTextureAreaRotated(textureArea, textureAreaRotated, contentExtent);
}

void Sprite::setFlipVertical(bool flip) {
    if (flip == flipVertical) return;
    flipVertical = flip;
    setTextureAreaRotated(textureArea, textureAreaRotated, contentExtent);
}

// ---- colour

void Sprite::setOpacityModifiesColor(bool modifies) {
    if (modifies == opacityModifiesColor) return;
    opacityModifiesColor = modifies;
    updateColor();
}

bool Sprite::isOpacityModifiesColor() const { return opacityModifiesColor; }

void Sprite::updateColor() {
    Color4B color(shownColor.r, shownColor.g, shownColor.b, shownOpacity);
    if (opacityModifiesColor) {
        const float factor = shownOpacity / 255.0f;
        color.r = static_cast<uint8_t>(color.r * factor);
        color.g = static_cast<uint8_t>(color.g * factor);
        color.b = static_cast<uint8_t>(color.b * factor);
    }
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
    if (owningBatch) {
        if (atlasSlot != -1)
            writeQuadToAtlas();
        else
            setQuadDirty(true);
    }
}

// ---- dirty marks and transform setters

bool Sprite::isQuadDirty() const { return quadDirty; }
void Sprite::setQuadDirty(bool dirty) { quadDirty = dirty; }

void Sprite::applyDirtyRule() {
    if (subtreeDirty) return;
    subtreeDirty = true;
    setQuadDirty(true);
    if (!childNodes.empty()) setDirtyRecursively(true);
}

void Sprite::setDirtyRecursively(bool value) {
    subtreeDirty = value;
    setQuadDirty(value);
    for (Node* child : childNodes) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setDirtyRecursively(true);
    }
}

void Sprite::setHorizontalScale(float scale) {
    Node::setHorizontalScale(scale);
    applyDirtyRule();
}
void Sprite::setVerticalScale(float scale) {
    Node::setVerticalScale(scale);
    applyDirtyRule();
}
void Sprite::setUniformScale(float scale) {
    Node::setUniformScale(scale);
    applyDirtyRule();
}
void Sprite::setScaleXY(float x, float y) {
    Node::setScaleXY(x, y);
    applyDirtyRule();
}
void Sprite::setPositionFromVec2(const Vec2& position) {
    Node::setPositionFromVec2(position);
    applyDirtyRule();
}
void Sprite::setPositionXY(float x, float y) {
    Node::setPositionXY(x, y);
    applyDirtyRule();
}
void Sprite::setPositionZ(float z) {
    Node::setPositionZ(z);
    applyDirtyRule();
}
void Sprite::setHorizontalSkew(float degrees) {
    Node::setHorizontalSkew(degrees);
    applyDirtyRule();
}
void Sprite::setVerticalSkew(float degrees) {
    Node::setVerticalSkew(degrees);
    applyDirtyRule();
}
void Sprite::setAnchor(const Vec2& value) {
    Node::setAnchor(value);
    applyDirtyRule();
}
void Sprite::setVisible(bool visible) {
    Node::setVisible(visible);
    applyDirtyRule();
}
void Sprite::setRotationDegrees(float degrees) {
    Node::setRotationDegrees(degrees);
    applyDirtyRule();
}
void Sprite::setRotationSkewX(float degrees) {
    Node::setRotationSkewX(degrees);
    applyDirtyRule();
}
void Sprite::setRotationSkewY(float degrees) {
    Node::setRotationSkewY(degrees);
    applyDirtyRule();
}
void Sprite::setIgnoreAnchorForPosition(bool ignore) { Node::setIgnoreAnchorForPosition(ignore); }

// ---- batch membership

SpriteBatchNode* Sprite::getBatchNode() const { return owningBatch; }

void Sprite::setBatchNode(SpriteBatchNode* batch) {
    owningBatch = batch;
    if (batch) {
        batchTransform = Mat4::IDENTITY;
        textureAtlasRef = batch->getTextureAtlas();
    } else {
        atlasSlot = -1;
        textureAtlasRef = nullptr;
        subtreeDirty = false;
        setQuadDirty(false);
        placeCornersInNodeSpace();
    }
}

void Sprite::writeQuadToAtlas() {
    if (owningBatch && textureAtlasRef) owningBatch->writeSpriteQuad(quad, atlasSlot);
}

void Sprite::refreshTransforms() {
    if (isQuadDirty()) {
        Node* batchNode = owningBatch;
        auto* parentSprite = (parentNode && parentNode != batchNode) ? dynamic_cast<Sprite*>(parentNode) : nullptr;
        if (!visibleFlag || (parentSprite && parentSprite->hiddenByAncestor)) {
            quad.bl.vertices = quad.br.vertices = quad.tl.vertices = quad.tr.vertices = Vec3();
            hiddenByAncestor = true;
        } else {
            hiddenByAncestor = false;
            if (parentSprite)
                batchTransform = parentSprite->batchTransform * getParentSpaceTransform();
            else
                batchTransform = getParentSpaceTransform();
            const float* m = batchTransform.m;
            const float x1 = vertexOrigin.x;
            const float y1 = vertexOrigin.y;
            const float x2 = x1 + textureArea.size.width;
            const float y2 = y1 + textureArea.size.height;
            auto place = [&](QuadCorner& corner, float x, float y) {
                corner.vertices = Vec3(x * m[0] + y * m[4] + m[12], x * m[1] + y * m[5] + m[13], zPosition);
            };
            place(quad.bl, x1, y1);
            place(quad.br, x2, y1);
            place(quad.tl, x1, y2);
            place(quad.tr, x2, y2);
        }
        if (textureAtlasRef) writeQuadToAtlas();
        subtreeDirty = false;
        setQuadDirty(false);
    }
    Node::refreshTransforms();
}

// ---- children

void Sprite::attachChildWithTag(Node* child, int32_t order, int32_t tag) {
    if (owningBatch) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        VRN_ASSERT(sprite != nullptr, "only sprites can be children of a batched sprite");
        owningBatch->appendSprite(sprite);
        if (!childOrderStale) setReorderDirtyUpToBatch();
    }
    Node::attachChildWithTag(child, order, tag);
}

void Sprite::attachChildWithName(Node* child, int32_t order, const std::string& name) {
    if (owningBatch) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        VRN_ASSERT(sprite != nullptr, "only sprites can be children of a batched sprite");
        owningBatch->appendSprite(sprite);
        if (!childOrderStale) setReorderDirtyUpToBatch();
    }
    Node::attachChildWithName(child, order, name);
}

void Sprite::removeChildNode(Node* child, bool cleanup) {
    if (owningBatch) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) owningBatch->detachSpriteQuads(sprite);
    }
    Node::removeChildNode(child, cleanup);
}

void Sprite::removeAllChildNodesWithCleanup(bool cleanup) {
    if (owningBatch) {
        for (Node* child : std::vector<Node*>(childNodes)) {
            if (auto* sprite = dynamic_cast<Sprite*>(child)) owningBatch->detachSpriteQuads(sprite);
        }
    }
    Node::removeAllChildNodesWithCleanup(cleanup);
}

void Sprite::reorderChildNode(Node* child, int32_t order) {
    if (owningBatch && !childOrderStale) {
        setReorderDirtyUpToBatch();
        owningBatch->setReorderPending(true);
    }
    Node::reorderChildNode(child, order);
}

void Sprite::sortChildNodes() {
    if (!childOrderStale) return;
    std::sort(childNodes.begin(), childNodes.end(), &Node::compareOrder);
    if (owningBatch) {
        for (Node* child : childNodes) child->sortChildNodes();
    }
    childOrderStale = false;
}

void Sprite::setReorderDirtyUpToBatch() {
    if (childOrderStale) return;
    childOrderStale = true;
    Node* batchNode = owningBatch;
    for (Node* node = parentNode; node && node != batchNode; node = node->getParentNode()) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setReorderDirtyUpToBatch();
    }
}

// ---- drawing

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (flags & VisitFlagTransform) insideView = renderer->checkVisibility(transform, contentExtent);
    if (!insideView) return;
    drawCommand.init(globalOrder, texture ? texture->getName() : 0, programState, blend, &quad, 1, transform, flags);
    if (depthTested) drawCommand.forceDepthTested3D();
    renderer->addCommand(&drawCommand);
}

}  // namespace sg
