#include "2d/FontFNT.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "2d/FontAtlas.h"
#include "base/Director.h"
#include "platform/Data.h"
#include "platform/FileUtils.h"
#include "platform/linux/Image.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

constexpr size_t kLineBufferSize = 512;
constexpr size_t kMaxPageNameLength = 254;

std::unordered_map<std::string, BMFontConfiguration*>*& configCache() {
    static std::unordered_map<std::string, BMFontConfiguration*>* cache = nullptr;
    return cache;
}

bool startsWith(const char* line, const char* prefix) { return std::strncmp(line, prefix, std::strlen(prefix)) == 0; }

// The text just after key, searched from *cursor; the cursor moves past the key. Null when absent.
const char* afterKey(const char*& cursor, const char* key) {
    const char* found = std::strstr(cursor, key);
    if (!found) return nullptr;
    cursor = found + std::strlen(key);
    return cursor;
}

uint16_t readU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t readI16(const unsigned char* p) { return static_cast<int16_t>(readU16(p)); }
uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

Texture2D* loadFontPageTexture(const std::string& file) {
    if (file.empty()) return nullptr;
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = nullptr;
    if (image->loadFile(file)) {
        texture = new (std::nothrow) Texture2D();
        if (texture && !texture->initWithImage(image)) {
            texture->release();
            texture = nullptr;
        }
    }
    image->release();
    return texture;
}

// ---- configuration ----

BMFontConfiguration* BMFontConfiguration::loadCached(const std::string& file) {
    auto*& cache = configCache();
    if (!cache) {
        cache = new std::unordered_map<std::string, BMFontConfiguration*>();
        cache->max_load_factor(1.0f);
    }
    auto found = cache->find(file);
    if (found != cache->end()) return found->second;
    BMFontConfiguration* configuration = make(file);
    if (!configuration) return nullptr;
    configuration->retain();
    (*cache)[file] = configuration;
    return configuration;
}

void BMFontConfiguration::purgeCache() {
    auto*& cache = configCache();
    if (!cache) return;
    for (auto& entry : *cache) entry.second->release();
    delete cache;
    cache = nullptr;
}

BMFontConfiguration* BMFontConfiguration::make(const std::string& file) {
    auto* configuration = new (std::nothrow) BMFontConfiguration();
    if (!configuration) return nullptr;
    if (!configuration->parseFile(file)) {
        delete configuration;
        return nullptr;
    }
    configuration->autorelease();
    return configuration;
}

BMFontConfiguration::~BMFontConfiguration() {
    freeCharacters();
    freeKerningPairs();
}

void BMFontConfiguration::freeCharacters() {
    characters.clear();
    characterIndex.clear();
}

void BMFontConfiguration::freeKerningPairs() { kerning.clear(); }

void BMFontConfiguration::addCharacter(const BMFontCharacter& character) {
    auto found = characterIndex.find(character.id);
    if (found != characterIndex.end()) {
        characters[found->second] = character;
    } else {
        characterIndex[character.id] = characters.size();
        characters.push_back(character);
    }
    characterSet->insert(character.id);
}

const BMFontCharacter* BMFontConfiguration::findCharacter(uint32_t id) const {
    auto found = characterIndex.find(id);
    return found == characterIndex.end() ? nullptr : &characters[found->second];
}

int BMFontConfiguration::kerningAmount(int32_t key) const {
    auto found = kerning.find(key);
    return found == kerning.end() ? 0 : found->second;
}

std::set<uint32_t>* BMFontConfiguration::parseFile(const std::string& file) {
    Data bytes = FileUtils::getInstance()->readBytes(file);
    if (bytes.isEmpty()) return nullptr;
    const auto* data = bytes.getBytes();
    const auto size = static_cast<size_t>(bytes.getSize());
    if (size >= 3 && std::memcmp(data, "BMF", 3) == 0) return parseBinary(data, size, file);
    if (data[0] == 0) return nullptr;

    characterSet = std::make_unique<std::set<uint32_t>>();
    size_t start = 0;
    char line[kLineBufferSize];
    while (start < size) {
        const void* newline = std::memchr(data + start, '\n', size - start);
        if (!newline) break;  // a last line without a line feed is not read
        const size_t end = static_cast<size_t>(static_cast<const unsigned char*>(newline) - data);
        // Longer lines are cut to the buffer.
        const size_t length = std::min(end - start, kLineBufferSize - 1);
        std::memcpy(line, data + start, length);
        line[length] = '\0';
        start = end + 1;

        if (startsWith(line, "info face")) {
            parseInfoLine(line);
        } else if (startsWith(line, "common lineHeight")) {
            parseCommonLine(line);
        } else if (startsWith(line, "page id")) {
            parsePageLine(line, file);
        } else if (startsWith(line, "chars c")) {
            // the count of characters is not needed
        } else if (startsWith(line, "char")) {
            parseCharLine(line);
        } else if (startsWith(line, "kerning first")) {
            parseKerningLine(line);
        }
    }
    return characterSet.get();
}

