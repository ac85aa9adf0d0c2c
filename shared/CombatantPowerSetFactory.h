#pragma once
// The power sets of heroes. Section "CombatantPowerSet", keyed by "id"; records are
// built on first request and cached until the next reload. One per process.

#include "CombatantPowerSetInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class CombatantPowerSetFactory : public ConfigObjectFactory<CombatantPowerSetInfo, CombatantPowerSetFactory> {
public:
    static CombatantPowerSetFactory& instance();

private:
    CombatantPowerSetFactory() : ConfigObjectFactory("CombatantPowerSet", "id") {}
};

}  // namespace Vrn
