#include "view/TexAnimInfo.h"

#include "core/FileCacheManager.h"

namespace Vrn {

void TexAnimInfo::readJson(const JsonMap& json)
{
    m_modelId = json.getString("modelId");
    m_shaderReplacementId = json.getString("shaderReplacementId");
    m_animJsonFile = json.getString("animJsonFile");
    m_animTexFile = json.getString("animTexFile");
    m_animJson = json.getType("animJson") == JsonValueType::Object ? json.getMap("animJson") : JsonMap();
}

std::string TexAnimInfo::textureFile() const
{
    if (!m_animTexFile.empty()) return m_animTexFile;
    if (!m_animJson.isEmpty()) return m_animJson.getStringAtPath("meta.image", "");
    FileCacheManager& files = FileCacheManager::getInstance();
    std::string text;
    if (!m_animJsonFile.empty() && files.isCached(m_animJsonFile) && files.readFile(text, m_animJsonFile))
        return JsonMap(text).getStringAtPath("meta.image", "");
    return {};
}

}  // namespace Vrn
