#include "2d/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "2d/SpriteFrame.h"
#include "2d/TextureLookup.h"
#include "platform/FileUtils.h"
#include "platform/GeometryText.h"

namespace sg {

namespace {

const Value* findKey(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

float numberOf(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v ? v->toFloat() : 0.0f;
}

int integerOf(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v ? v->toInt() : 0;
}

bool flagOf(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v ? v->toBool() : false;
}

std::string textOf(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v ? v->toString() : std::string();
}

const ValueMap* mapOf(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v && v->getType() == Value::Type::Map ? &v->getMap() : nullptr;
}

}  // namespace

namespace {
SpriteFrameCache* g_spriteFrameCache = nullptr;
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_spriteFrameCache) g_spriteFrameCache = new SpriteFrameCache();
    return g_spriteFrameCache;
}

void SpriteFrameCache::destroyInstance() {
    if (!g_spriteFrameCache) return;
    g_spriteFrameCache->release();
    g_spriteFrameCache = nullptr;
}

SpriteFrameCache::SpriteFrameCache() {
    frames.max_load_factor(1.0f);
    frames.reserve(20);
    frameAliases.max_load_factor(1.0f);
    frameAliases.reserve(20);
}

SpriteFrameCache::~SpriteFrameCache() { removeAllFrames(); }

void SpriteFrameCache::addFramesFromFile(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->resolvePath(fileName);
    if (fullPath.empty()) return;
    if (loadedFiles.count(fileName)) return;

    const ValueMap dictionary = files->readDictionaryFile(fullPath);

    std::string texturePath;
    if (const ValueMap* metadata = mapOf(dictionary, "metadata")) texturePath = textOf(*metadata, "textureFileName");
    if (!texturePath.empty()) {
        texturePath = files->resolveRelativeTo(texturePath, fileName);
    } else {
        texturePath = fileName;
        const auto dot = texturePath.find_last_of('.');
        const auto slash = texturePath.find_last_of('/');
        // A name without an extension keeps its whole text.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) texturePath.erase(dot);
        texturePath += ".png";
    }

    Texture2D* texture = TextureLookup::addImage(texturePath);
    if (!texture) return;
    addFramesFromDictionary(dictionary, texture);
    loadedFiles.insert(fileName);
}

void SpriteFrameCache::addFramesFromDictionary(const ValueMap& dictionary, Texture2D* texture) {
    const ValueMap* frameDicts = mapOf(dictionary, "frames");
    if (!frameDicts) return;
    int format = 0;
    if (const Value* metadata = findKey(dictionary, "metadata")) {
        if (metadata->getType() != Value::Type::Map) return;
        format = integerOf(metadata->getMap(), "format");
    }
    if (format < 0 || format > 3) return;

    for (const auto& [name, entry] : *frameDicts) {
        if (entry.getType() != Value::Type::Map) continue;
        if (frames.count(name)) continue;
        const ValueMap& f = entry.getMap();
        SpriteFrame* frame = nullptr;
        if (format == 0) {
            const float w = static_cast<float>(std::abs(integerOf(f, "originalWidth")));
            const float h = static_cast<float>(std::abs(integerOf(f, "originalHeight")));
            frame = SpriteFrame::makeWithTexture(
                texture, Rect(numberOf(f, "x"), numberOf(f, "y"), numberOf(f, "width"), numberOf(f, "height")), false,
                Vec2(numberOf(f, "offsetX"), numberOf(f, "offsetY")), Size(w, h));
        } else if (format == 1 || format == 2) {
            const bool rotated = format == 2 && flagOf(f, "rotated");
            frame = SpriteFrame::makeWithTexture(texture, rectFromString(textOf(f, "frame")), rotated,
                                                 pointFromString(textOf(f, "offset")),
                                                 sizeFromString(textOf(f, "sourceSize")));
        } else {
            const Rect textureRect = rectFromString(textOf(f, "textureRect"));
            const Size spriteSize = sizeFromString(textOf(f, "spriteSize"));
            frame = SpriteFrame::makeWithTexture(texture, Rect(textureRect.origin, spriteSize),
                                                 flagOf(f, "textureRotated"), pointFromString(textOf(f, "spriteOffset")),
                                                 sizeFromString(textOf(f, "spriteSourceSize")));
            if (const Value* aliases = findKey(f, "aliases"); aliases && aliases->getType() == Value::Type::Vector) {
                for (const Value& alias : aliases->getVector()) frameAliases[alias.toString()] = Value(name);
            }
        }
        if (frame) insertFrame(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::findFrame(const std::string& name) {
    auto it = frames.find(name);
    if (it != frames.end()) return it->second;
    auto alias = frameAliases.find(name);
    if (alias == frameAliases.end()) return nullptr;
    const std::string target = alias->second.toString();
    if (target.empty()) return nullptr;
    it = frames.find(target);
    return it == frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeAllFrames() {
    for (auto& [name, frame] : frames) frame->release();
    frames.clear();
    frameAliases.clear();
    loadedFiles.clear();
}

void SpriteFrameCache::removeUnusedFrames() {
    std::vector<std::string> unused;
    for (const auto& [name, frame] : frames) {
        if (frame->getRetainCount() == 1) unused.push_back(name);
    }
    for (const std::string& name : unused) eraseFrame(name);
    if (!unused.empty()) loadedFiles.clear();
}

void SpriteFrameCache::insertFrame(const std::string& name, SpriteFrame* frame) {
    auto it = frames.find(name);
    if (it != frames.end()) {
        if (it->second == frame) return;
        it->second->release();
        frames.erase(it);
    }
    frame->retain();
    frames.emplace(name, frame);
}

bool SpriteFrameCache::eraseFrame(const std::string& name) {
    auto it = frames.find(name);
    if (it == frames.end()) return false;
    SpriteFrame* frame = it->second;
    frames.erase(it);
    frame->release();
    return true;
}

}  // namespace sg
