#pragma once
// The rarity steps of heroes. Section "CombatantRarity", keyed by "id"; records are
// built on first request and cached until the next reload. One per process.

#include "CombatantRarityInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class CombatantRarityFactory : public ConfigObjectFactory<CombatantRarityInfo, CombatantRarityFactory> {
public:
    static CombatantRarityFactory& instance();

private:
    CombatantRarityFactory() : ConfigObjectFactory("CombatantRarity", "id") {}
};

}  // namespace Vrn
