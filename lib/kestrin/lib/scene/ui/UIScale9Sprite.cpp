#include "ui/UIScale9Sprite.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"

namespace sg::ui {

namespace {
// What the sprite shows now, as a frame; null without a texture.
SpriteFrame* currentFrameOf(Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->captureDisplayFrame() : nullptr;
}

bool isZeroSize(const Size& s) {
    return std::fabs(s.width) < 1.1920929e-7f && std::fabs(s.height) < 1.1920929e-7f;
}

Rect intersectWith(const Rect& r, const Rect& area) {
    const float x0 = std::max(r.origin.x, area.origin.x);
    const float y0 = std::max(r.origin.y, area.origin.y);
    const float x1 = std::min(r.origin.x + r.size.width, area.origin.x + area.size.width);
    const float y1 = std::min(r.origin.y + r.size.height, area.origin.y + area.size.height);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void retainInto(Sprite*& slot, Sprite* sprite) {
    if (sprite) sprite->retain();
    if (slot) slot->release();
    slot = sprite;
}
}  // namespace

Scale9Sprite* Scale9Sprite::make() {
    auto* node = new (std::nothrow) Scale9Sprite();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Scale9Sprite::Scale9Sprite() = default;

Scale9Sprite::~Scale9Sprite() {
    releaseSlices();
    if (sourceSprite) sourceSprite->release();
    sourceSprite = nullptr;
}

bool Scale9Sprite::init() { return initFromSpriteRect(nullptr, Rect::ZERO, Rect::ZERO); }

// ---- flips

void Scale9Sprite::setHorizontalScale(float scale) { Node::setHorizontalScale(horizontalFlip ? -scale : scale); }
float Scale9Sprite::getHorizontalScale() const {
    return horizontalFlip ? -Node::getHorizontalScale() : Node::getHorizontalScale();
}
void Scale9Sprite::setVerticalScale(float scale) { Node::setVerticalScale(verticalFlip ? -scale : scale); }
float Scale9Sprite::getVerticalScale() const {
    return verticalFlip ? -Node::getVerticalScale() : Node::getVerticalScale();
}
void Scale9Sprite::setUniformScale(float scale) {
    setHorizontalScale(scale);
    setVerticalScale(scale);
    setDepthScale(scale);
}
float Scale9Sprite::getUniformScale() const { return getHorizontalScale(); }
void Scale9Sprite::setScaleXY(float x, float y) {
    setHorizontalScale(x);
    setVerticalScale(y);
}
void Scale9Sprite::setHorizontalFlip(bool flip) {
    const float scale = getHorizontalScale();
    horizontalFlip = flip;
    setHorizontalScale(scale);
}
bool Scale9Sprite::isHorizontalFlip() const { return horizontalFlip; }
void Scale9Sprite::setVerticalFlip(bool flip) {
    const float scale = getVerticalScale();
    verticalFlip = flip;
    setVerticalScale(scale);
}
bool Scale9Sprite::isVerticalFlip() const { return verticalFlip; }

// ---- node overrides

void Scale9Sprite::setAnchor(const Vec2& value) {
    Node::setAnchor(value);
    if (!nineSliceEnabled && sourceSprite) {
        sourceSprite->setAnchor(value);
        positionsDirty = true;
    }
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    positionsDirty = true;
}

void Scale9Sprite::onEnterScene() {
    Node::onEnterScene();
    for (Sprite* slice : slices) slice->onEnterScene();
}
void Scale9Sprite::onEnterTransitionFinished() {
    Node::onEnterTransitionFinished();
    for (Sprite* slice : slices) slice->onEnterTransitionFinished();
}
void Scale9Sprite::onExitScene() {
    Node::onExitScene();
    for (Sprite* slice : slices) slice->onExitScene();
}
void Scale9Sprite::onExitTransitionStarted() {
    Node::onExitTransitionStarted();
    for (Sprite* slice : slices) slice->onExitTransitionStarted();
}
void Scale9Sprite::cleanupNode() {
    Node::cleanupNode();
    for (Sprite* slice : slices) slice->cleanupNode();
}

void Scale9Sprite::setCameraMask(uint16_t mask, bool applyChildren) {
    Node::setCameraMask(mask, applyChildren);
    if (sourceSprite) sourceSprite->setCameraMask(mask, applyChildren);
    for (Sprite* slice : slices) slice->setCameraMask(mask, true);
}

void Scale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    shownOpacity = static_cast<uint8_t>(ownOpacity * parentOpacity / 255.0);
    updateColor();
    if (sourceSprite) sourceSprite->updateDisplayedOpacity(shownOpacity);
    for (Sprite* slice : slices) slice->updateDisplayedOpacity(shownOpacity);
    if (opacityCascades) {
        for (Node* child : childNodes) child->updateDisplayedOpacity(shownOpacity);
    }
}

void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor) {
    shownColor.r = static_cast<uint8_t>(ownColor.r * parentColor.r / 255.0);
    shownColor.g = static_cast<uint8_t>(ownColor.g * parentColor.g / 255.0);
    shownColor.b = static_cast<uint8_t>(ownColor.b * parentColor.b / 255.0);
    updateColor();
    if (sourceSprite) sourceSprite->updateDisplayedColor(shownColor);
    for (Sprite* slice : slices) slice->updateDisplayedColor(shownColor);
    if (colorCascades) {
        for (Node* child : childNodes) child->updateDisplayedColor(shownColor);
    }
}

void Scale9Sprite::disableCascadeOpacity() {
    shownOpacity = ownOpacity;
    for (Node* child : childNodes) child->updateDisplayedOpacity(255);
    for (Sprite* slice : slices) slice->updateDisplayedOpacity(255);
}

void Scale9Sprite::disableCascadeColor() {
    for (Node* child : childNodes) child->updateDisplayedColor(Color3B::WHITE);
    for (Sprite* slice : slices) slice->updateDisplayedColor(Color3B::WHITE);
    if (sourceSprite) sourceSprite->updateDisplayedColor(Color3B::WHITE);
}

// ---- initialisation

bool Scale9Sprite::initFromFileRectInsets(const std::string& file, const Rect& rect, const Rect& insets) {
    return initFromSpriteRect(Sprite::makeFromFile(file), rect, insets);
}
bool Scale9Sprite::initFromFileRect(const std::string& file, const Rect& rect) {
    return initFromFileRectInsets(file, rect, Rect::ZERO);
}
bool Scale9Sprite::initFromInsetsFile(const Rect& insets, const std::string& file) {
    return initFromFileRectInsets(file, Rect::ZERO, insets);
}
bool Scale9Sprite::initFromFile(const std::string& file) { return initFromFileRect(file, Rect::ZERO); }

bool Scale9Sprite::initFromFrameInsets(SpriteFrame* frame, const Rect& insets) {
    Sprite* sprite = Sprite::makeFromFrame(frame);
    if (!frame) return initFromSpriteFull(sprite, Rect::ZERO, false, Vec2::ZERO, Size::ZERO, insets);
    return initFromSpriteFull(sprite, frame->getArea(), frame->isRotated(), frame->getTrimOffset(),
                              frame->getUntrimmedSize(), insets);
}
bool Scale9Sprite::initFromFrame(SpriteFrame* frame) { return initFromFrameInsets(frame, Rect::ZERO); }

bool Scale9Sprite::initFromFrameNameInsets(const std::string& name, const Rect& insets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findFrame(name);
    if (!frame) return false;
    return initFromFrameInsets(frame, insets);
}
bool Scale9Sprite::initFromFrameName(const std::string& name) { return initFromFrameNameInsets(name, Rect::ZERO); }

bool Scale9Sprite::initFromSprite(Sprite* sprite, const Rect& rect, bool isRotated, const Rect& insets) {
    return initFromSpriteFull(sprite, rect, isRotated, Vec2::ZERO, rect.size, insets);
}
bool Scale9Sprite::initFromSpriteRect(Sprite* sprite, const Rect& rect, const Rect& insets) {
    return initFromSprite(sprite, rect, false, insets);
}
bool Scale9Sprite::initFromSpriteFull(Sprite* sprite, const Rect& rect, bool isRotated, const Vec2& frameOffset,
                                      const Size& untrimmed, const Rect& insets) {
    if (sprite) rebuildFromSpriteFull(sprite, rect, isRotated, frameOffset, untrimmed, insets);
    return true;
}
bool Scale9Sprite::initFromBatchRotated(SpriteBatchNode* batch, const Rect& rect, bool isRotated, const Rect& insets) {
    Sprite* sprite = batch ? Sprite::make(batch->getTexture()) : nullptr;
    return initFromSprite(sprite, rect, isRotated, insets);
}
bool Scale9Sprite::initFromBatch(SpriteBatchNode* batch, const Rect& rect, const Rect& insets) {
    return initFromBatchRotated(batch, rect, false, insets);
}

void Scale9Sprite::setBlend(const BlendFunc& value) {
    blend = value;
    applyBlendToSlices();
}
const BlendFunc& Scale9Sprite::getBlend() const { return blend; }

bool Scale9Sprite::setFrameWithInsets(SpriteFrame* frame, const Rect& insets) {
    if (!frame) return false;
    Sprite* sprite = Sprite::make(frame->getFrameTexture());
    return rebuildFromSpriteFull(sprite, frame->getArea(), frame->isRotated(), frame->getTrimOffset(),
                                 frame->getUntrimmedSize(), insets);
}

// ---- building

void Scale9Sprite::chooseBlendForTexture(Texture2D* texture) {
    applyTextureBlend(texture, blend);
}

void Scale9Sprite::applyBlendToSlices() {
    if (sourceSprite) sourceSprite->setBlend(blend);
    for (Sprite* slice : slices) slice->setBlend(blend);
}

void Scale9Sprite::releaseSlices() {
    for (Sprite* slice : slices) {
        if (slice->isRunning()) slice->onExitScene();
    }
    for (Sprite** slot : {&topLeft, &top, &topRight, &left, &centre, &right, &bottomLeft, &bottom, &bottomRight}) {
        if (*slot) (*slot)->release();
        *slot = nullptr;
    }
    std::vector<Sprite*> held;
    held.swap(slices);
    for (Sprite* slice : held) slice->release();
}

bool Scale9Sprite::rebuildFromSprite(Sprite* sprite, const Rect& rect, bool isRotated, const Rect& insets) {
    return rebuildFromSpriteFull(sprite, rect, isRotated, Vec2::ZERO, rect.size, insets);
}

bool Scale9Sprite::rebuildFromSpriteFull(Sprite* sprite, const Rect& rect, bool isRotated, const Vec2& frameOffset,
                                         const Size& untrimmed, const Rect& insets) {
    const uint8_t opacity = getOpacity();
    const Color3B color = getColor();
    releaseSlices();
    if (sprite) {
        chooseBlendForTexture(sprite->getTexture());
        SpriteFrame* frame = currentFrameOf(sprite);
        if (!frame) return false;
        if (sourceSprite) {
            sourceSprite->setTexture(sprite->getTexture());
            sourceSprite->setDisplayFrame(frame);
        } else {
            sprite->retain();
            sourceSprite = sprite;
        }
    } else {
        blend = kBlendAlphaNonPremultiplied;
        setOpacityModifiesColor(false);
    }
    if (!sourceSprite || !currentFrameOf(sourceSprite)) return false;

    Rect r = rect;
    if (r.equals(Rect::ZERO)) {
        const Size textureSize = sourceSprite->getTexture()->getContentSize();
        r = Rect(0.0f, 0.0f, textureSize.width, textureSize.height);
    }
    Size s = untrimmed;
    if (isZeroSize(s)) s = r.size;
    capInsets = insets;
    spriteRect = r;
    offset = frameOffset;
    rotated = isRotated;
    untrimmedSize = s;
    preferredSize = s;
    insetsInUse = insets;
    if (nineSliceEnabled) buildSlices();
    applyBlendToSlices();
    setContentSize(s);
    if (built) {
        setOpacity(opacity);
        setColor(color);
    }
    built = true;
    return true;
}

void Scale9Sprite::buildSlices() {
    const Size O = untrimmedSize;
    const Rect R = spriteRect;
    const float ox = std::ceil(offset.x + (O.width - R.size.width) / 2.0f);
    const float oy = std::ceil(offset.y + (O.height - R.size.height) / 2.0f);
    if (insetsInUse.equals(Rect::ZERO)) insetsInUse = Rect(O.width / 3, O.height / 3, O.width / 3, O.height / 3);
    const Rect G = rotated ? Rect(R.origin.x - oy, R.origin.y - ox, O.width, O.height)
                           : Rect(R.origin.x - ox, R.origin.y - oy, O.width, O.height);
    const float L = insetsInUse.origin.x;
    const float T = insetsInUse.origin.y;
    const float CW = insetsInUse.size.width;
    const float CH = insetsInUse.size.height;
    const float RW = O.width - (L + CW);
    const float BH = O.height - (T + CH);
    // In the order centre, top, bottom, left, right, top-left, top-right, bottom-left, bottom-right.
    Rect parts[9] = {
        Rect(L, T, CW, CH),       Rect(L, 0, CW, T),       Rect(L, T + CH, CW, BH),
        Rect(0, T, L, CH),        Rect(L + CW, T, RW, CH), Rect(0, 0, L, T),
        Rect(L + CW, 0, RW, T),   Rect(0, T + CH, L, BH),  Rect(L + CW, T + CH, RW, BH),
    };
    Rect untouched[3] = {parts[5], parts[0], parts[8]};  // top-left, centre, bottom-right
    if (!(L + CW > O.width && T + CH > O.height)) {
        const Rect trimmed(ox, oy, R.size.width, R.size.height);
        for (Rect& part : parts) part = intersectWith(part, trimmed);
    }
    auto toTexture = [&](const Rect& r) {
        if (!rotated) return Rect(G.origin.x + r.origin.x, G.origin.y + r.origin.y, r.size.width, r.size.height);
        return Rect(G.origin.x + G.size.height - r.origin.y - r.size.height, G.origin.y + r.origin.x, r.size.width,
                    r.size.height);
    };
    for (Rect& part : parts) part = toTexture(part);
    const Rect centreUntouched = toTexture(untouched[1]);
    topLeftSize = untouched[0].size;
    centreSize = untouched[1].size;
    bottomRightSize = untouched[2].size;
    const Rect& c = parts[0];
    const Rect& k = centreUntouched;
    if (!rotated) {
        centreOffset = Vec2((c.origin.x + c.size.width / 2) - (k.origin.x + k.size.width / 2),
                            (k.origin.y + k.size.height / 2) - (c.origin.y + c.size.height / 2));
    } else {
        centreOffset = Vec2((c.origin.y + c.size.width / 2) - (k.origin.y + k.size.width / 2),
                            (c.origin.x + c.size.height / 2) - (k.origin.x + k.size.height / 2));
    }
    Sprite** slots[9] = {&centre, &top, &bottom, &left, &right, &topLeft, &topRight, &bottomLeft, &bottomRight};
    Texture2D* texture = sourceSprite->getTexture();
    for (int i = 0; i < 9; ++i) {
        if (!(parts[i].size.width > 0.0f && parts[i].size.height > 0.0f)) continue;
        Sprite* slice = Sprite::makeWithTextureArea(texture, parts[i], rotated);
        if (!slice) continue;
        retainInto(*slots[i], slice);
        slice->retain();
        slices.push_back(slice);
        slicesNeedSort = true;
    }
}

void Scale9Sprite::placeSlices() {
    const float W = contentExtent.width;
    const float H = contentExtent.height;
    const float sw = W - topLeftSize.width - bottomRightSize.width;
    const float sh = H - topLeftSize.height - bottomRightSize.height;
    // An empty centre has nothing to stretch.
    const float hs = centreSize.width != 0.0f ? sw / centreSize.width : 0.0f;
    const float vs = centreSize.height != 0.0f ? sh / centreSize.height : 0.0f;
    const float rw = centreSize.width * hs;
    const float rh = centreSize.height * vs;
    const float lw = topLeftSize.width;
    const float bh = bottomRightSize.height;
    const float dx = hs * centreOffset.x;
    const float dy = vs * centreOffset.y;
    auto place = [](Sprite* slice, Vec2 anchorValue, Vec2 position) {
        if (!slice) return;
        slice->setAnchor(anchorValue);
        slice->setPositionFromVec2(position);
    };
    place(bottomLeft, Vec2(1, 1), Vec2(lw, bh));
    place(bottomRight, Vec2(0, 1), Vec2(lw + rw, bh));
    place(topLeft, Vec2(1, 0), Vec2(lw, bh + rh));
    place(topRight, Vec2(0, 0), Vec2(lw + rw, bh + rh));
    place(left, Vec2(1, 0.5f), Vec2(lw, bh + rh / 2 + dy));
    place(right, Vec2(0, 0.5f), Vec2(lw + rw, bh + rh / 2 + dy));
    place(top, Vec2(0.5f, 0), Vec2(lw + rw / 2 + dx, bh + rh));
    place(bottom, Vec2(0.5f, 1), Vec2(lw + rw / 2 + dx, bh));
    place(centre, Vec2(0.5f, 0.5f), Vec2(lw + rw / 2 + dx, bh + rh / 2 + dy));
    if (left) left->setVerticalScale(vs);
    if (right) right->setVerticalScale(vs);
    if (top) top->setHorizontalScale(hs);
    if (bottom) bottom->setHorizontalScale(hs);
    if (centre) centre->setScaleXY(hs, vs);
}

void Scale9Sprite::placeSourceSprite() {
    if (!sourceSprite) return;
    const Vec2& a = sourceSprite->getAnchor();
    sourceSprite->setPositionFromVec2(Vec2(contentExtent.width * a.x, contentExtent.height * a.y));
}

void Scale9Sprite::refreshSlices() {
    if (positionsDirty) {
        placeSlices();
        placeSourceSprite();
        positionsDirty = false;
    }
    if (slicesNeedSort) {
        std::stable_sort(slices.begin(), slices.end(), [](Sprite* a, Sprite* b) { return Node::compareOrder(a, b); });
        slicesNeedSort = false;
    }
}

// ---- switching and insets

void Scale9Sprite::setNineSliceEnabled(bool on) {
    if (nineSliceEnabled == on) return;
    nineSliceEnabled = on;
    releaseSlices();
    markTransformDirty();
    contentExtentChanged = true;
    if (on && sourceSprite) {
        rebuildFromSpriteFull(sourceSprite, spriteRect, rotated, offset, untrimmedSize, capInsets);
    }
    positionsDirty = true;
}

void Scale9Sprite::changeCapInsets(const Rect& insets) {
    const Size size = contentExtent;
    rebuildFromSpriteFull(sourceSprite, spriteRect, rotated, offset, untrimmedSize, insets);
    setContentSize(size);
}

void Scale9Sprite::setTargetSize(const Size& size) {
    setContentSize(size);
    preferredSize = size;
}

// ---- drawing

void Scale9Sprite::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visibleFlag) return;
    const uint32_t flags = computeVisitFlags(parentTransform, parentFlags);
    owningDirector->pushMatrix(0);
    owningDirector->loadMatrix(0, modelView);
    sortChildNodes();
    refreshSlices();
    std::size_t i = 0;
    for (; i < childNodes.size(); ++i) {
        if (childNodes[i]->getLocalOrder() >= 0) break;
        childNodes[i]->visitNode(renderer, modelView, flags);
    }
    std::size_t j = 0;
    if (nineSliceEnabled) {
        for (; j < slices.size(); ++j) {
            if (slices[j]->getLocalOrder() >= 0) break;
            slices[j]->visitNode(renderer, modelView, flags);
        }
    } else if (sourceSprite && sourceSprite->getLocalOrder() < 0) {
        sourceSprite->visitNode(renderer, modelView, flags);
    }
    if (isVisibleToCamera()) draw(renderer, modelView, flags);
    if (nineSliceEnabled) {
        for (; j < slices.size(); ++j) slices[j]->visitNode(renderer, modelView, flags);
    } else if (sourceSprite && sourceSprite->getLocalOrder() >= 0) {
        sourceSprite->visitNode(renderer, modelView, flags);
    }
    for (; i < childNodes.size(); ++i) childNodes[i]->visitNode(renderer, modelView, flags);
    owningDirector->popMatrix(0);
}

}  // namespace sg::ui
