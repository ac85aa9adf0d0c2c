#pragma once
// The characters' configuration: section "Character", keyed by "characterId". Records are
// created on first request and cached until the next reload. One per process; the configuration
// load reloads it.

#include "CharacterInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class CharacterInfoFactory : public ConfigObjectFactory<CharacterInfo, CharacterInfoFactory> {
public:
    static CharacterInfoFactory& instance();

private:
    CharacterInfoFactory() : ConfigObjectFactory("Character", "characterId") {}
};

}  // namespace Vrn
