#include "view/TexAnimInfo.h"

#include "common/JsonCache.h"
#include "core/DeviceConfig.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"

namespace Vrn {

void TexAnimInfo::readJson(const JsonMap& json)
{
    m_modelId = json.getString("modelId");
    m_shaderReplacementId = json.getString("shaderReplacementId");
    m_animJsonFile = json.getString("animJsonFile");
    m_animTexFile = json.getString("animTexFile");
    m_animJson = json.getType("animJson") == JsonValueType::Object ? json.getMap("animJson") : JsonMap();
}

std::string TexAnimInfo::textureFileName() const
{
    if (!m_animTexFile.empty()) return m_animTexFile;
    if (!m_animJson.isEmpty()) return m_animJson.getStringAtPath("meta.image", "");
    if (!m_animJsonFile.empty() && FileCacheManager::getInstance().isCached(m_animJsonFile))
        return JsonCache::registry().get(m_animJsonFile).getStringAtPath("meta.image", "");
    return {};
}

std::set<std::string> TexAnimInfo::neededFiles() const
{
    std::set<std::string> needed;
    std::string texture = m_animTexFile;
    if (!m_animJson.isEmpty()) {
        if (texture.empty()) texture = m_animJson.getStringAtPath("meta.image", "");
    } else if (!m_animJsonFile.empty() && FileCacheManager::getInstance().isCached(m_animJsonFile)) {
        if (texture.empty()) texture = JsonCache::registry().get(m_animJsonFile).getStringAtPath("meta.image", "");
    } else if (!m_animJsonFile.empty()) {
        needed.insert(m_animJsonFile);
    }
    if (!texture.empty()) {
        const int variant = DeviceConfig::getInstance().lowResPlayspaceAssets() ? 1 : 0;
        if (!ImageManager::getInstance().resolveImage(texture, variant).found) needed.insert(texture);
    }
    return needed;
}

}  // namespace Vrn