void BMFontConfiguration::parseInfoLine(const char* line) {
    const char* cursor = line;
    if (const char* value = afterKey(cursor, "padding=")) {
        std::sscanf(value, "%d,%d,%d,%d", &padding.top, &padding.right, &padding.bottom, &padding.left);
    }
}

void BMFontConfiguration::parseCommonLine(const char* line) {
    const char* cursor = line;
    const char* value = afterKey(cursor, "lineHeight=");
    if (!value) return;
    std::sscanf(value, "%d", &lineHeight);
    // scaleW, scaleH and pages are not kept.
    int ignored = 0;
    for (const char* key : {"scaleW=", "scaleH=", "pages="}) {
        value = afterKey(cursor, key);
        if (!value) return;
        std::sscanf(value, "%d", &ignored);
    }
}

void BMFontConfiguration::parsePageLine(const char* line, const std::string& file) {
    int pageId = 0;
    std::sscanf(line, "page id=%d", &pageId);
    const char* open = std::strchr(line, '"');
    if (!open) return;
    const char* close = std::strchr(open + 1, '"');
    if (!close) return;
    const size_t length = std::min(static_cast<size_t>(close - open - 1), kMaxPageNameLength);
    const std::string name(open + 1, length);
    pageImage = FileUtils::getInstance()->resolveRelativeTo(name, file);
}

void BMFontConfiguration::parseCharLine(const char* line) {
    BMFontCharacter character;
    const char* cursor = line;
    const char* value = afterKey(cursor, "id=");
    if (!value) return;
    unsigned id = 0;
    std::sscanf(value, "%u", &id);
    character.id = id;
    float* floats[] = {&character.rect.origin.x, &character.rect.origin.y, &character.rect.size.width,
                       &character.rect.size.height};
    const char* floatKeys[] = {"x=", "y=", "width=", "height="};
    bool complete = true;
    for (int i = 0; i < 4 && complete; ++i) {
        value = afterKey(cursor, floatKeys[i]);
        if (!value) {
            complete = false;
            break;
        }
        std::sscanf(value, "%f", floats[i]);
    }
    int16_t* shorts[] = {&character.xOffset, &character.yOffset, &character.xAdvance};
    const char* shortKeys[] = {"xoffset=", "yoffset=", "xadvance="};
    for (int i = 0; i < 3 && complete; ++i) {
        value = afterKey(cursor, shortKeys[i]);
        if (!value) {
            complete = false;
            break;
        }
        std::sscanf(value, "%hd", shorts[i]);
    }
    addCharacter(character);
}

void BMFontConfiguration::parseKerningLine(const char* line) {
    const char* cursor = line;
    int first = 0, second = 0, amount = 0;
    const char* value = afterKey(cursor, "first=");
    if (value) {
        std::sscanf(value, "%d", &first);
        value = afterKey(cursor, "second=");
    }
    if (value) {
        std::sscanf(value, "%d", &second);
        value = afterKey(cursor, "amount=");
    }
    if (value) std::sscanf(value, "%d", &amount);
    kerning[pairKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] = amount;
}

