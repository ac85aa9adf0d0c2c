#include "2d/TextureLookup.h"

#include <cstring>
#include <new>

#include "platform/linux/Image.h"
#include "renderer/Texture2D.h"

// The director has no texture cache yet: textures are made from their images on each request,
// and only the white texture is kept.

namespace sg::TextureLookup {

namespace {

Texture2D* textureFromImage(Image* image) {
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

}  // namespace

Texture2D* addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = image->loadFile(path) ? textureFromImage(image) : nullptr;
    image->release();
    return texture;
}

Texture2D* addImageUnderKey(Image* image, const std::string&) { return image ? textureFromImage(image) : nullptr; }

Texture2D* findTexture(const std::string&) { return nullptr; }

Texture2D* whiteTexture() {
    static Texture2D* white = nullptr;
    if (white) return white;
    unsigned char pixels[16];
    std::memset(pixels, 0xFF, sizeof(pixels));
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    if (image->loadRawRgba(pixels, sizeof(pixels), 2, 2, 8, false)) {
        white = addImageUnderKey(image, kWhiteImageKey);
        if (white) white->retain();
    }
    image->release();
    return white;
}

}  // namespace sg::TextureLookup
