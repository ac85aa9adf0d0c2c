#include "2d/LabelAtlas.h"

#include <new>

#include "base/Director.h"
#include "base/Logging.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace sg {

LabelAtlas* LabelAtlas::make() {
    auto* label = new (std::nothrow) LabelAtlas();
    if (!label) return nullptr;
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelAtlas::initWithText(const std::string& value, Texture2D* texture, int width, int height, int first) {
    if (!initWithTileTexture(texture, width, height, static_cast<int32_t>(value.size()))) return false;
    firstChar = first;
    setText(value);
    return true;
}

std::string LabelAtlas::getDescriptionText() const {
    return formatString("<LabelAtlas | Tag = %d, Label = '%s'>", getTag(), text.c_str());
}

void LabelAtlas::setText(const std::string& value) {
    const auto n = static_cast<int64_t>(value.size());
    if (atlas && atlas->getTotalQuads() < n) {
        // Without room for the quads nothing is written; the old text stays on screen.
        if (!atlas->resizeCapacity(n)) return;
    }
    text = value;
    refreshAtlasQuads();
    setContentSize(Size(static_cast<float>(n * tileWidth), static_cast<float>(tileHeight)));
    quadsToDraw = n;
}

void LabelAtlas::refreshAtlasQuads() {
    if (tilesPerRow == 0 || !atlas) return;
    Texture2D* texture = getTexture();
    if (!texture) return;

    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    const float scale = usePixelSize ? 1.0f : Director::getInstance()->getContentScale();
    const float tilePixelWide = static_cast<float>(tileWidth) * scale;
    const float tilePixelHigh = static_cast<float>(tileHeight) * scale;
    const Color4B color(shownColor.r, shownColor.g, shownColor.b, shownOpacity);

    const auto n = static_cast<int64_t>(text.size());
    V3F_C4B_T2F_Quad* quads = n > 0 ? atlas->getQuads() : nullptr;
    for (int64_t i = 0; i < n; ++i) {
        const auto tile = static_cast<uint8_t>(static_cast<unsigned char>(text[static_cast<size_t>(i)]) - firstChar);
        const int column = tile % tilesPerRow;
        const int row = tile / tilesPerRow;

        const float left = static_cast<float>(column) * tilePixelWide / textureWide;
        const float right = left + tilePixelWide / textureWide;
        const float top = static_cast<float>(row) * tilePixelHigh / textureHigh;
        const float bottom = top + tilePixelHigh / textureHigh;

        const float x0 = static_cast<float>(i * tileWidth);
        const float x1 = static_cast<float>((i + 1) * tileWidth);
        const float y1 = static_cast<float>(tileHeight);

        V3F_C4B_T2F_Quad& quad = quads[i];
        quad.bl.vertices = Vec3(x0, 0.0f, 0.0f);
        quad.br.vertices = Vec3(x1, 0.0f, 0.0f);
        quad.tl.vertices = Vec3(x0, y1, 0.0f);
        quad.tr.vertices = Vec3(x1, y1, 0.0f);
        quad.tl.texCoords = {left, top};
        quad.tr.texCoords = {right, top};
        quad.bl.texCoords = {left, bottom};
        quad.br.texCoords = {right, bottom};
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = color;
    }
    if (n > 0 && atlas->getTotalQuads() < n) atlas->increaseTotalQuadsWith(n - atlas->getTotalQuads());
}

void LabelAtlas::updateColor() {
    if (!atlas) return;
    Color4B color(shownColor.r, shownColor.g, shownColor.b, shownOpacity);
    if (opacityModifiesColor) {
        color.r = static_cast<uint8_t>(color.r * shownOpacity / 255);
        color.g = static_cast<uint8_t>(color.g * shownOpacity / 255);
        color.b = static_cast<uint8_t>(color.b * shownOpacity / 255);
    }
    const auto n = static_cast<int64_t>(text.size());
    if (n == 0) return;
    V3F_C4B_T2F_Quad* quads = atlas->getQuads();
    for (int64_t i = 0; i < n; ++i) {
        V3F_C4B_T2F_Quad quad = quads[i];
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = color;
        atlas->updateQuad(quad, i);
    }
}

}  // namespace sg
