#include "2d/FontAtlas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "2d/FontCharMap.h"
#include "2d/FontFNT.h"
#include "2d/FontFreeType.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

float contentScale() { return Director::getInstance()->getContentScale(); }

Texture2D* makePageTexture(const unsigned char* buffer, int bufferSize, bool twoBytes) {
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    const auto format = twoBytes ? Texture2D::PixelFormat::AI88 : Texture2D::PixelFormat::A8;
    texture->initWithData(buffer, bufferSize, format, FontAtlas::kPageSize, FontAtlas::kPageSize,
                          Size(FontAtlas::kPageSize, FontAtlas::kPageSize));
    return texture;
}

}  // namespace

FontAtlas::FontAtlas(Font* font) : font(font) {
    pages.max_load_factor(1.0f);
    letters.max_load_factor(1.0f);
    if (font) font->retain();
    auto* freeType = dynamic_cast<FontFreeType*>(font);
    if (!freeType) return;

    lineHeight = static_cast<float>(freeType->maxHeight());
    ascender = freeType->ascender();
    glyphMargin = freeType->isDistanceField() ? 2.0f * FontFreeType::kDistanceFieldSpread : 0.0f;
    pageBufferSize = kPageSize * kPageSize;
    if (freeType->getOutlineSize() > 0.0f) {
        lineHeight += 2.0f * freeType->getOutlineSize();
        pageBufferSize *= 2;
        twoBytePixels = true;
    }
    pageBuffer = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(pageBufferSize), 1));
    if (!pageBuffer) return;
    if (Texture2D* texture = makePageTexture(pageBuffer, pageBufferSize, twoBytePixels)) {
        setPage(texture, 0);
        texture->release();
    }
}

FontAtlas::~FontAtlas() {
    if (font) font->release();
    for (auto& entry : pages) {
        if (entry.second) entry.second->release();
    }
    pages.clear();
    std::free(pageBuffer);
}

void FontAtlas::setPage(Texture2D* texture, int page) {
    if (texture) texture->retain();
    auto found = pages.find(page);
    if (found != pages.end() && found->second) found->second->release();
    pages[page] = texture;
}

Texture2D* FontAtlas::getPage(int page) {
    auto found = pages.find(page);
    return found == pages.end() ? nullptr : found->second;
}

void FontAtlas::addLetter(const LetterDefinition& definition) { letters[definition.character] = definition; }

bool FontAtlas::findLetter(char16_t character, LetterDefinition& out) const {
    auto found = letters.find(character);
    if (found == letters.end()) {
        out.valid = false;
        return false;
    }
    out = found->second;
    return true;
}

void FontAtlas::uploadRows(int fromRow, int rowCount) {
    if (fromRow >= kPageSize || rowCount <= 0) return;
    if (fromRow + rowCount > kPageSize) rowCount = kPageSize - fromRow;
    Texture2D* texture = getPage(currentPage);
    if (!texture || !pageBuffer) return;
    const int bytesPerPixel = twoBytePixels ? 2 : 1;
    texture->updateWithData(pageBuffer + static_cast<size_t>(fromRow) * kPageSize * bytesPerPixel, 0, fromRow,
                            kPageSize, rowCount);
}

void FontAtlas::startNewPage() {
    penY = 0.0f;
    std::memset(pageBuffer, 0, static_cast<size_t>(pageBufferSize));
    ++currentPage;
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (!texture) return;
    if (antiAlias) {
        texture->setAntiAliasTexParameters();
    } else {
        texture->setAliasTexParameters();
    }
    const auto format = twoBytePixels ? Texture2D::PixelFormat::AI88 : Texture2D::PixelFormat::A8;
    texture->initWithData(pageBuffer, pageBufferSize, format, kPageSize, kPageSize, Size(kPageSize, kPageSize));
    setPage(texture, currentPage);
    texture->release();
}