std::set<uint32_t>* BMFontConfiguration::parseBinary(const unsigned char* bytes, size_t size, const std::string& file) {
    characterSet = std::make_unique<std::set<uint32_t>>();
    if (size < 4) return characterSet.get();
    size_t offset = 4;
    // Every block must lie inside the file and hold the fields read from it; else the file is
    // refused as a whole.
    auto refuse = [this]() -> std::set<uint32_t>* {
        characterSet.reset();
        freeCharacters();
        freeKerningPairs();
        return nullptr;
    };
    while (offset < size) {
        if (size - offset < 5) return refuse();
        const unsigned char type = bytes[offset];
        const uint32_t blockSize = readU32(bytes + offset + 1);
        offset += 5;
        if (blockSize > size - offset) return refuse();
        const unsigned char* block = bytes + offset;
        switch (type) {
            case 1:
                if (blockSize < 11) return refuse();
                padding.top = block[7];
                padding.right = block[8];
                padding.bottom = block[9];
                padding.left = block[10];
                break;
            case 2:
                if (blockSize < 2) return refuse();
                lineHeight = readU16(block);
                break;
            case 3: {
                const void* end = std::memchr(block, 0, blockSize);
                if (!end) return refuse();
                const size_t length = static_cast<size_t>(static_cast<const unsigned char*>(end) - block);
                const std::string name(reinterpret_cast<const char*>(block), std::min(length, kMaxPageNameLength));
                pageImage = FileUtils::getInstance()->resolveRelativeTo(name, file);
                break;
            }
            case 4:
                for (uint32_t record = 0; record < blockSize / 20; ++record) {
                    const unsigned char* p = block + record * 20;
                    BMFontCharacter character;
                    character.id = readU32(p);
                    character.rect = Rect(readU16(p + 4), readU16(p + 6), readU16(p + 8), readU16(p + 10));
                    character.xOffset = readI16(p + 12);
                    character.yOffset = readI16(p + 14);
                    character.xAdvance = readI16(p + 16);
                    addCharacter(character);
                }
                break;
            case 5:
                for (uint32_t record = 0; record < blockSize / 10; ++record) {
                    const unsigned char* p = block + record * 10;
                    kerning[pairKey(readU32(p), readU32(p + 4))] = readI16(p + 8);
                }
                break;
            default:
                break;
        }
        offset += blockSize;
    }
    return characterSet.get();
}

// ---- the font ----

FontFNT* FontFNT::make(const std::string& file, const Vec2& imageOffset) {
    BMFontConfiguration* configuration = BMFontConfiguration::loadCached(file);
    if (!configuration) return nullptr;
    Texture2D* page = loadFontPageTexture(configuration->getPageImage());
    if (!page) return nullptr;
    auto* font = new (std::nothrow) FontFNT(configuration, page, imageOffset);
    page->release();
    if (!font) return nullptr;
    font->autorelease();
    return font;
}

void FontFNT::purgeConfigCache() { BMFontConfiguration::purgeCache(); }

FontFNT::FontFNT(BMFontConfiguration* configuration, Texture2D* page, const Vec2& offset)
    : configuration(configuration), pageTexture(page) {
    configuration->retain();
    page->retain();
    const float scale = Director::getInstance()->getContentScale();
    imageOffset = Vec2(offset.x / scale, offset.y / scale);
}

FontFNT::~FontFNT() {
    if (configuration) configuration->release();
    if (pageTexture) pageTexture->release();
}

void FontFNT::createFontAtlas() {
    // Atlases of this font come from makeAtlas, called by the atlas cache that owns them.
}

FontAtlas* FontFNT::makeAtlas() {
    auto* atlas = new (std::nothrow) FontAtlas(this);
    if (!atlas) return nullptr;
    const std::set<uint32_t>* set = configuration->getCharacterSet();
    if (configuration->getCharacters().empty() || !set || set->empty() || configuration->getLineHeight() == 0 ||
        !pageTexture) {
        atlas->release();
        return nullptr;
    }
    atlas->setLineHeight(static_cast<float>(configuration->getLineHeight()));
    const float scale = Director::getInstance()->getContentScale();
    for (const BMFontCharacter& character : configuration->getCharacters()) {
        LetterDefinition definition;
        definition.character = static_cast<char16_t>(character.id);
        const Rect rect(character.rect.origin.x / scale, character.rect.origin.y / scale,
                        character.rect.size.width / scale, character.rect.size.height / scale);
        definition.offsetX = character.xOffset;
        definition.offsetY = character.yOffset;
        definition.u = rect.origin.x + imageOffset.x;
        definition.v = rect.origin.y + imageOffset.y;
        definition.width = rect.size.width;
        definition.height = rect.size.height;
        definition.page = 0;
        definition.valid = true;
        definition.advance = character.xAdvance;
        atlas->addLetter(definition);
    }
    atlas->setPage(pageTexture, 0);
    return atlas;
}

int* FontFNT::kerningForText(const std::u16string& text, int& count) const {
    count = static_cast<int>(text.size());
    if (count == 0) return nullptr;
    int* kerning = new (std::nothrow) int[count]();
    if (!kerning) return nullptr;
    for (int i = 0; i + 1 < count; ++i) kerning[i] = kerningForPair(text[i], text[i + 1]);
    return kerning;
}

int FontFNT::kerningForPair(char16_t first, char16_t second) const {
    if (!configuration->hasKerning()) return 0;
    return configuration->kerningAmount(BMFontConfiguration::pairKey(first, second));
}

}  // namespace sg
