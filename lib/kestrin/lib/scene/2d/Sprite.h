#pragma once
// The textured rectangle: one area of one texture as a single quad. Alone it draws its own quad
// command; inside a sprite batch its quad lives in the batch's atlas and is rewritten when dirty.

#include <cstdint>
#include <string>

#include "2d/Node.h"
#include "2d/SpriteTypes.h"
#include "renderer/RenderCommand.h"

namespace sg {

class SpriteBatchNode;
class SpriteFrame;
class TextureAtlas;

class Sprite : public Node, public TextureProtocol {
public:
    static Sprite* make(Texture2D* texture);
    static Sprite* makeWithTextureArea(Texture2D* texture, const Rect& rect, bool rotated);
    static Sprite* makeFromFile(const std::string& path);
    // Null for a null frame.
    static Sprite* makeFromFrame(SpriteFrame* frame);
    static Sprite* makeEmpty();

    ~Sprite() override;

    std::string getDescriptionText() const override;

    void setHorizontalScale(float scale) override;
    void setVerticalScale(float scale) override;
    void setUniformScale(float scale) override;
    void setScaleXY(float x, float y) override;
    void setPositionFromVec2(const Vec2& position) override;
    void setPositionXY(float x, float y) override;
    void setPositionZ(float z) override;
    void setHorizontalSkew(float degrees) override;
    void setVerticalSkew(float degrees) override;
    void setAnchor(const Vec2& anchor) override;
    void setVisible(bool visible) override;
    void setRotationDegrees(float degrees) override;
    void setRotationSkewX(float degrees) override;
    void setRotationSkewY(float degrees) override;
    void setIgnoreAnchorForPosition(bool ignore) override;
    // Inside a batch only sprites may be children; they join the batch too.
    void attachChildWithTag(Node* child, int32_t order, int32_t tag) override;
    void attachChildWithName(Node* child, int32_t order, const std::string& name) override;
    void removeChildNode(Node* child, bool cleanup) override;
    void removeAllChildNodesWithCleanup(bool cleanup) override;
    void reorderChildNode(Node* child, int32_t order) override;
    void sortChildNodes() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // In a batch: rewrites the quad in batch space when dirty, then the children.
    void refreshTransforms() override;
    void setOpacityModifiesColor(bool modifies) override;
    bool isOpacityModifiesColor() const override;
    bool init() override;
    void updateColor() override;

    virtual SpriteBatchNode* getBatchNode() const;
    virtual void setBatchNode(SpriteBatchNode* batch);
    virtual void setTextureFromFile(const std::string& path);
    // Null gives the built-in white texture. Ignored while batched.
    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override;
    virtual void setTextureArea(const Rect& rect);
    virtual void setTextureAreaRotated(const Rect& rect, bool rotated, const Size& untrimmedSize);
    virtual void setVertexArea(const Rect& rect);
    // A frame name that is not in the frame cache changes nothing.
    virtual void setDisplayFrameByName(const std::string& name);
    // A null frame changes nothing.
    virtual void setDisplayFrame(SpriteFrame* frame);
    virtual void setDisplayFrameAlias(SpriteFrame* frame);
    virtual bool isShowingFrame(SpriteFrame* frame) const;
    // A new frame of what the sprite shows now.
    virtual SpriteFrame* captureDisplayFrame() const;
    virtual SpriteFrame* captureDisplayFrameAlias() const;
    virtual SpriteFrame* captureDisplayFrameAlias2() const;
    // A missing animation or frame index changes nothing.
    virtual void showAnimationFrame(const std::string& animationName, int64_t index);
    virtual bool isQuadDirty() const;
    virtual void setQuadDirty(bool dirty);
    void setBlend(const BlendFunc& blend) override;
    const BlendFunc& getBlend() const override;
    virtual bool initFromTexture(Texture2D* texture);
    virtual bool initFromTextureRect(Texture2D* texture, const Rect& rect);
    virtual bool initFromTextureRectRotated(Texture2D* texture, const Rect& rect, bool rotated);
    // False for a null frame.
    virtual bool initFromSpriteFrame(SpriteFrame* frame);
    virtual bool initFromFrameName(const std::string& name);
    virtual bool initFromFile(const std::string& path);
    virtual bool initFromFileRect(const std::string& path, const Rect& rect);
    virtual void setTextureCoords(const Rect& rect);
    virtual void updateBlendForTexture();
    virtual void setReorderDirtyUpToBatch();
    virtual void setDirtyRecursively(bool value);

    void setFlipHorizontal(bool flip);
    void setFlipVertical(bool flip);
    bool isFlipHorizontal() const { return flipHorizontal; }
    bool isFlipVertical() const { return flipVertical; }

    const TexturedQuad& getQuad() const { return quad; }
    const Rect& getTextureArea() const { return textureArea; }
    bool isTextureAreaRotated() const { return textureAreaRotated; }
    const Vec2& getVertexOrigin() const { return vertexOrigin; }
    const Vec2& getFrameOffset() const { return frameOffset; }
    int64_t getAtlasSlot() const { return atlasSlot; }
    void setAtlasSlot(int64_t slot) { atlasSlot = slot; }
    TextureAtlas* getTextureAtlas() const { return textureAtlasRef; }
    void setTextureAtlas(TextureAtlas* atlas) { textureAtlasRef = atlas; }
    const Mat4& getBatchTransform() const { return batchTransform; }
    bool isHiddenByAncestor() const { return hiddenByAncestor; }
    bool isInsideView() const { return insideView; }
    SpriteFrame* getDisplayedFrame() const { return displayedFrame; }
    bool isDepthTested() const { return depthTested; }
    void setDepthTested(bool tested) { depthTested = tested; }
    bool isReorderPending() const { return childOrderStale; }

protected:
    Sprite();

    // Runs after every transform or visibility setter.
    void applyDirtyRule();
    // Corner positions in node space from the vertex origin and the area size.
    void placeCornersInNodeSpace();
    // Writes the quad to the batch atlas at the slot.
    void writeQuadToAtlas();

    TextureAtlas* textureAtlasRef = nullptr;
    int64_t atlasSlot = -1;
    SpriteBatchNode* owningBatch = nullptr;
    bool quadDirty = false;
    bool subtreeDirty = false;
    bool hiddenByAncestor = false;
    Mat4 batchTransform;
    BlendFunc blend = kBlendAlphaPremultiplied;
    Texture2D* texture = nullptr;
    SpriteFrame* displayedFrame = nullptr;
    QuadCommand drawCommand{this};
    Rect textureArea;
    bool textureAreaRotated = false;
    Vec2 vertexOrigin;
    Vec2 frameOffset;
    TexturedQuad quad{};
    bool opacityModifiesColor = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool insideView = true;
    bool depthTested = false;
};

}  // namespace sg
