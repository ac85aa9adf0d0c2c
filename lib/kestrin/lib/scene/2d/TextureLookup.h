#pragma once
// The textured nodes' way to the director's texture cache.

#include <string>

namespace sg {

class Image;
class Texture2D;

namespace TextureLookup {

// The cached texture of an image file, loaded on first use; null when it cannot be loaded.
Texture2D* addImage(const std::string& path);
// The texture cached under the key, else a new one made from the image and cached there.
Texture2D* addImageUnderKey(Image* image, const std::string& key);
// The texture cached under the key, or null.
Texture2D* findTexture(const std::string& key);

// Key of the built-in white texture.
inline constexpr const char* kWhiteImageKey = "/sg_2x2_white_image";
// The built-in 2 by 2 white texture, created and cached on first need.
Texture2D* whiteTexture();

}  // namespace TextureLookup
}  // namespace sg
