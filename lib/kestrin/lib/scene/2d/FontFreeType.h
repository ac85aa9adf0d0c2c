#pragma once
// An outline font read through FreeType: metrics, kerning, and glyph bitmaps for a font atlas
// as plain coverage, coverage with a stroked outline (two channels), or a signed distance field.

#include <cstdint>
#include <string>
#include <vector>

#include "math/Rect.h"
#include "renderer/Font.h"

struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace sg {

class FontAtlas;

class FontFreeType : public Font {
public:
    static constexpr int kDistanceFieldSpread = 3;
    static constexpr int kDistanceFieldFontSize = 50;

    // One reference for the caller (not autoreleased), or null.
    static FontFreeType* make(const std::string& file, int size, int glyphs, const char* customGlyphs,
                              bool distanceField, int outlineSize);
    static void shutdownLibrary();
    // Users of a cached font file (0 when it is not cached).
    static unsigned fileUsers(const std::string& file);

    ~FontFreeType() override;

    // A new atlas that takes over the font's creation reference.
    FontAtlas* makeAtlas();
    // new[] array, one entry per character, the kerning of a pair stored at its second letter.
    int* kerningForText(const std::u16string& text, int& count) const;
    int kerningForPair(char16_t first, char16_t second) const;
    int maxHeight() const;
    int ascender() const;
    const char* glyphSetText() const { return getCurrentGlyphCollection(); }
    void setGlyphSet(int glyphs, const char* customText);

    // Bitmap bytes (width x height, plus two channels with an outline), or null.
    unsigned char* renderGlyph(char16_t character, int& width, int& height, Rect& rect, int& advance);
    // A new[] 8-bit bitmap of the stroked outline; box in 26.6 units (xMin, yMin, xMax, yMax).
    unsigned char* renderGlyphOutline(char16_t character, long box[4]);
    // A new[] field of (width + 6) x (height + 6) bytes.
    static unsigned char* makeDistanceField(const unsigned char* bitmap, int width, int height);
    // Copies a glyph from renderGlyph into a 512-pixel-wide page, within the page's rows.
    void copyGlyphToPage(unsigned char* page, int pageRows, int x, int y, unsigned char* bitmap, int width,
                         int height);

    bool isDistanceField() const { return distanceField; }
    float getOutlineSize() const { return outlineSize; }
    const std::string& getFontName() const { return fontName; }

    // The base class's names for the same operations.
    void createFontAtlas() override;
    int* getHorizontalKerningForText(const std::u16string& text, int& outCount) const override {
        return kerningForText(text, outCount);
    }
    int getFontMaxHeight() const override { return maxHeight(); }

protected:
    FontFreeType(bool distanceField, int outlineSize);
    bool openFace(const std::string& file, int size);

private:
    FT_FaceRec_* face = nullptr;
    FT_StrokerRec_* stroker = nullptr;
    std::string fontName;
    bool distanceField = false;
    float outlineSize = 0.0f;
    bool fileHeld = false;
    std::vector<unsigned char> packed;  // a glyph bitmap whose rows were padded by FreeType
};

}  // namespace sg
