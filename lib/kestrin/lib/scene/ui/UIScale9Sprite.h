#pragma once
// An image stretched to any size with unscaled borders: four cap insets cut it into nine slices;
// corners keep their size, edges stretch along one axis, the centre along both. Trimmed and
// rotated sprite frames are handled. With nine-slicing off the whole image is one sprite.

#include <cstdint>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/SpriteTypes.h"

namespace sg {

class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

namespace ui {

class Scale9Sprite : public Node, public BlendProtocol {
public:
    static Scale9Sprite* make();
    ~Scale9Sprite() override;

    void setHorizontalScale(float scale) override;
    float getHorizontalScale() const override;
    void setVerticalScale(float scale) override;
    float getVerticalScale() const override;
    void setUniformScale(float scale) override;
    float getUniformScale() const override;
    void setScaleXY(float x, float y) override;
    void setAnchor(const Vec2& anchor) override;
    void setContentSize(const Size& size) override;
    void onEnterScene() override;
    void onEnterTransitionFinished() override;
    void onExitScene() override;
    void onExitTransitionStarted() override;
    void cleanupNode() override;
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCameraMask(uint16_t mask, bool applyChildren) override;
    bool init() override;
    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

    virtual bool initFromFileRectInsets(const std::string& file, const Rect& rect, const Rect& insets);
    virtual bool initFromFileRect(const std::string& file, const Rect& rect);
    virtual bool initFromInsetsFile(const Rect& insets, const std::string& file);
    virtual bool initFromFile(const std::string& file);
    virtual bool initFromFrameInsets(SpriteFrame* frame, const Rect& insets);
    virtual bool initFromFrame(SpriteFrame* frame);
    virtual bool initFromFrameNameInsets(const std::string& name, const Rect& insets);
    virtual bool initFromFrameName(const std::string& name);
    virtual bool initFromSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& insets);
    virtual bool initFromSpriteRect(Sprite* sprite, const Rect& rect, const Rect& insets);
    virtual bool initFromSpriteFull(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                    const Size& untrimmedSize, const Rect& insets);
    virtual bool initFromBatchRotated(SpriteBatchNode* batch, const Rect& rect, bool rotated, const Rect& insets);
    virtual bool initFromBatch(SpriteBatchNode* batch, const Rect& rect, const Rect& insets);
    void setBlend(const BlendFunc& value) override;
    const BlendFunc& getBlend() const override;
    virtual bool rebuildFromSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& insets);
    virtual bool rebuildFromSpriteFull(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                       const Size& untrimmedSize, const Rect& insets);
    virtual bool setFrameWithInsets(SpriteFrame* frame, const Rect& insets);
    virtual void setHorizontalFlip(bool flip);
    virtual bool isHorizontalFlip() const;
    virtual void setVerticalFlip(bool flip);
    virtual bool isVerticalFlip() const;
    virtual void refreshSlices();

    void setNineSliceEnabled(bool on);
    bool isNineSliceEnabled() const { return nineSliceEnabled; }
    void changeCapInsets(const Rect& insets);
    void setTargetSize(const Size& size);
    void chooseBlendForTexture(Texture2D* texture);
    void applyBlendToSlices();
    void releaseSlices();
    void buildSlices();
    void placeSlices();
    void placeSourceSprite();

    // Inspection.
    bool isBuilt() const { return built; }
    const Rect& getInsetsInUse() const { return insetsInUse; }
    const Rect& getCapInsets() const { return capInsets; }
    const Size& getPreferredSize() const { return preferredSize; }
    const Size& getTopLeftSize() const { return topLeftSize; }
    const Size& getCentreSize() const { return centreSize; }
    const Size& getBottomRightSize() const { return bottomRightSize; }
    const Vec2& getCentreOffset() const { return centreOffset; }
    Sprite* getSourceSprite() const { return sourceSprite; }
    const std::vector<Sprite*>& getSlices() const { return slices; }
    Sprite* getTopLeft() const { return topLeft; }
    Sprite* getTop() const { return top; }
    Sprite* getTopRight() const { return topRight; }
    Sprite* getLeft() const { return left; }
    Sprite* getCentre() const { return centre; }
    Sprite* getRight() const { return right; }
    Sprite* getBottomLeft() const { return bottomLeft; }
    Sprite* getBottom() const { return bottom; }
    Sprite* getBottomRight() const { return bottomRight; }

protected:
    Scale9Sprite();

    bool built = false;
    Rect spriteRect;
    bool rotated = false;
    Rect insetsInUse;
    bool positionsDirty = true;
    Sprite* sourceSprite = nullptr;
    Sprite* topLeft = nullptr;
    Sprite* top = nullptr;
    Sprite* topRight = nullptr;
    Sprite* left = nullptr;
    Sprite* centre = nullptr;
    Sprite* right = nullptr;
    Sprite* bottomLeft = nullptr;
    Sprite* bottom = nullptr;
    Sprite* bottomRight = nullptr;
    bool nineSliceEnabled = true;
    BlendFunc blend = kBlendAlphaNonPremultiplied;
    Size topLeftSize;
    Size centreSize;
    Size bottomRightSize;
    Vec2 centreOffset;
    Size untrimmedSize;
    Vec2 offset;
    Size preferredSize;
    Rect capInsets;
    std::vector<Sprite*> slices;
    bool slicesNeedSort = false;
    bool horizontalFlip = false;
    bool verticalFlip = false;
};

}  // namespace ui
}  // namespace sg
