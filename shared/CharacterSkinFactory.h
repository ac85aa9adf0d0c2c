#pragma once
// The character skins: section "CharacterSkin", keyed by "skinId". Records are created on first
// request and cached until the next reload. One per process; the configuration load reloads it.

#include "CharacterSkinInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class CharacterSkinFactory : public ConfigObjectFactory<CharacterSkinInfo, CharacterSkinFactory> {
public:
    static CharacterSkinFactory& instance();

private:
    CharacterSkinFactory() : ConfigObjectFactory("CharacterSkin", "skinId") {}
};

}  // namespace Vrn
