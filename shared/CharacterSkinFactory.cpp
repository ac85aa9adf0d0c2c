#include "CharacterSkinFactory.h"

#include <algorithm>

#include "common/DLog.h"

namespace Vrn {

CharacterSkinFactory& CharacterSkinFactory::instance()
{
    static CharacterSkinFactory factory;
    return factory;
}

void CharacterSkinFactory::reload()
{
    ConfigObjectFactory::reload();
    m_cache.clear();
    for (const std::string& id : m_ids) {
        if (m_configs.getType(id) != JsonValueType::Object) continue;
        m_cache[m_configs.getMap(id).getString("characterId")].ids.push_back(id);
    }
}

const std::vector<const CharacterSkinInfo*>& CharacterSkinFactory::skinsForCharacter(const std::string& characterId)
{
    const auto it = m_cache.find(characterId);
    if (it == m_cache.end())
        VRN_FAIL("Invalid key/index 'id' with value '%s' for container 'm_cache'", characterId.c_str());
    Entry& entry = it->second;
    if (!entry.resolved) {
        entry.skins.clear();
        for (const std::string& id : entry.ids) entry.skins.push_back(getConfig(id));
        std::stable_sort(entry.skins.begin(), entry.skins.end(), [](const CharacterSkinInfo* a, const CharacterSkinInfo* b) {
            const bool aDefault = a->defaultSkinLevel() <= 0;
            const bool bDefault = b->defaultSkinLevel() <= 0;
            if (aDefault != bDefault) return aDefault;
            return a->sortOrder() < b->sortOrder();
        });
        entry.resolved = true;
    }
    return entry.skins;
}

const CharacterSkinInfo* CharacterSkinFactory::defaultSkinFor(const std::string& characterId, int32_t level)
{
    const CharacterSkinInfo* best = nullptr;
    for (const CharacterSkinInfo* skin : skinsForCharacter(characterId)) {
        const int32_t from = skin->defaultSkinLevel();
        if (from < 0 || from > level) continue;
        if (!best || from > best->defaultSkinLevel()) best = skin;
    }
    if (!best) VRN_FAIL("No default skin found for %s", characterId.c_str());
    return best;
}

}  // namespace Vrn
