#include "2d/TextureLookup.h"

#include <cstring>
#include <new>

#include "base/Director.h"
#include "platform/linux/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace sg::TextureLookup {

namespace {

TextureCache* cache() { return Director::getInstance()->getTextureCache(); }

}  // namespace

Texture2D* addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    return cache()->addImage(path);
}

Texture2D* addImageUnderKey(Image* image, const std::string& key) {
    return image ? cache()->addImageWithKey(image, key) : nullptr;
}

Texture2D* findTexture(const std::string& key) { return cache()->findTexture(key); }

Texture2D* whiteTexture() {
    if (Texture2D* white = cache()->findTexture(kWhiteImageKey)) return white;
    unsigned char pixels[16];
    std::memset(pixels, 0xFF, sizeof(pixels));
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* white = nullptr;
    if (image->loadRawRgba(pixels, sizeof(pixels), 2, 2, 8, false)) white = cache()->addImageWithKey(image, kWhiteImageKey);
    image->release();
    return white;
}

}  // namespace sg::TextureLookup