bool FontAtlas::prepareLetters(const std::u16string& text) {
    auto* freeType = dynamic_cast<FontFreeType*>(font);
    if (!freeType) return false;
    if (text.empty() || !pageBuffer) return true;

    const float scale = contentScale();
    int startRow = static_cast<int>(penY);
    bool added = false;
    for (char16_t character : text) {
        if (letters.count(character)) continue;
        LetterDefinition definition;
        definition.character = character;
        int bitmapWidth = 0;
        int bitmapHeight = 0;
        Rect rect;
        int advance = 0;
        unsigned char* bitmap = freeType->renderGlyph(character, bitmapWidth, bitmapHeight, rect, advance);
        definition.advance = advance;
        if (bitmap) {
            definition.valid = true;
            definition.width = rect.size.width + glyphMargin;
            definition.height = rect.size.height + glyphMargin;
            const float half = glyphMargin / 2.0f;
            definition.offsetX = rect.origin.x + half;
            definition.offsetY = static_cast<float>(ascender) + rect.origin.y - half;
            definition.clipBottom = static_cast<int>(static_cast<float>(static_cast<int>(lineHeight - ascender)) -
                                                     (half + glyphMargin + rect.size.height + rect.origin.y));

            if (penX + definition.width > kPageSize) {
                penY += lineHeight;
                penX = 0.0f;
                if (penY + lineHeight >= kPageSize) {
                    uploadRows(startRow, kPageSize - startRow);
                    startNewPage();
                    startRow = 0;
                }
            }
            freeType->copyGlyphToPage(pageBuffer, kPageSize, static_cast<int>(penX), static_cast<int>(penY), bitmap,
                                      bitmapWidth, bitmapHeight);
            definition.u = penX;
            definition.v = penY;
            definition.page = currentPage;
            penX += definition.width + 1.0f;
            definition.u /= scale;
            definition.v /= scale;
            definition.width /= scale;
            definition.height /= scale;
        } else {
            definition.valid = advance != 0;
            penX += 1.0f;
        }
        letters[character] = definition;
        added = true;
    }
    if (added) uploadRows(startRow, static_cast<int>(penY) - startRow + static_cast<int>(lineHeight));
    return true;
}

void FontAtlas::requestPurge() {
    if (!dynamic_cast<FontFreeType*>(font) || pages.size() <= 1) return;
    // The labels give this atlas back while the notes are posted; keep it until both are out.
    holdForPurge();
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) {
        dispatcher->postCustomEvent(kPurgeEvent, this);
        dispatcher->postCustomEvent(kResetEvent, this);
    }
    dropPurgeHold();
}

// ---- the cache ----

namespace {

std::unordered_map<std::string, FontAtlas*>& atlasMap() {
    static auto* map = [] {
        auto* m = new std::unordered_map<std::string, FontAtlas*>();
        m->max_load_factor(1.0f);
        return m;
    }();
    return *map;
}

FontAtlas* handOut(const std::string& key) {
    auto found = atlasMap().find(key);
    if (found == atlasMap().end()) return nullptr;
    found->second->retain();
    return found->second;
}

FontAtlas* store(const std::string& key, FontAtlas* atlas) {
    if (atlas) atlasMap()[key] = atlas;
    return atlas;
}

const char* collectionWord(int glyphs) {
    switch (glyphs) {
        case 0: return "_DYNAMIC_";
        case 1: return "_NEHE_";
        case 2: return "_ASCII_";
        case 3: return "_CUSTOM_";
        default: return "";
    }
}

}  // namespace

std::string FontAtlasRegistry::makeKey(const std::string& fileName, int size, int glyphs, bool distanceField) {
    std::string key = fileName;
    key += collectionWord(glyphs);
    if (distanceField) key += "df";
    key += std::to_string(size);
    return key;
}

