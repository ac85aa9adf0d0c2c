#pragma once
// Draws a run of equal tiles cut from one texture laid out as a grid. A subclass writes the
// quads into the node's texture atlas; the node draws the first so many of them.

#include <cstdint>

#include "2d/Node.h"
#include "2d/SpriteTypes.h"
#include "renderer/RenderCommand.h"

namespace sg {

class TextureAtlas;

class AtlasNode : public Node, public TextureProtocol {
public:
    ~AtlasNode() override;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setOpacity(uint8_t opacity) override;
    const Color3B& getColor() const override;
    void setColor(const Color3B& color) override;
    void setOpacityModifiesColor(bool modifies) override;
    bool isOpacityModifiesColor() const override;

    // Subclasses write their quads here.
    virtual void refreshAtlasQuads();
    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlend(const BlendFunc& blend) override;
    const BlendFunc& getBlend() const override;

    // False only when the atlas cannot be allocated.
    bool initWithTileTexture(Texture2D* texture, int32_t tileWidth, int32_t tileHeight, int32_t capacity);
    // Measure the texture in pixels rather than points at the next grid computation.
    void setUsePixelSize(bool usePixels) { usePixelSize = usePixels; }

    TextureAtlas* getTextureAtlas() const { return atlas; }
    int64_t getQuadsToDraw() const { return quadsToDraw; }
    void setQuadsToDraw(int64_t count) { quadsToDraw = count; }
    int32_t getTilesPerRow() const { return tilesPerRow; }
    int32_t getTilesPerColumn() const { return tilesPerColumn; }

protected:
    AtlasNode();

    void chooseBlendForTexture();
    void computeGridCapacity();

    int32_t tilesPerRow = 0;
    int32_t tilesPerColumn = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    Color3B baseColor;
    TextureAtlas* atlas = nullptr;
    bool opacityModifiesColor = false;
    BlendFunc blend{};
    int64_t quadsToDraw = 0;
    bool usePixelSize = false;
    QuadCommand drawCommand{this};
};

}  // namespace sg
