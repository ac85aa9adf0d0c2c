#pragma once
// Bitmap fonts in the AngelCode BMFont text and binary forms: the parsed file, cached per file,
// and the label font that fills an atlas from it.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "math/Rect.h"
#include "math/Vec2.h"
#include "renderer/Font.h"

namespace sg {

class FontAtlas;
class Texture2D;

struct BMFontCharacter {
    uint32_t id = 0;
    Rect rect;  // pixels in the page image
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t xAdvance = 0;
};

struct BMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class BMFontConfiguration : public Ref {
public:
    // The configuration cached under the file name, made and cached on first use; null when the
    // file cannot be parsed.
    static BMFontConfiguration* loadCached(const std::string& file);
    static BMFontConfiguration* make(const std::string& file);
    static void purgeCache();

    ~BMFontConfiguration() override;

    // Null when the file is missing, empty or malformed.
    std::set<uint32_t>* parseFile(const std::string& file);
    std::set<uint32_t>* parseBinary(const unsigned char* bytes, size_t size, const std::string& file);
    void parseInfoLine(const char* line);
    void parseCommonLine(const char* line);
    void parsePageLine(const char* line, const std::string& file);
    void parseCharLine(const char* line);
    void parseKerningLine(const char* line);
    void freeCharacters();
    void freeKerningPairs();

    static int32_t pairKey(uint32_t first, uint32_t second) {
        return static_cast<int32_t>((first << 16) | (second & 0xFFFF));
    }

    // In insertion order.
    const std::vector<BMFontCharacter>& getCharacters() const { return characters; }
    const BMFontCharacter* findCharacter(uint32_t id) const;
    bool hasKerning() const { return !kerning.empty(); }
    // 0 when the pair has no entry.
    int kerningAmount(int32_t key) const;
    int getLineHeight() const { return lineHeight; }
    const BMFontPadding& getPadding() const { return padding; }
    const std::string& getPageImage() const { return pageImage; }
    const std::set<uint32_t>* getCharacterSet() const { return characterSet.get(); }

private:
    BMFontConfiguration() = default;
    void addCharacter(const BMFontCharacter& character);

    std::vector<BMFontCharacter> characters;
    std::unordered_map<uint32_t, size_t> characterIndex;
    int lineHeight = 0;
    BMFontPadding padding;
    std::string pageImage;
    std::unordered_map<int32_t, int> kerning;
    std::unique_ptr<std::set<uint32_t>> characterSet;
};

class FontFNT : public Font {
public:
    // Autoreleased, or null when the file cannot be parsed or its page image cannot be loaded.
    static FontFNT* make(const std::string& file, const Vec2& imageOffset);
    static void purgeConfigCache();

    ~FontFNT() override;

    // A new atlas (one reference), or null.
    FontAtlas* makeAtlas();
    // new[] array, one entry per character, the kerning of a pair stored at its first letter.
    int* kerningForText(const std::u16string& text, int& count) const;
    int kerningForPair(char16_t first, char16_t second) const;
    int maxHeight() const { return 0; }

    BMFontConfiguration* getConfiguration() const { return configuration; }
    const Vec2& getImageOffset() const { return imageOffset; }

    void createFontAtlas() override;
    int* getHorizontalKerningForText(const std::u16string& text, int& outCount) const override {
        return kerningForText(text, outCount);
    }

private:
    FontFNT(BMFontConfiguration* configuration, Texture2D* page, const Vec2& imageOffset);

    BMFontConfiguration* configuration = nullptr;
    Texture2D* pageTexture = nullptr;
    Vec2 imageOffset;
};

// The texture of an image file for a font page, loaded through the file utilities; one new
// reference for the caller, or null.
Texture2D* loadFontPageTexture(const std::string& file);

}  // namespace sg
