#include "2d/AtlasNode.h"

#include <new>

#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace sg {

AtlasNode::AtlasNode() = default;

AtlasNode::~AtlasNode() {
    if (atlas) atlas->release();
    atlas = nullptr;
}

bool AtlasNode::initWithTileTexture(Texture2D* texture, int32_t width, int32_t height, int32_t capacity) {
    tileWidth = width;
    tileHeight = height;
    baseColor = Color3B::WHITE;
    opacityModifiesColor = true;
    blend = kBlendAlphaPremultiplied;
    if (atlas) atlas->release();
    atlas = new (std::nothrow) TextureAtlas();
    if (!atlas) return false;
    atlas->initWithTexture(texture, capacity);
    chooseBlendForTexture();
    opacityModifiesColor = texture && texture->hasPremultipliedAlpha();
    computeGridCapacity();
    quadsToDraw = capacity;
    setGLProgramState(GLProgramState::getOrCreateForProgramName("ShaderPositionTextureColor_noMVP"));
    return true;
}

void AtlasNode::refreshAtlasQuads() {}

Texture2D* AtlasNode::getTexture() const { return atlas ? atlas->getTexture() : nullptr; }

void AtlasNode::setTexture(Texture2D* texture) {
    atlas->setTexture(texture);
    chooseBlendForTexture();
    opacityModifiesColor = texture && texture->hasPremultipliedAlpha();
}

void AtlasNode::setBlend(const BlendFunc& value) { blend = value; }
const BlendFunc& AtlasNode::getBlend() const { return blend; }

void AtlasNode::chooseBlendForTexture() {
    applyTextureBlend(getTexture(), blend);
}

void AtlasNode::computeGridCapacity() {
    Texture2D* texture = getTexture();
    if (!texture) return;
    const Size size = usePixelSize
                          ? Size(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()))
                          : texture->getContentSize();
    // A zero tile size gives no tiles rather than a division by zero.
    tilesPerRow = tileWidth ? static_cast<int32_t>(size.width / static_cast<float>(tileWidth)) : 0;
    tilesPerColumn = tileHeight ? static_cast<int32_t>(size.height / static_cast<float>(tileHeight)) : 0;
}

void AtlasNode::setColor(const Color3B& color) {
    baseColor = color;
    Color3B shown = color;
    if (opacityModifiesColor) {
        shown.r = static_cast<uint8_t>(color.r * shownOpacity / 255);
        shown.g = static_cast<uint8_t>(color.g * shownOpacity / 255);
        shown.b = static_cast<uint8_t>(color.b * shownOpacity / 255);
    }
    Node::setColor(shown);
}

const Color3B& AtlasNode::getColor() const { return opacityModifiesColor ? baseColor : Node::getColor(); }

void AtlasNode::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (opacityModifiesColor) setColor(baseColor);
}

void AtlasNode::setOpacityModifiesColor(bool modifies) {
    const Color3B remembered = getColor();
    opacityModifiesColor = modifies;
    setColor(remembered);
}

bool AtlasNode::isOpacityModifiesColor() const { return opacityModifiesColor; }

void AtlasNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    Texture2D* texture = getTexture();
    drawCommand.init(globalOrder, texture ? texture->getName() : 0, programState, blend, atlas->getQuads(), quadsToDraw,
                     transform, flags);
    renderer->addCommand(&drawCommand);
}

}  // namespace sg
