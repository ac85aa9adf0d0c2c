#pragma once
// The character skins: section "CharacterSkin", keyed by "skinId". Records are created on first
// request and cached until the next reload; each reload also lists every hero's skin ids, which
// the first request for the hero turns into its sorted skin records. One per process; the
// configuration load reloads it.

#include <map>
#include <string>
#include <vector>

#include "CharacterSkinInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class CharacterSkinFactory : public ConfigObjectFactory<CharacterSkinInfo, CharacterSkinFactory> {
public:
    static CharacterSkinFactory& instance();

    void reload() override;

    // The hero's skins: those whose "defaultSkinLevel" is 0 or less first, then by "sortOrder",
    // ties in skin id order. Valid until the next reload; fatal for a hero no skin names.
    const std::vector<const CharacterSkinInfo*>& skinsForCharacter(const std::string& characterId);
    // Whether any skin names the hero.
    bool hasSkinsFor(const std::string& characterId) const { return m_cache.count(characterId) > 0; }
    // The skin with the greatest "defaultSkinLevel" from 0 up to the level (the first of equals);
    // fatal when there is none.
    const CharacterSkinInfo* defaultSkinFor(const std::string& characterId, int32_t level);

private:
    CharacterSkinFactory() : ConfigObjectFactory("CharacterSkin", "skinId") {}

    // A hero's skin ids until its first request, then its sorted records.
    struct Entry {
        std::vector<std::string> ids;
        std::vector<const CharacterSkinInfo*> skins;
        bool resolved = false;
    };
    std::map<std::string, Entry> m_cache;
};

}  // namespace Vrn
