#pragma once
// The engine's image widget: an image named by a short file name, resolved through the image
// manager and the file cache, shown over a placeholder and swapped in when it arrives (downloaded
// at priority 5 when missing, decoded on the texture cache's loader thread). Adds four sizing
// styles that fit the image into the size the layout wants, nine-slicing into stretchable cells
// drawn as one quad command, a greyed-out look, a dimmed look and the layout keys of "image"
// entries. Owns its cells and its lifetime token; download and texture completions for a sprite
// that is gone, or for an image no longer wanted, do nothing.

#include <functional>
#include <string>
#include <vector>

#include "2d/Sprite.h"
#include "common/Lifetime.h"
#include "renderer/QuadTypes.h"
#include "renderer/RenderCommand.h"
#include "view/AugmentedNode.h"

namespace sg {
class SpriteFrame;
}

namespace Vrn {

class JsonMap;
namespace Download {
struct Result;
}

enum SpriteSizing { SpriteFill = 0, SpriteAspectFit = 1, SpriteNewSize = 2, SpriteAspectFill = 3 };

namespace Asset {
using SizingStyle = int;
}

class Sprite : public sg::Sprite, public AugmentedNode {
public:
    // (image name, whether it loaded); runs at most once per request.
    using ImageCallback = std::function<void(const std::string&, bool)>;

    // Creation: autoreleased sprites.
    static Sprite* create(const std::string& name, SpriteSizing sizing = SpriteNewSize, ImageCallback callback = {},
                          Asset::SizingStyle style = 0, const std::string& placeholder = "placeholder.png");
    static Sprite* createWithCallback(const std::string& name, SpriteSizing sizing, ImageCallback callback,
                                      Asset::SizingStyle style = 0,
                                      const std::string& placeholder = "placeholder.png");
    static Sprite* createWithTexture(sg::Texture2D* texture, SpriteSizing sizing, float fileScale);
    static Sprite* createFromJson(const JsonMap& json, bool forceSync = false);
    // The transparent "invisible.png", loaded once and kept for the process.
    static sg::Texture2D* invisibleTexture();

    ~Sprite() override;

    // Images.
    bool initWithImage(const std::string& name, ImageCallback callback, Asset::SizingStyle style,
                       const std::string& placeholder);
    bool initWithTexture(sg::Texture2D* texture, float fileScale);
    bool setImage(const std::string& name, Asset::SizingStyle style = 0);
    bool setImageWithStyle(const std::string& name, SpriteSizing sizing, Asset::SizingStyle style = 0);
    virtual void loadImage(const std::string& name, ImageCallback callback, int priority, Asset::SizingStyle style);
    void loadImageFromUrl(const std::string& fileName, const std::string& url, ImageCallback callback, int priority,
                          Asset::SizingStyle style);
    virtual void onImageDownloaded(const Download::Result& result);
    virtual void clearImageCallback() { m_imageCallback = nullptr; }
    // Masks through the "SimpleMask" shader: the image's texture becomes "u_mask"; an empty
    // name (or no such shader) gives the sprite its own program state back.
    void loadMask(const std::string& name);
    void setMaskTexture(sg::Texture2D* texture);

    // Layout keys and looks.
    virtual void loadJson(const JsonMap& json, bool forceSync = false);
    virtual void setGreyedOut(bool greyedOut);
    bool isGreyedOut() const { return m_greyedOut; }
    void setDimmed(bool dimmed) override;
    virtual void setBlendFunction(const sg::BlendFunc& blend) { setBlend(blend); }

    // Sizing.
    void setLayoutWidth(float width) override;
    void setLayoutHeight(float height) override;
    virtual void setSizingStyle(SpriteSizing sizing) { m_sizing = sizing; }
    SpriteSizing getSizingStyle() const { return m_sizing; }
    virtual void setLayoutSize(float width, float height);
    virtual float getBoundsHeight() const { return getBoundsInParent().size.height; }
    virtual float getBoundsWidth() const { return getBoundsInParent().size.width; }
    float getWidth() override { return getBoundsInParentAlias().size.width; }
    float getHeight() override { return getBoundsInParentAlias().size.height; }
    sg::Size getDisplaySize() const;
    sg::Size getWantedSize() const { return m_wanted; }
    float getImageScale() const { return m_imageScale; }

    // Nine-slicing: the stretchable centre cell as fractions of the image (y from the bottom).
    void setSliceZone(const sg::Rect& zone);
    const std::vector<sg::V3F_C4B_T2F_Quad>& getCells() const { return m_cells; }
    const std::string& getImagePath() const { return m_imagePath; }

    // Scene-engine overrides.
    void cleanupNode() override;
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;
    sg::Rect getBoundsInParentAlias() const override;
    void updateColor() override;
    bool initFromTextureRectRotated(sg::Texture2D* texture, const sg::Rect& rect, bool rotated) override;

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    Sprite();

    // Sets the texture (BadImage.png for none) and fits it in the wanted size.
    void applyTexture(sg::Texture2D* texture, Asset::SizingStyle style);
    void onTextureLoaded(sg::Texture2D* texture, const std::string& path);
    void onAtlasDownloaded(const Download::Result& result);
    void setAtlasFrame(sg::SpriteFrame* frame, Asset::SizingStyle style);
    void updateSize();
    void rebuildCells();
    void runImageCallback(const std::string& name, bool loaded);

private:
    Lifetime m_lifetime;
    std::vector<sg::V3F_C4B_T2F_Quad> m_cells;
    sg::QuadCommand m_cellCommand{this};
    sg::Color3B m_savedColor = sg::Color3B::WHITE;
    float m_imageScale = 1.0f;
    sg::Size m_wanted;
    sg::Size m_natural;
    SpriteSizing m_sizing = SpriteNewSize;
    std::string m_pendingDownload;
    std::string m_imagePath;
    sg::Rect m_sliceZone{0.0f, 0.0f, 1.0f, 1.0f};
    ImageCallback m_imageCallback;
    Asset::SizingStyle m_assetSizing = 0;
    bool m_greyedOut = false;
    // The part of the texture shown (points) and whether it is rotated (atlas frames).
    sg::Rect m_sourceRect;
    bool m_sourceRotated = false;
    // The mask image, its texture and the program state kept while the mask shows.
    Sprite* m_maskSprite = nullptr;
    sg::Texture2D* m_maskTexture = nullptr;
    sg::GLProgramState* m_savedState = nullptr;
};

}  // namespace Vrn
