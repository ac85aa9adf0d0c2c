#pragma once
// A named image inside a texture: the texture (or its file), the rectangle, whether it is
// stored turned a quarter turn, and how the trimmed image sits in the untrimmed one.

#include <string>

#include "base/Clonable.h"
#include "base/Ref.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {

class Texture2D;

class SpriteFrame : public Ref, public Clonable {
public:
    // The rectangle in points.
    static SpriteFrame* makeFromFile(const std::string& path, const Rect& area);
    // Pixel values.
    static SpriteFrame* makeWithTexture(Texture2D* texture, const Rect& pixelArea, bool rotated, const Vec2& offset,
                                        const Size& untrimmedSize);

    ~SpriteFrame() override;

    bool initFromFileArea(const std::string& path, const Rect& area);
    bool initFromTexturePixels(Texture2D* texture, const Rect& pixelArea, bool rotated, const Vec2& offset,
                               const Size& untrimmedSize);
    bool initFromFilePixels(const std::string& path, const Rect& pixelArea, bool rotated, const Vec2& offset,
                            const Size& untrimmedSize);

    // A new autoreleased frame with the same values and texture.
    virtual SpriteFrame* cloneFrame() const;
    Clonable* makeCopy() const override { return cloneFrame(); }

    void setFrameTexture(Texture2D* texture);
    // The texture; without one, the texture of the file (not kept); null when neither.
    Texture2D* getFrameTexture() const;
    Texture2D* getStoredTexture() const { return texture; }

    const Vec2& getTrimOffset() const { return trimOffset; }
    const Size& getUntrimmedSize() const { return untrimmedSize; }
    const Rect& getPixelArea() const { return pixelArea; }
    bool isRotated() const { return rotated; }
    const Rect& getArea() const { return area; }
    const Vec2& getTrimOffsetInPixels() const { return trimOffsetInPixels; }
    const Size& getUntrimmedSizeInPixels() const { return untrimmedSizeInPixels; }
    const std::string& getTextureFile() const { return textureFile; }

protected:
    SpriteFrame() = default;

private:
    void storePixels(const Rect& pixelRect, bool isRotated, const Vec2& offset, const Size& size);

    Vec2 trimOffset;
    Size untrimmedSize;
    Rect pixelArea;
    bool rotated = false;
    Rect area;
    Vec2 trimOffsetInPixels;
    Size untrimmedSizeInPixels;
    Texture2D* texture = nullptr;
    std::string textureFile;
};

}  // namespace sg
