#pragma once
// A label font cut from one image as a fixed grid of equal cells holding consecutive codes.

#include <string>

#include "renderer/Font.h"

namespace sg {

class FontAtlas;
class Texture2D;

class FontCharMap : public Font {
public:
    // Each autoreleased, or null when the image cannot be loaded.
    static FontCharMap* makeFromPlist(const std::string& plistFile);
    static FontCharMap* makeFromFile(const std::string& imageFile, int itemWidth, int itemHeight, int firstChar);
    static FontCharMap* makeFromTexture(Texture2D* texture, int itemWidth, int itemHeight, int firstChar);

    ~FontCharMap() override;

    // A new atlas (one reference), or null.
    FontAtlas* makeAtlas();
    // A zeroed new[] array, one entry per character (no kerning).
    int* kerningForText(const std::u16string& text, int& count) const;
    int maxHeight() const { return 0; }

    Texture2D* getTexture() const { return texture; }
    int getFirstChar() const { return firstChar; }
    int getItemWidth() const { return itemWidth; }
    int getItemHeight() const { return itemHeight; }

    void createFontAtlas() override;
    int* getHorizontalKerningForText(const std::u16string& text, int& outCount) const override {
        return kerningForText(text, outCount);
    }

private:
    FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int firstChar, Texture2D* owned);

    Texture2D* texture = nullptr;
    int firstChar = 0;
    int itemWidth = 0;
    int itemHeight = 0;
    Texture2D* ownedTexture = nullptr;  // a texture this font loaded itself
};

}  // namespace sg
