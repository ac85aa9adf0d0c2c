#include "view/InlineStyleManager.h"
#include "common/CheckedAt.h"

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"
#include "core/FileCacheManager.h"

namespace Vrn {

InlineStyleManager& InlineStyleManager::getInstance()
{
    static InlineStyleManager* instance = new InlineStyleManager();  // kept for the process
    return *instance;
}

InlineStyleManager::InlineStyleManager()
{
    // Read through the (locked) file cache: the first call usually comes from the glyph worker.
    std::string text;
    if (!FileCacheManager::getInstance().readFile(text, "GlobalInlineStyles.json")) {
        VRN_CLOG_NAMED("InlineStyleManager", "JSON file %s missing.", "GlobalInlineStyles.json");
        return;
    }
    load(JsonMap(text));
}

void InlineStyleManager::load(const JsonMap& document)
{
    for (const std::string& name : document.getKeys()) {
        if (document.getType(name) != JsonValueType::Object) continue;
        const JsonMap value = document.getMap(name);
        if (name == "font-map") {
            for (const std::string& mapName : value.getKeys()) {
                if (value.getType(mapName) != JsonValueType::Object) continue;
                const JsonMap table = value.getMap(mapName);
                auto& fonts = m_fontMaps[mapName];
                for (const std::string& font : table.getKeys())
                    if (table.getType(font) == JsonValueType::String) fonts[font] = table.getString(font);
            }
            continue;
        }
        m_styleCache.emplace(name, InlineStyle::fromJson(value));
    }
}

bool InlineStyleManager::hasStyle(const std::string& name) const
{
    return m_styleCache.count(name) != 0;
}

const InlineStyle& InlineStyleManager::getStyle(const std::string& name) const
{
    auto it = m_styleCache.find(name);
    if (it == m_styleCache.end())
        VRN_INVALID_KEY("m_styleCache", "tag", name);
    return it->second;
}

std::optional<std::string> InlineStyleManager::mapFont(const InlineStyle& style, const std::string& font) const
{
    if (!style.fontMap) return std::nullopt;
    return lookupFontMap(*style.fontMap, font);
}

std::string InlineStyleManager::lookupFontMap(const std::string& mapName, const std::string& font) const
{
    auto map = m_fontMaps.find(mapName);
    if (map == m_fontMaps.end()) return font;
    auto it = map->second.find(font);
    return it == map->second.end() ? font : it->second;
}

}  // namespace Vrn
