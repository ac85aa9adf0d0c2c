#include "2d/SpriteFrame.h"

#include <new>

#include "2d/TextureLookup.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

float contentScale() { return Director::getInstance()->getContentScale(); }

}  // namespace

SpriteFrame* SpriteFrame::makeFromFile(const std::string& path, const Rect& area) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (!frame) return nullptr;
    frame->initFromFileArea(path, area);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::makeWithTexture(Texture2D* texture, const Rect& pixelArea, bool rotated, const Vec2& offset,
                                          const Size& untrimmedSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (!frame) return nullptr;
    frame->initFromTexturePixels(texture, pixelArea, rotated, offset, untrimmedSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture) texture->release();
}

bool SpriteFrame::initFromFileArea(const std::string& path, const Rect& rect) {
    const float scale = contentScale();
    const Rect pixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                      rect.size.height * scale);
    return initFromFilePixels(path, pixels, false, Vec2::ZERO, pixels.size);
}

void SpriteFrame::storePixels(const Rect& pixelRect, bool isRotated, const Vec2& offset, const Size& size) {
    const float scale = contentScale();
    pixelArea = pixelRect;
    area = Rect(pixelRect.origin.x / scale, pixelRect.origin.y / scale, pixelRect.size.width / scale,
                pixelRect.size.height / scale);
    trimOffsetInPixels = offset;
    trimOffset = Vec2(offset.x / scale, offset.y / scale);
    untrimmedSizeInPixels = size;
    untrimmedSize = Size(size.width / scale, size.height / scale);
    rotated = isRotated;
}

bool SpriteFrame::initFromTexturePixels(Texture2D* newTexture, const Rect& pixelRect, bool isRotated,
                                        const Vec2& offset, const Size& size) {
    if (newTexture) newTexture->retain();
    if (texture) texture->release();
    texture = newTexture;
    storePixels(pixelRect, isRotated, offset, size);
    return true;
}

bool SpriteFrame::initFromFilePixels(const std::string& path, const Rect& pixelRect, bool isRotated,
                                     const Vec2& offset, const Size& size) {
    if (texture) texture->release();
    texture = nullptr;
    textureFile = path;
    storePixels(pixelRect, isRotated, offset, size);
    return true;
}

SpriteFrame* SpriteFrame::cloneFrame() const {
    auto* copy = new (std::nothrow) SpriteFrame();
    if (!copy) return nullptr;
    copy->initFromFilePixels(textureFile, pixelArea, rotated, trimOffsetInPixels, untrimmedSizeInPixels);
    copy->setFrameTexture(texture);
    copy->autorelease();
    return copy;
}

void SpriteFrame::setFrameTexture(Texture2D* newTexture) {
    if (newTexture == texture) return;
    if (newTexture) newTexture->retain();
    if (texture) texture->release();
    texture = newTexture;
}

Texture2D* SpriteFrame::getFrameTexture() const {
    if (texture) return texture;
    if (!textureFile.empty()) return TextureLookup::addImage(textureFile);
    return nullptr;
}

}  // namespace sg
