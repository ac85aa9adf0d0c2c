#pragma once
// Glyph pages of one font with the definition of every character placed on them, and the
// process-wide cache that hands atlases to labels by key and takes them back.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/Ref.h"
#include "math/Vec2.h"

namespace sg {

class Font;
class Texture2D;

// Where one character sits on its page and how it is placed on a line.
struct LetterDefinition {
    char16_t character = 0;
    float u = 0.0f;  // points: top-left corner of the glyph rectangle on its page
    float v = 0.0f;
    float width = 0.0f;  // points
    float height = 0.0f;
    float offsetX = 0.0f;  // pixels from the pen to the rectangle's top-left corner
    float offsetY = 0.0f;  // pixels, downwards from the line top
    int page = 0;
    bool valid = false;
    int advance = 0;     // pixels
    int clipBottom = 0;  // pixels between the rectangle's bottom and the line's bottom
};

// A TrueType font request of a label.
struct TrueTypeConfig {
    std::string fontFilePath;
    int fontSize = 12;
    int glyphs = 0;  // glyph collection: 0 dynamic, 1 NEHE, 2 ASCII, 3 custom
    std::string customGlyphs;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;
};

class FontAtlas : public Ref {
public:
    static constexpr int kPageSize = 512;
    static constexpr const char* kPurgeEvent = "__cc_PURGE_FONTATLAS";
    static constexpr const char* kResetEvent = "__cc_RESET_FONTATLAS";

    explicit FontAtlas(Font* font);
    ~FontAtlas() override;

    void setPage(Texture2D* texture, int page);
    // Null for a page number that has no texture.
    Texture2D* getPage(int page);
    int getPageCount() const { return static_cast<int>(pages.size()); }

    float getLineHeight() const { return lineHeight; }
    void setLineHeight(float height) { lineHeight = height; }
    Font* getSourceFont() const { return font; }

    void addLetter(const LetterDefinition& definition);
    // False with only out.valid cleared when the character has no definition.
    bool findLetter(char16_t character, LetterDefinition& out) const;
    // Renders the missing characters of the text; false for fonts that are not FreeType fonts.
    bool prepareLetters(const std::u16string& text);
    // A FreeType atlas of more than one page asks its labels to drop and rebuild it.
    void requestPurge();

    void setAntiAlias(bool on) { antiAlias = on; }
    float getGlyphMargin() const { return glyphMargin; }
    int getAscender() const { return ascender; }
    int getCurrentPage() const { return currentPage; }
    const Vec2 getPen() const { return Vec2(penX, penY); }

private:
    friend class FontAtlasRegistry;
    // References held only while purge notes are posted; they do not keep a cache entry.
    void holdForPurge() {
        retain();
        ++purgeHolds;
    }
    void dropPurgeHold() {
        --purgeHolds;
        release();
    }

    void startNewPage();
    void uploadRows(int fromRow, int rowCount);

    std::unordered_map<int, Texture2D*> pages;
    std::unordered_map<char16_t, LetterDefinition> letters;
    float lineHeight = 0.0f;
    Font* font = nullptr;
    int currentPage = 0;
    unsigned char* pageBuffer = nullptr;
    int pageBufferSize = 0;
    float penX = 0.0f;
    float penY = 0.0f;
    float glyphMargin = 0.0f;
    int ascender = 0;
    bool antiAlias = true;
    bool twoBytePixels = false;
    uint32_t purgeHolds = 0;
};

class FontAtlasRegistry {
public:
    static FontAtlas* atlasForTrueType(const TrueTypeConfig& config);
    // The image offset is not part of the key: later requests share the first atlas.
    static FontAtlas* atlasForBitmapFont(const std::string& file, const Vec2& imageOffset);
    static FontAtlas* atlasForCharMapPlist(const std::string& file);
    static FontAtlas* atlasForCharMapTexture(Texture2D* texture, int itemWidth, int itemHeight, int firstChar);
    static FontAtlas* atlasForCharMapFile(const std::string& file, int itemWidth, int itemHeight, int firstChar);

    static std::string makeKey(const std::string& fileName, int size, int glyphs, bool distanceField);
    // Gives back one reference; the last one erases the entry. False for an unknown atlas.
    static bool giveBack(FontAtlas* atlas);
    static void purgeAll();

    // Cached atlases (for diagnostics and tests).
    static size_t size();
    static FontAtlas* find(const std::string& key);
};

}  // namespace sg
