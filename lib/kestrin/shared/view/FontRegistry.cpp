#include "view/FontRegistry.h"

#include <map>
#include <mutex>

#include "common/CLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/PlatformIO.h"
#include "common/StringUtils.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "view/SharedFontData.h"

namespace Vrn::FontRegistry {
namespace {

struct Maps {
    std::mutex mutex;
    std::map<std::string, std::string> preferred;
    std::map<std::string, int32_t> paddings;
    std::map<std::string, FontFace> faces;
};

// Kept for the process: the glyph worker may still resolve fonts while statics go at exit.
Maps& maps()
{
    static Maps* instance = new Maps();
    return *instance;
}

// Face names come from configuration and translations and end up in paths: only bare file
// names are taken.
bool acceptFaceName(const std::string& face)
{
    if (FileCacheManager::isBareName(face)) return true;
    VRN_CLOG_NAMED("FontRegistry", "Font face name '%s' is not a bare file name", face.c_str());
    return false;
}

void registerFontLocked(Maps& m, const std::string& key, const std::string& faceName, const JsonArray& variants,
                        int32_t padding)
{
    m.paddings[key] = padding;
    m.preferred[key] = faceName;
    if (fontExists(faceName)) return;
    for (std::size_t i = 0; i < variants.getSize(); ++i) {
        if (variants.getType(i) != JsonValueType::String) continue;
        const std::string& variant = variants.getString(i);
        if (!FileCacheManager::isBareName(variant)) {
            acceptFaceName(variant);
            continue;
        }
        if (fontExists(variant)) {
            m.preferred[key] = variant;
            return;
        }
    }
}

}  // namespace

bool fontExists(const std::string& name)
{
    return FileCacheManager::isBareName(name) && !FileCacheManager::getInstance().getFullPath(name).empty();
}

JsonArray getLocalizableArray(const JsonMap& entry, const std::string& key, const JsonArray& fallback)
{
    const std::string& token = entry.getString("local:" + key);
    if (!token.empty()) return JsonArray(LocalDataManager::getInstance().localize(token));
    return entry.getArrayOr(key, fallback);
}

void registerFont(const std::string& key, const std::string& faceName, const JsonArray& variants, int32_t padding)
{
    Maps& m = maps();
    std::lock_guard lock(m.mutex);
    registerFontLocked(m, key, faceName, variants, padding);
}

void loadFontMap()
{
    Maps& m = maps();
    {
        std::lock_guard lock(m.mutex);
        m.paddings.clear();
        m.preferred.clear();
        m.faces.clear();
    }
    SharedFontData::clearFaces();

    const JsonArray section = ConfigurationSet::getInstance().takeArray("FontMap", true);
    for (std::size_t i = 0; i < section.getSize(); ++i) {
        if (section.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = section.getMap(i);
        const std::string key = entry.getString("preferred");
        const int32_t padding = entry.getIntOr("bufferPadding", 1);
        const JsonArray variants = getLocalizableArray(entry, "variant", JsonArray());
        std::string faceName = key;
        if (entry.getType("local:preferred") == JsonValueType::String)
            faceName = LocalDataManager::getInstance().localize(entry.getString("local:preferred"));
        if (!faceName.empty() && !acceptFaceName(faceName)) faceName = kDefaultFontFace;
        registerFont(key, faceName, variants, padding);
    }
}

FontFace getFontFace(const std::string& name)
{
    Maps& m = maps();
    std::lock_guard lock(m.mutex);
    if (auto it = m.faces.find(name); it != m.faces.end()) return it->second;
    const std::string base = name.substr(0, name.find('.'));
    if (auto it = m.faces.find(base); it != m.faces.end()) return it->second;

    std::string face;
    if (auto it = m.preferred.find(name); it != m.preferred.end()) face = it->second;
    else face = m.preferred[name] = name;
    const auto padding = m.paddings.find(name);
    FontFace result;
    result.bufferPadding = padding != m.paddings.end() ? padding->second : 1;
    if (auto it = m.faces.find(face); it != m.faces.end()) return it->second;

    const std::string dir = PlatformIO::getBundlePath() + "/";
    FileCacheManager& files = FileCacheManager::getInstance();
    if (face.empty() || !acceptFaceName(face)) {
        result.path = dir + kDefaultFontFace;
    } else if (!files.getFullPath(face + ".otf").empty()) {
        result.path = dir + face + ".otf";
    } else if (!files.getFullPath(face + ".ttf").empty()) {
        result.path = dir + face + ".ttf";
    } else if (fontExists(face)) {
        result.path = face;
        result.isSystemFont = true;
    } else {
        result.path = dir + kDefaultFontFace;
    }
    m.faces.emplace(name, result);
    m.faces.emplace(face, result);
    return m.faces.at(name);
}

}  // namespace Vrn::FontRegistry
