#include "2d/FontCharMap.h"

#include <new>

#include "2d/FontAtlas.h"
#include "2d/FontFNT.h"
#include "base/Director.h"
#include "base/Value.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

const Value* lookUp(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

FontCharMap* FontCharMap::makeFromPlist(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->resolvePath(plistFile);
    const size_t slash = fullPath.rfind('/');
    const std::string folder = slash == std::string::npos ? fullPath + "/" : fullPath.substr(0, slash + 1);
    const ValueMap map = files->readValueMap(fullPath);

    const Value* name = lookUp(map, "textureFilename");
    const Value* width = lookUp(map, "itemWidth");
    const Value* height = lookUp(map, "itemHeight");
    const Value* first = lookUp(map, "firstChar");
    const std::string image = folder + (name ? name->toString() : std::string());
    const float scale = Director::getInstance()->getContentScale();
    const auto cellWidth = static_cast<unsigned>((width ? width->toInt() : 0) / scale);
    const auto cellHeight = static_cast<unsigned>((height ? height->toInt() : 0) / scale);
    const int firstChar = first ? first->toInt() : 0;

    Texture2D* texture = loadFontPageTexture(image);
    if (!texture) return nullptr;
    auto* font = new (std::nothrow) FontCharMap(texture, static_cast<int>(cellWidth), static_cast<int>(cellHeight),
                                                firstChar, texture);
    texture->release();
    if (!font) return nullptr;
    font->autorelease();
    return font;
}

FontCharMap* FontCharMap::makeFromFile(const std::string& imageFile, int itemWidth, int itemHeight, int firstChar) {
    Texture2D* texture = loadFontPageTexture(imageFile);
    if (!texture) return nullptr;
    auto* font = new (std::nothrow) FontCharMap(texture, itemWidth, itemHeight, firstChar, texture);
    texture->release();
    if (!font) return nullptr;
    font->autorelease();
    return font;
}

FontCharMap* FontCharMap::makeFromTexture(Texture2D* texture, int itemWidth, int itemHeight, int firstChar) {
    auto* font = new (std::nothrow) FontCharMap(texture, itemWidth, itemHeight, firstChar, nullptr);
    if (!font) return nullptr;
    font->autorelease();
    return font;
}

FontCharMap::FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int firstChar, Texture2D* owned)
    : texture(texture), firstChar(firstChar), itemWidth(itemWidth), itemHeight(itemHeight), ownedTexture(owned) {
    if (ownedTexture) ownedTexture->retain();
}

FontCharMap::~FontCharMap() {
    if (ownedTexture) ownedTexture->release();
}

void FontCharMap::createFontAtlas() {
    // Atlases of this font come from makeAtlas, called by the atlas cache that owns them.
}

FontAtlas* FontCharMap::makeAtlas() {
    auto* atlas = new (std::nothrow) FontAtlas(this);
    if (!atlas) return nullptr;
    atlas->setLineHeight(static_cast<float>(itemHeight));
    // A cell of no width or height cuts nothing.
    if (!texture || itemWidth <= 0 || itemHeight <= 0) {
        if (texture) atlas->setPage(texture, 0);
        return atlas;
    }
    const Size content = texture->getContentSize();
    const int columns = static_cast<int>(content.width / static_cast<float>(itemWidth));
    const int rows = static_cast<int>(content.height / static_cast<float>(itemHeight));
    const float scale = Director::getInstance()->getContentScale();

    LetterDefinition definition;
    definition.width = static_cast<float>(itemWidth);
    definition.height = static_cast<float>(itemHeight);
    definition.page = 0;
    definition.valid = true;
    definition.advance = static_cast<int>(scale * static_cast<float>(itemWidth));
    definition.clipBottom = 0;
    auto rowStart = static_cast<char16_t>(firstChar);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            definition.character = static_cast<char16_t>(rowStart + column);
            definition.u = static_cast<float>(itemWidth * column);
            definition.v = static_cast<float>(itemHeight * row);
            atlas->addLetter(definition);
        }
        rowStart = static_cast<char16_t>(rowStart + columns);
    }
    atlas->setPage(texture, 0);
    return atlas;
}

int* FontCharMap::kerningForText(const std::u16string& text, int& count) const {
    count = static_cast<int>(text.size());
    if (count == 0) return nullptr;
    return new (std::nothrow) int[count]();
}

}  // namespace sg
