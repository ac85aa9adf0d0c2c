#pragma once
// The heroes' early-unlock offers: section "CharacterEarlyUnlock", keyed by "characterId". Every
// reload adds the disabled record "DEFAULT" (replacing a configured one), which heroes without an
// offer of their own link to. One per process; the configuration load reloads it before the
// character records.

#include "CharacterEarlyUnlockInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class CharacterEarlyUnlockInfoFactory
    : public ConfigObjectFactory<CharacterEarlyUnlockInfo, CharacterEarlyUnlockInfoFactory> {
public:
    static CharacterEarlyUnlockInfoFactory& instance();

    void reload() override;

    static constexpr const char* kDefaultId = "DEFAULT";

private:
    CharacterEarlyUnlockInfoFactory() : ConfigObjectFactory("CharacterEarlyUnlock", "characterId") {}
};

}  // namespace Vrn