FontAtlas* FontAtlasRegistry::atlasForTrueType(const TrueTypeConfig& config) {
    const bool distanceField = config.distanceFieldEnabled && config.outlineSize <= 0;
    const int size = distanceField
                         ? static_cast<int>(FontFreeType::kDistanceFieldFontSize /
                                            Director::getInstance()->getContentScale())
                         : config.fontSize;
    const std::string key = makeKey(config.fontFilePath, size, 0, distanceField) + "_outline_" +
                            std::to_string(config.outlineSize);
    if (FontAtlas* cached = handOut(key)) return cached;
    FontFreeType* font = FontFreeType::make(config.fontFilePath, size, config.glyphs,
                                            config.customGlyphs.empty() ? nullptr : config.customGlyphs.c_str(),
                                            distanceField, config.outlineSize);
    if (!font) return nullptr;
    return store(key, font->makeAtlas());
}

FontAtlas* FontAtlasRegistry::atlasForBitmapFont(const std::string& file, const Vec2& imageOffset) {
    const std::string key = makeKey(file, 0, 3, false);
    if (FontAtlas* cached = handOut(key)) return cached;
    FontFNT* font = FontFNT::make(file, imageOffset);
    if (!font) return nullptr;
    return store(key, font->makeAtlas());
}

FontAtlas* FontAtlasRegistry::atlasForCharMapPlist(const std::string& file) {
    const std::string key = makeKey(file, 0, 3, false);
    if (FontAtlas* cached = handOut(key)) return cached;
    FontCharMap* font = FontCharMap::makeFromPlist(file);
    if (!font) return nullptr;
    return store(key, font->makeAtlas());
}

FontAtlas* FontAtlasRegistry::atlasForCharMapTexture(Texture2D* texture, int itemWidth, int itemHeight,
                                                     int firstChar) {
    char base[64];
    std::snprintf(base, sizeof(base), "name:%u_%d_%d_%d", texture ? texture->getName() : 0u, itemWidth, itemHeight,
                  firstChar);
    const std::string key = makeKey(base, 0, 3, false);
    if (FontAtlas* cached = handOut(key)) return cached;
    FontCharMap* font = FontCharMap::makeFromTexture(texture, itemWidth, itemHeight, firstChar);
    if (!font) return nullptr;
    return store(key, font->makeAtlas());
}

FontAtlas* FontAtlasRegistry::atlasForCharMapFile(const std::string& file, int itemWidth, int itemHeight,
                                                  int firstChar) {
    char base[250];
    std::snprintf(base, sizeof(base), "name:%s_%d_%d_%d", file.c_str(), itemWidth, itemHeight, firstChar);
    const std::string key = makeKey(base, 0, 3, false);
    if (FontAtlas* cached = handOut(key)) return cached;
    FontCharMap* font = FontCharMap::makeFromFile(file, itemWidth, itemHeight, firstChar);
    if (!font) return nullptr;
    return store(key, font->makeAtlas());
}

bool FontAtlasRegistry::giveBack(FontAtlas* atlas) {
    if (!atlas) return false;
    auto& map = atlasMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second != atlas) continue;
        if (atlas->getRetainCount() - atlas->purgeHolds == 1) map.erase(it);
        atlas->release();
        return true;
    }
    return false;
}

void FontAtlasRegistry::purgeAll() {
    // Labels give atlases back while a purge runs, which erases entries: work on a held copy.
    std::vector<FontAtlas*> atlases;
    atlases.reserve(atlasMap().size());
    for (auto& entry : atlasMap()) {
        entry.second->holdForPurge();
        atlases.push_back(entry.second);
    }
    for (FontAtlas* atlas : atlases) atlas->requestPurge();
    for (FontAtlas* atlas : atlases) atlas->dropPurgeHold();
}

size_t FontAtlasRegistry::size() { return atlasMap().size(); }

FontAtlas* FontAtlasRegistry::find(const std::string& key) {
    auto found = atlasMap().find(key);
    return found == atlasMap().end() ? nullptr : found->second;
}

}  // namespace sg
